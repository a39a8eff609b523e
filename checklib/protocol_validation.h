// What the input- and answer-validator protocols share: the arguments they take, the delivery
// of a fault with its line excerpt on standard error, and their exit statuses. Portable C++
// over the platform layer.
#ifndef CHECKLIB_PROTOCOL_VALIDATION_H_
#define CHECKLIB_PROTOCOL_VALIDATION_H_

#include "checklib/protocol.h"
#include "checklib/scanner.h"

namespace checklib {

// Looks for "--constraints_file PATH" among the arguments from `first` on.
void TakeValidationArguments(int first);

// For ProtocolOps::acceptanceStands: nothing may be left of the data `judged` reads, not even a
// blank; otherwise the check ends anew with the fault "expected the end of the input" there.
bool NothingLeftIn(FileScanner& judged);

// Delivers the verdict: for acceptance the constraints file is written; a rejection is its
// message, the line excerpt and the caret on standard error.
Delivery DeliverValidation(const Verdict& verdict);

// 42 valid, 43 invalid, 5 the validator's own fault.
int ValidationExitStatus(ResultNumber resultNumber);

}  // namespace checklib

#endif  // CHECKLIB_PROTOCOL_VALIDATION_H_
