// Portable C++ over the platform layer.
#include "checklib/process_state.h"

#include "checklib/console.h"
#include "checklib/constraints.h"
#include "checklib/finish.h"
#include "checklib/language.h"
#include "checklib/platform.h"
#include "checklib/protocol.h"
#include "checklib/protocol_output_validator.h"
#include "checklib/real_runs.h"
#include "checklib/scanner.h"
#include "checklib/solution.h"
#include "checklib/startup.h"
#include "checklib/strict_message.h"

namespace checklib::detail {

CHECKLIB_INLINE void ResetProcessState() {
  // A check failure ends without closing the scanners: their handles are still open.
  InputScanner.Reset();
  OutputScanner.Reset();
  AnswerScanner.Reset();
  AllowReadPastEnd = false;
  SetResultFile(nullptr);
  SetFeedbackFolder(nullptr);
  Solution.Reset();
  detail::ResetSolutionFiles();
  ProgramName.Clear();
  ActiveProtocol = &NativeProtocol;
  ForgetLanguage();
  Console = &StreamConsole;
  ForgetCommandLine();
  PendingIoStatus = 0;
  ResetConstraints();
  FaultExcerptSet = false;
  ForgetRealShapes();
}

}  // namespace checklib::detail
