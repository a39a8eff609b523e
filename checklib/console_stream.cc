// The plain stream console (standard error). Portable C++ over the SystemOps table.
#include "checklib/console.h"

namespace checklib {
namespace {

void IgnoreColour(int) {}

void WriteStream(std::string_view text) {
  char rendered[kMaxRenderedSize];
  SendToConsole(rendered, static_cast<std::size_t>(RenderUtf8(text, LineEnds::Kept, rendered)));
}

// A log file has no speaker, and a bell byte in it would only be noise.
void SilentTone(int, int) {}

}  // namespace

constinit const ConsoleOps StreamConsole = {IgnoreColour, WriteStream, SilentTone};

}  // namespace checklib
