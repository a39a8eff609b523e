// Portable C++ over the platform layer.
#include "checklib/startup.h"

#include "checklib/finish.h"
#include "checklib/messages.h"
#include "checklib/platform.h"
#include "checklib/protocol.h"
#include "checklib/scanner.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE constexpr FileRole kRoles[] = {RoleInput, RoleOutput, RoleAnswer};

CHECKLIB_INLINE FileScanner& ScannerOf(FileRole role) {
  return role == RoleInput ? InputScanner : role == RoleOutput ? OutputScanner : AnswerScanner;
}

// Keeps what follows the last of `separators` in the program's path, for the usage text.
CHECKLIB_INLINE ShortText WithoutDirectories(ShortText path, std::string_view separators) {
  const auto last = path.view().find_last_of(separators);
  if (last != std::string_view::npos) path.EraseFront(static_cast<int>(last) + 1);
  return path;
}

[[noreturn]] CHECKLIB_INLINE void ReportUsage(const ProtocolOps& protocol) {
  ProgramName =
      WithoutDirectories(Argument(0), protocol.directorySeparators) + protocol.usageParameters;
  FinishCheck(ResultCheckFailure, ShortText(kUsage) + "\r\n" + ProgramName);
}

// A standard input that is closed or cannot be read is found before any file is opened: a file
// opened first would take descriptor 0 and pass for it.
CHECKLIB_INLINE void RequireStandardInput(const ProtocolOps& protocol) {
  for (const FileRole role : kRoles) {
    if (protocol.testFile(role).source != FileSource::StandardInput) continue;
    if (!StandardInputReadable()) FinishCheck(ResultCheckFailure, kReadError);
    return;
  }
}

}  // namespace detail

CHECKLIB_INLINE void StartCheck() {
  const ProtocolOps& protocol = *ActiveProtocol;
  if (!protocol.argumentsFit(ArgumentCount())) detail::ReportUsage(protocol);
  protocol.takeArguments();
  detail::RequireStandardInput(protocol);
  for (const FileRole role : detail::kRoles) {
    const TestFile file = protocol.testFile(role);
    if (file.source == FileSource::Named)
      detail::ScannerOf(role).Open(ArgumentPath(file.argument), role);
    if (file.source == FileSource::StandardInput) detail::ScannerOf(role).OpenStandardInput(role);
  }
}

CHECKLIB_INLINE int FirstFlagArgument() {
  const int first = ActiveProtocol->firstFlagArgument;
  return first > 0 ? first : ArgumentCount() + 1;
}

}  // namespace checklib
