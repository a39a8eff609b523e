// The Windows console realisation of the console interface.
#ifndef CHECKLIB_CONSOLE_WINDOWS_H_
#define CHECKLIB_CONSOLE_WINDOWS_H_

#include "checklib/config.h"
#include "checklib/console.h"

namespace checklib::detail {

// Writes cells of the console's screen buffer directly, so that no byte can act and the
// console's code page and modes are never changed.
extern const ConsoleOps WindowsConsole;

// Opens the process's console, when it has one (standard error redirected or not), and keeps
// the background of the cell at the cursor; false when there is no console.
bool OpenWindowsConsole();

}  // namespace checklib::detail

#endif  // CHECKLIB_CONSOLE_WINDOWS_H_
