/*
 * Checks how SplitCommandLine cuts a wide command line into arguments, from a table of lines and
 * the arguments expected of each. Split supplies the two buffers the function fills and copies the
 * result into strings that can be compared.
 */
#include "checklib/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace checklib {
namespace {

// The library's internal parts, which these tests reach.
using namespace detail;

std::vector<std::wstring> Split(const std::wstring& line) {
  // Both buffers are sized from the line: "p a b" has 5 characters, giving 9 for the text and 4
  // pointers for its 3 arguments. The added 2 leaves room for the one empty argument of an empty
  // line.
  std::vector<wchar_t> text(line.size() + line.size() / 2 + 2);
  std::vector<const wchar_t*> arguments(line.size() / 2 + 2);
  const int count = SplitCommandLine(line.c_str(), text.data(), arguments.data());
  // Only the first `count` pointers are read. Each is copied up to its terminating null before the
  // text buffer is destroyed.
  return std::vector<std::wstring>(arguments.begin(), arguments.begin() + count);
}

TEST(SplitCommandLineTest, FollowsTheRuntimesRules) {
  const struct {
    const char* name;
    std::wstring line;
    std::vector<std::wstring> arguments;
  } cases[] = {
      {"program only", L"C:\\TESTS\\CHECK.EXE", {L"C:\\TESTS\\CHECK.EXE"}},
      {"empty line", L"", {L""}},
      {"spaces and tabs between", L"p  a\t\tb ", {L"p", L"a", L"b"}},
      {"quoted program path keeps backslashes",
       L"\"C:\\Program Files\\c.exe\" x",
       {L"C:\\Program Files\\c.exe", L"x"}},
      {"program path ending in a backslash", L"a\\b\\ x", {L"a\\b\\", L"x"}},
      {"quoted argument with spaces", L"p \"in put.txt\" o", {L"p", L"in put.txt", L"o"}},
      {"quotes in the middle", L"p a\"b c\"d", {L"p", L"ab cd"}},
      {"empty quoted argument", L"p \"\" x", {L"p", L"", L"x"}},
      {"backslashes not before a quote stay", L"p C:\\d\\\\e", {L"p", L"C:\\d\\\\e"}},
      {"2n backslashes before a quote", L"p \"a\\\\\" b", {L"p", L"a\\", L"b"}},
      {"2n+1 backslashes before a quote", L"p a\\\"b", {L"p", L"a\"b"}},
      {"doubled quote inside quotes", L"p \"a\"\"b\"", {L"p", L"a\"b"}},
      {"trailing backslashes", L"p a\\\\", {L"p", L"a\\\\"}},
      {"Cyrillic", L"p \"C:\\тесты\\ответ.txt\"", {L"p", L"C:\\тесты\\ответ.txt"}},
      {"unclosed quote runs to the end", L"p \"a b", {L"p", L"a b"}},
  };
  // EXPECT_EQ lets the remaining cases run after a failure, and the name tells which one failed.
  for (const auto& c : cases) EXPECT_EQ(Split(c.line), c.arguments) << c.name;
}

}  // namespace
}  // namespace checklib
