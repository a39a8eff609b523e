// Portable C++: no system calls.
#include "checklib/command_line.h"

namespace checklib::detail {

// Splits a command line in one forward pass: SplitCommandLine takes the program's path, then one
// argument per turn. Both takers return where reading stopped and move a shared write cursor past
// the NUL they add, so the next argument starts right there. A quote left open runs to the end of
// the line.
CHECKLIB_INLINE bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t'; }

// The program's path: quotes only group, backslashes are plain characters.
CHECKLIB_INLINE const wchar_t* TakeProgramPath(const wchar_t* line, wchar_t*& out) {
  bool quoted = false;
  for (; *line != 0 && (quoted || !IsSpace(*line)); ++line) {
    if (*line == L'"') {
      quoted = !quoted;
    } else {
      *out++ = *line;
    }
  }
  *out++ = 0;
  return line;
}

CHECKLIB_INLINE const wchar_t* TakeArgument(const wchar_t* line, wchar_t*& out) {
  bool quoted = false;
  while (*line != 0 && (quoted || !IsSpace(*line))) {
    std::size_t backslashes = 0;
    while (*line == L'\\') {
      ++backslashes;
      ++line;
    }
    if (*line == L'"') {
      // Three backslashes before a quote write one here, and the odd one left makes the quote
      // literal.
      for (std::size_t i = 0; i < backslashes / 2; ++i) *out++ = L'\\';
      if (backslashes % 2 == 1) {
        *out++ = L'"';
        ++line;
      } else if (quoted && line[1] == L'"') {
        *out++ = L'"';
        line += 2;
      } else {
        quoted = !quoted;
        ++line;
      }
    } else {
      for (std::size_t i = 0; i < backslashes; ++i) *out++ = L'\\';
      // Checked again because the backslashes may have led to the end or an unquoted blank, which
      // must end the argument.
      if (*line != 0 && (quoted || !IsSpace(*line))) *out++ = *line++;
    }
  }
  *out++ = 0;
  return line;
}

CHECKLIB_INLINE int SplitCommandLine(const wchar_t* line, wchar_t* text,
                                     const wchar_t** arguments) {
  int count = 0;
  wchar_t* out = text;
  arguments[count++] = out;
  line = TakeProgramPath(line, out);
  for (;;) {
    while (IsSpace(*line)) ++line;
    if (*line == 0) return count;
    arguments[count++] = out;
    line = TakeArgument(line, out);
  }
}

}  // namespace checklib::detail
