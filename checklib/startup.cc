// Portable C++ over the platform layer.
#include "checklib/startup.h"

#include "checklib/finish.h"
#include "checklib/platform.h"
#include "checklib/scanner.h"

namespace checklib {
namespace {

// "Тестирующая программа должна вызываться со следующими параметрами:"
constexpr const char* kUsage =
    "\x92\xa5\xe1\xe2\xa8\xe0\xe3\xee\xe9\xa0\xef \xaf\xe0\xae\xa3\xe0\xa0\xac\xac\xa0 "
    "\xa4\xae\xab\xa6\xad\xa0 \xa2\xeb\xa7\xeb\xa2\xa0\xe2\xec\xe1\xef \xe1\xae "
    "\xe1\xab\xa5\xa4\xe3\xee\xe9\xa8\xac\xa8 \xaf\xa0\xe0\xa0\xac\xa5\xe2\xe0\xa0\xac\xa8:";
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
  if (count == 4) {
    ResultFilePath = Argument(4);
    ResultFileFullPath = ResultFilePath.empty() ? nullptr : ArgumentPath(4);
  } else {
    ResultFilePath.Clear();
    ResultFileFullPath = nullptr;
  }
  InputScanner.Open(ArgumentPath(1), RoleInput);
  OutputScanner.Open(ArgumentPath(2), RoleOutput);
  AnswerScanner.Open(ArgumentPath(3), RoleAnswer);
}

}  // namespace checklib
