// The plain stream console (standard error). Portable C++ over the SystemOps table.
#include "checklib/console.h"

namespace checklib::detail {

CHECKLIB_INLINE void IgnoreColour(int) {}

CHECKLIB_INLINE void WriteStream(std::string_view text) {
  char rendered[kMaxRenderedSize];
  SendToConsole(rendered, static_cast<std::size_t>(RenderUtf8(text, LineEnds::Kept, rendered)));
}

// A log file has no speaker, and a bell byte in it would only be noise.
CHECKLIB_INLINE void SilentTone(int, int) {}

CHECKLIB_INLINE CHECKLIB_CONSTINIT const ConsoleOps StreamConsole = {IgnoreColour, WriteStream,
                                                                     SilentTone};

}  // namespace checklib::detail
