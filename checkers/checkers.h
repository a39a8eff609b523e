// The bodies of the checkers listed in checkers.def: each reads the scanners and ends the check.
// The programs' entries (made by the build for each protocol) and the fuzz targets call them.
#ifndef CHECKERS_CHECKERS_H_
#define CHECKERS_CHECKERS_H_

#include "checklib/checklib.h"
#include "checklib/messages.h"

#define CHECKER(name, body, source) [[noreturn]] void body();
#include "checkers.def"

// The reals checkers' body for any tolerance.
[[noreturn]] void CheckReals(double tolerance);

#endif  // CHECKERS_CHECKERS_H_
