// The ejudge protocol over the fake system: a problem without answers, and the faults a real
// run cannot show.
#include <gtest/gtest.h>

#include <string>

#include "checklib/checklib.h"
#include "fake_system.h"

namespace checklib {
namespace {

using testing_support::FakeSystem;

TEST(EjudgeProtocolTest, WithoutAnAnswerNoAnswerIsOpened) {
  FakeSystem system;
  system.AddFile("input", "");
  system.AddFile("output", "7");
  EXPECT_EQ(system.Run(
                {"checker", "input", "output"},
                [] {
                  StartCheck();
                  OutputScanner.SkipRestOfLine();
                  FinishCheck(AnswerScanner.AtEnd() ? ResultOk : ResultWrongAnswer, "");
                },
                Protocol::Ejudge),
            0);
  EXPECT_EQ(system.files.size(), 2u);
  EXPECT_EQ(system.console, "OK\n");
  EXPECT_FALSE(system.terminalAllowed);
}

// Only partial credit writes on standard output: its failure is a check failure, and no other
// verdict needs it.
TEST(EjudgeProtocolTest, AStandardOutputThatFails) {
  const struct {
    const char* name;
    ResultNumber resultNumber;
    int status;
    std::string console;
  } cases[] = {
      {"partial credit", ResultPartial + 50, 6,
       "FAIL Check failed Cannot create the result file stdout\n"},
      {"a wrong answer", ResultWrongAnswer, 1, "WA Wrong answer\n"},
  };
  for (const auto& c : cases) {
    FakeSystem system;
    system.standardOutputFails = true;
    system.AddFile("input", "");
    system.AddFile("output", "");
    static ResultNumber chosen;
    chosen = c.resultNumber;
    EXPECT_EQ(system.Run(
                  {"checker", "input", "output"},
                  [] {
                    StartCheck();
                    FinishCheck(chosen, "");
                  },
                  Protocol::Ejudge),
              c.status)
        << c.name;
    EXPECT_EQ(system.console, c.console) << c.name;
  }
}

}  // namespace
}  // namespace checklib
