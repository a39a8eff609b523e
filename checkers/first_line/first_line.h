// The first-line checker: the first line of the output must equal the first line of the
// answer once every space is removed, and nothing but blanks may follow it.
#ifndef CHECKERS_FIRST_LINE_FIRST_LINE_H_
#define CHECKERS_FIRST_LINE_FIRST_LINE_H_

#include "checklib/checklib.h"

// Removes every space (byte 32); tabs and all other characters stay.
checklib::ShortText WithoutSpaces(const checklib::ShortText& text);

// Compares the first lines and ends the check.
[[noreturn]] void CheckFirstLine();

#endif  // CHECKERS_FIRST_LINE_FIRST_LINE_H_
