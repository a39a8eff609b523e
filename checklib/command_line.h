// Splitting a Windows command line into arguments, as the C runtime does, for the wide command
// line that keeps every character of a path. Portable C++: no system calls.
#ifndef CHECKLIB_COMMAND_LINE_H_
#define CHECKLIB_COMMAND_LINE_H_

#include <cstddef>

#include "checklib/config.h"

namespace checklib::detail {

// Splits `line` into NUL-terminated arguments written one after another to `text` (room for
// the line's length plus one character per argument) and points `arguments` (room for half
// the line's length plus one) at them; returns their count. Argument 0, the program's path,
// ends at the first space or tab outside quotes and keeps its backslashes; in the others, 2n
// backslashes before a quote are n backslashes and the quote opens or closes a quoted part,
// 2n + 1 are n and a literal quote, "" inside a quoted part is a literal quote, and other
// backslashes stay as they are.
int SplitCommandLine(const wchar_t* line, wchar_t* text, const wchar_t** arguments);

}  // namespace checklib::detail

#endif  // CHECKLIB_COMMAND_LINE_H_
