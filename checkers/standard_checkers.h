// The bodies of the standard checkers: each reads the scanners and ends the check. The program
// entries (entry/) and the fuzz target call them.
#ifndef CHECKERS_STANDARD_CHECKERS_H_
#define CHECKERS_STANDARD_CHECKERS_H_

#include "checklib/checklib.h"
#include "checklib/messages.h"

[[noreturn]] void CheckTokens();
[[noreturn]] void CheckLines();
[[noreturn]] void CheckIntegers();
// Within 1e-4, 1e-6 and 1e-9; CheckReals with any other tolerance.
[[noreturn]] void CheckReals(double tolerance);
[[noreturn]] void CheckReals4();
[[noreturn]] void CheckReals6();
[[noreturn]] void CheckReals9();
[[noreturn]] void CheckYesNo();

#endif  // CHECKERS_STANDARD_CHECKERS_H_
