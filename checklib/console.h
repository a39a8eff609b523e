// The console the verdict is shown on: one small interface with a realisation for each kind
// of console (console_terminal.cc, console_stream.cc, console_windows.cc), and what they share:
// the rendering of bytes as a PC text screen shows them. Portable C++ over the SystemOps table.
#ifndef CHECKLIB_CONSOLE_H_
#define CHECKLIB_CONSOLE_H_

#include <string_view>

#include "checklib/text.h"

namespace checklib {

// What one kind of console does. Writes follow the sticky I/O status like file writes.
struct ConsoleOps {
  // Sets the foreground colour (0 to 15 of the PC palette), keeping the background.
  void (*setColour)(int colour);
  // Writes code page 866 text at the cursor, every byte but CR and LF shown as its glyph; on
  // the screen when the call returns.
  void (*write)(std::string_view text);
  // Starts a tone (or what stands in for it) of the given pitch and length, without waiting.
  void (*tone)(int hertz, int milliseconds);
};

namespace detail {

// A VT terminal: colours as SGR sequences, LF as index (ESC D), text as UTF-8 glyphs.
extern const ConsoleOps TerminalConsole;
// A plain byte stream (standard error): no colours, LF as LF, text as UTF-8 glyphs.
extern const ConsoleOps StreamConsole;

// The console chosen when the platform was set up.
inline CHECKLIB_CONSTINIT const ConsoleOps* Console = &StreamConsole;

void SetConsoleColour(int colour);
void WriteConsoleText(const ShortText& text);
// A tone of the given pitch and length, then a wait for the whole length whatever the console.
void SoundTone(int hertz, int milliseconds);

// Sends bytes to the console through the raw write, unless a status is pending; a failure is
// recorded and the rest of the report is then lost rather than sent somewhere else.
void SendToConsole(const char* data, std::size_t size);

// What a PC text screen shows for a byte, as a Unicode character: code page 866 letters and
// the PC's symbol glyphs for the control bytes (a space for byte 0).
char16_t ScreenGlyph(unsigned char byte);

// What CR and LF become in rendered text.
enum class LineEnds {
  // CR and LF as they are: a byte stream.
  Kept,
  // CR as it is, LF as index (ESC D): a terminal, whose line discipline would add a CR to LF.
  LineFeedAsIndex,
  // Both as spaces: a one-line message.
  AsSpaces,
  // Both as their glyphs, like every other byte: bytes of a test file shown as data.
  AsGlyphs,
};

// The UTF-8 form of `text` with every byte but CR and LF shown as its glyph; returns its
// length. `out` needs room for 3 bytes a byte of `text`, kMaxRenderedSize for a ShortText.
inline constexpr int kMaxRenderedSize = 3 * ShortText::kCapacity;
int RenderUtf8(std::string_view text, LineEnds lineEnds, char* out);
// The ANSI foreground code of a palette colour.
int ForegroundCode(int colour);

}  // namespace detail
}  // namespace checklib

#endif  // CHECKLIB_CONSOLE_H_
