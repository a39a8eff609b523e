// The final report: the one way a check ends. Portable C++ over the platform layer.
#ifndef CHECKLIB_FINISH_H_
#define CHECKLIB_FINISH_H_

#include "checklib/text.h"

namespace checklib {

// Where the verdict is written; empty selects console mode. Cut to 255 characters like every
// text; the file itself is created by ResultFileFullPath when that is set.
inline constinit ShortText ResultFilePath;
// The result file's path uncut, so that a path longer than a text holds still names the file
// the testing system asked for rather than another one.
inline constinit const char* ResultFileFullPath = nullptr;

// Reports the verdict on the console or in the result file, closes the scanners and ends the
// process. For ResultOk it first requires the rest of the output to be blank.
[[noreturn]] void FinishCheck(ResultNumber resultNumber, const ShortText& comment);

}  // namespace checklib

#endif  // CHECKLIB_FINISH_H_
