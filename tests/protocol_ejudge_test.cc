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
  EXPECT_EQ(system.console, "ok\n");
  EXPECT_FALSE(system.terminalAllowed);
}

TEST(EjudgeProtocolTest, AScoreThatCannotBeWrittenIsACheckFailure) {
  FakeSystem system;
  system.standardOutputFails = true;
  system.AddFile("input", "");
  system.AddFile("output", "");
  EXPECT_EQ(system.Run(
                {"checker", "input", "output"},
                [] {
                  StartCheck();
                  FinishCheck(ResultPartial + 50, "");
                },
                Protocol::Ejudge),
            6);
  EXPECT_EQ(system.console, "ОШИБКА Невозможно создать файл с результатом проверки stdout \r\n");
}

TEST(EjudgeProtocolTest, OtherVerdictsNeedNoStandardOutput) {
  FakeSystem system;
  system.standardOutputFails = true;
  system.AddFile("input", "");
  system.AddFile("output", "");
  EXPECT_EQ(system.Run(
                {"checker", "input", "output"},
                [] {
                  StartCheck();
                  FinishCheck(ResultWrongAnswer, "x");
                },
                Protocol::Ejudge),
            1);
  EXPECT_EQ(system.console, "WA Неверный ответ x\n");
}

}  // namespace
}  // namespace checklib
