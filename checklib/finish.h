// The final report: the one way a check ends. Portable C++ over the platform layer.
#ifndef CHECKLIB_FINISH_H_
#define CHECKLIB_FINISH_H_

#include "checklib/platform.h"
#include "checklib/text.h"

namespace checklib {

// Where the verdict is written; empty selects console mode. Cut to 255 characters like every
// text. A checker may assign its own path here.
inline CHECKLIB_CONSTINIT ShortText ResultFilePath;

// Selects file mode for the result file at `path` (console mode when it is empty). The final
// report creates the file by this whole path, which may be longer than a text holds, for as
// long as ResultFilePath still holds what this call put there.
void SetResultFile(NativePath path);

// Reports the verdict on the console or in the result file, closes the scanners and ends the
// process. For ResultOk it first requires the rest of the output to be blank.
[[noreturn]] void FinishCheck(ResultNumber resultNumber, const ShortText& comment);

}  // namespace checklib

#endif  // CHECKLIB_FINISH_H_
