// Start-up: the command line and the opening of the three test files. Portable C++.
#ifndef CHECKLIB_STARTUP_H_
#define CHECKLIB_STARTUP_H_

#include "checklib/text.h"

namespace checklib {

// The program's own name without its directories, for the usage message.
inline CHECKLIB_CONSTINIT ShortText ProgramName;

// Validates the command line (input, output and answer files, then an optional result file),
// chooses console or file mode and opens the three scanners. Ends the check through
// FinishCheck when the command line is wrong or a file cannot be used.
void StartCheck();

// The first argument after those the protocol reads, where a program's own flags begin (an
// output validator's, after the feedback folder); past the last argument when the protocol's
// command line leaves none.
int FirstFlagArgument();

}  // namespace checklib

#endif  // CHECKLIB_STARTUP_H_
