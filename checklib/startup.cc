// Portable C++ over the platform layer.
#include "checklib/startup.h"

#include "checklib/finish.h"
#include "checklib/messages.h"
#include "checklib/platform.h"
#include "checklib/scanner.h"

namespace checklib {
namespace {

constexpr const char* kParameters = " <input file> <output file> <answer file> [<result file>]";

// Only the backslash separates directories in the usage text: keep what follows the last one.
ShortText WithoutDirectories(ShortText path) {
  const auto last = path.view().rfind('\\');
  if (last != std::string_view::npos) path.EraseFront(static_cast<int>(last) + 1);
  return path;
}

}  // namespace

void StartCheck() {
  const int count = ArgumentCount();
  if (count != 3 && count != 4) {
    ProgramName = WithoutDirectories(Argument(0)) + kParameters;
    FinishCheck(ResultCheckFailure, ShortText(kUsage) + "\r\n" + ProgramName);
  }
  SetResultFile(count == 4 ? ArgumentPath(4) : nullptr);
  InputScanner.Open(ArgumentPath(1), RoleInput);
  OutputScanner.Open(ArgumentPath(2), RoleOutput);
  AnswerScanner.Open(ArgumentPath(3), RoleAnswer);
}

}  // namespace checklib
