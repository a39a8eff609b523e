// The VT terminal console. Portable C++ over the SystemOps table.
#include "checklib/console.h"
#include "checklib/platform.h"

namespace checklib::detail {

CHECKLIB_INLINE void SetTerminalColour(int colour) {
  const int code = ForegroundCode(colour);
  const char sequence[5] = {'\x1b', '[', static_cast<char>('0' + code / 10),
                            static_cast<char>('0' + code % 10), 'm'};
  SendToConsole(sequence, 5);
}

CHECKLIB_INLINE void WriteTerminal(std::string_view text) {
  // Index moves down one line in the same column, as the PC screen moves on LF. A raw LF would
  // come out as CR LF through the terminal's line discipline.
  char rendered[kMaxRenderedSize];
  SendToConsole(rendered,
                static_cast<std::size_t>(RenderUtf8(text, LineEnds::LineFeedAsIndex, rendered)));
}

// The tone generator of a Linux virtual console; elsewhere the terminal's bell.
CHECKLIB_INLINE void TerminalTone(int hertz, int milliseconds) {
  if (!System.startTone(hertz, milliseconds)) SendToConsole("\a", 1);
}

CHECKLIB_INLINE CHECKLIB_CONSTINIT const ConsoleOps TerminalConsole = {SetTerminalColour,
                                                                       WriteTerminal, TerminalTone};

}  // namespace checklib::detail
