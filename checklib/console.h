// The console the verdict is shown on: colours, rendering of bytes as a PC text screen shows
// them, and the tone. Portable C++ over the SystemOps table.
#ifndef CHECKLIB_CONSOLE_H_
#define CHECKLIB_CONSOLE_H_

#include <string_view>

#include "checklib/platform.h"
#include "checklib/text.h"

namespace checklib {

// Sets the foreground colour (0 to 15 of the PC palette), keeping the background.
void SetConsoleColour(int colour);
// Writes the text at the cursor, rendered as a PC text screen shows it; on screen on return.
void WriteConsoleText(const ShortText& text);
// A tone of the given pitch and length; a bell on a terminal without a tone generator, a
// silent wait on standard error.
void SoundTone(int hertz, int milliseconds);

// The UTF-8 form a console of the given kind is sent for `text`; returns its length. `out`
// needs room for kMaxRenderedSize bytes.
inline constexpr int kMaxRenderedSize = 3 * ShortText::kCapacity;
int RenderForConsole(std::string_view text, ConsoleKind kind, char* out);
// The ANSI foreground code of a palette colour.
int ForegroundCode(int colour);

}  // namespace checklib

#endif  // CHECKLIB_CONSOLE_H_
