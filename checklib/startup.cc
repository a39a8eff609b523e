// Portable C++ over the platform layer.
#include "checklib/startup.h"

#include "checklib/finish.h"
#include "checklib/messages.h"
#include "checklib/output_validator.h"
#include "checklib/platform.h"
#include "checklib/scanner.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE constexpr const char* kParameters =
    " <input file> <output file> <answer file> [<result file>]";
CHECKLIB_INLINE constexpr const char* kValidatorParameters =
    " <input file> <answer file> <feedback folder> [<flags>...] < <output file>";

// Keeps what follows the last of `separators` in the program's path, for the usage text.
CHECKLIB_INLINE ShortText WithoutDirectories(ShortText path, std::string_view separators) {
  const auto last = path.view().find_last_of(separators);
  if (last != std::string_view::npos) path.EraseFront(static_cast<int>(last) + 1);
  return path;
}

[[noreturn]] CHECKLIB_INLINE void ReportUsage(std::string_view separators, const char* parameters) {
  ProgramName = WithoutDirectories(Argument(0), separators) + parameters;
  FinishCheck(ResultCheckFailure, ShortText(kUsage) + "\r\n" + ProgramName);
}

// PROGRAM input answer_file feedback_dir [flags...] < team_output. The flags are the body's
// to read through the argument functions.
CHECKLIB_INLINE void StartOutputValidator() {
  SetResultFile(nullptr);
  SetFeedbackFolder(nullptr);
  // Judging tools run on either system, so either separator ends a directory here.
  if (ArgumentCount() < 3) ReportUsage("/\\", kValidatorParameters);
  SetFeedbackFolder(ArgumentPath(3));
  InputScanner.Open(ArgumentPath(1), RoleInput);
  OutputScanner.OpenStandardInput(RoleOutput);
  AnswerScanner.Open(ArgumentPath(2), RoleAnswer);
}

}  // namespace detail

CHECKLIB_INLINE void StartCheck() {
  if (CheckProtocol == Protocol::OutputValidator) {
    detail::StartOutputValidator();
    return;
  }
  const int count = ArgumentCount();
  // Only the backslash separates directories in the native usage text.
  if (count != 3 && count != 4) detail::ReportUsage("\\", detail::kParameters);
  SetResultFile(count == 4 ? ArgumentPath(4) : nullptr);
  InputScanner.Open(ArgumentPath(1), RoleInput);
  OutputScanner.Open(ArgumentPath(2), RoleOutput);
  AnswerScanner.Open(ArgumentPath(3), RoleAnswer);
}

}  // namespace checklib
