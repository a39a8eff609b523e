// The comparisons of one token or line at a time, over the fake system; the whole-file
// comparisons are tested through the standard checkers and against their model.
#include "checklib/compare.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_system.h"

namespace checklib {
namespace {

using testing_support::FakeSystem;
using testing_support::NativeName;

TEST(CompareTest, NextTokenAndNextLine) {
  FakeSystem system;
  const struct {
    const char* name;
    bool lines;
    std::string output;
    std::string answer;
    Parting parting;
    std::string received;
    std::string expected;
    char next;  // the output's current character afterwards; 0 at the end
  } cases[] = {
      {"equal tokens", false, "  ab cd", "\nab\nxy", Parting::Same, "ab", "ab", ' '},
      {"different tokens", false, "abc d", "abd", Parting::Differ, "abc", "abd", ' '},
      {"the output has none", false, " \n", "x", Parting::OutputEnded, "", "x", 0},
      {"the answer has none", false, "x", "", Parting::AnswerEnded, "", "", 'x'},
      {"equal lines, trailing blanks aside", true, "a b \t\r\nnext", "a b\nz", Parting::Same, "",
       "", 'n'},
      {"different lines", true, "a  b\nnext", "a b\n", Parting::Differ, "a  b", "a b", '\n'},
  };
  for (const auto& c : cases) {
    Comparison result;
    char next = 0;
    system.Run({"checker"}, [&] {
      OutputScanner.Open(NativeName(system.AddFile("output", c.output)), RoleOutput);
      AnswerScanner.Open(NativeName(system.AddFile("answer", c.answer)), RoleAnswer);
      result = c.lines ? CompareNextLine(OutputScanner, AnswerScanner)
                       : CompareNextToken(OutputScanner, AnswerScanner);
      next = OutputScanner.AtEnd() ? 0 : static_cast<char>(OutputScanner.Current());
    });
    EXPECT_EQ(result.parting, c.parting) << c.name;
    if (c.parting == Parting::Differ || c.parting == Parting::OutputEnded) {
      EXPECT_EQ(result.received.text.view(), c.received) << c.name;
      EXPECT_EQ(result.expected.text.view(), c.expected) << c.name;
    }
    EXPECT_EQ(next, c.next) << c.name;
  }
}

}  // namespace
}  // namespace checklib
