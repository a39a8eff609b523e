// Portable C++ over the platform layer.
#include "checklib/protocol_validation.h"

#include "checklib/console.h"
#include "checklib/constraints.h"
#include "checklib/protocol_output_validator.h"
#include "checklib/strict_message.h"

namespace checklib {

// Turns a validator's arguments into a constraints path, and its verdict into output and an exit
// status. The recorded constraints are reset before any path is taken and written only on
// acceptance. A check failure is left to the console, while a rejection is rendered and sent here.
CHECKLIB_INLINE void TakeValidationArguments(int first) {
  ResetConstraints();
  for (int i = first; i < ArgumentCount(); ++i) {
    // Arguments count from 1, and the loop stops before the last one so that i + 1 stays in range;
    // a flag with no path after it is ignored.
    if (Argument(i) == ShortText("--constraints_file")) RecordConstraintsFor(ArgumentPath(i + 1));
  }
}

CHECKLIB_INLINE bool NothingLeftIn(FileScanner& judged) {
  judged.ReadEnd();
  return true;
}

CHECKLIB_INLINE Delivery DeliverValidation(const Verdict& verdict) {
  Delivery delivery;
  delivery.onConsole = verdict.resultNumber == ResultCheckFailure;
  if (verdict.resultNumber == ResultOk) {
    if (!WriteConstraints()) delivery.failedFile = ConstraintsFileName();
    return delivery;
  }
  if (delivery.onConsole) return delivery;
  char text[kMaxFaultSize];
  int size = 0;
  if (FaultExcerptSet) {
    size = RenderFault(verdict.checkComments, FaultExcerpt, text);
  } else {
    // A rejection the body decided by its own verdict, not by strict reading.
    size = detail::RenderUtf8(verdict.checkComments.view(), detail::LineEnds::AsGlyphs, text);
    text[size++] = '\n';
  }
  detail::SendToConsole(text, static_cast<std::size_t>(size));
  // The status is dropped, so a failed console write does not change the delivery.
  ReadIoStatus();
  return delivery;
}

CHECKLIB_INLINE int ValidationExitStatus(ResultNumber resultNumber) {
  if (resultNumber == ResultCheckFailure) return ResultCheckFailure;
  return resultNumber == ResultOk ? detail::kValidatorAccepted : detail::kValidatorRejected;
}

}  // namespace checklib
