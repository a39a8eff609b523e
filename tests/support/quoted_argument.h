// Quoting one argument of a Windows command line so that the C runtime's rules give it back
// unchanged: for the program runner and the console host, which both start programs.
#ifndef TESTS_SUPPORT_QUOTED_ARGUMENT_H_
#define TESTS_SUPPORT_QUOTED_ARGUMENT_H_

#include <cstddef>
#include <string>

namespace testing_support {

inline std::wstring QuotedArgument(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote is escaped.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

}  // namespace testing_support

#endif  // TESTS_SUPPORT_QUOTED_ARGUMENT_H_
