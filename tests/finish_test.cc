#include "checklib/finish.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <string>

#include "checklib/checklib.h"
#include "fake_system.h"
#include "temp_dir.h"

namespace checklib {
namespace {

using testing_support::FakeSystem;
using testing_support::TempDir;

class FinishTest : public ::testing::Test {
 protected:
  // Starts a check on blank files, then ends it with the given verdict.
  int Finish(ResultNumber result, const ShortText& comment, bool fileMode) {
    std::vector<std::string> commandLine = {"checker", dir.Write("input", ""),
                                            dir.Write("output", " \r\n"), dir.Write("answer", "")};
    if (fileMode) commandLine.push_back(dir / "result");
    return system.Run(commandLine, [&] {
      StartCheck();
      FinishCheck(result, comment);
    });
  }

  TempDir dir;
  FakeSystem system{ConsoleKind::Terminal};
};

TEST_F(FinishTest, ConsoleVerdictsInTheirColours) {
  const struct {
    ResultNumber result;
    int status;
    std::string screen;
  } cases[] = {
      {0, 0,
       "\x1b[92mok\x1b[39m c \r\x1b"
       "D"},
      {1, 1,
       "\x1b[91mWA Неверный ответ\x1b[39m c \r\x1b"
       "D"},
      {2, 2,
       "\x1b[91mPE Неверный формат вывода\x1b[39m c \r\x1b"
       "D"},
      {3, 5,
       "\x1b[91mОШИБКА\a\x1b[39m Неверный код результата проверки \r\x1b"
       "D"},
      {4, 5,
       "\x1b[91mОШИБКА\a\x1b[39m Неверный код результата проверки \r\x1b"
       "D"},
      {5, 5,
       "\x1b[91mОШИБКА\a\x1b[39m c \r\x1b"
       "D"},
      {6, 6,
       "\x1b[93mPC Частично верный ответ\x1b[39m c \r\x1b"
       "D"},
      {7, 7,
       "\x1b[93mPC1 Частично верный ответ\x1b[39m c \r\x1b"
       "D"},
      {127, 127,
       "\x1b[93mPC121 Частично верный ответ\x1b[39m c \r\x1b"
       "D"},
      {-1, 255,
       "\x1b[93mPC-7 Частично верный ответ\x1b[39m c \r\x1b"
       "D"},
      {-128, 128,
       "\x1b[93mPC-134 Частично верный ответ\x1b[39m c \r\x1b"
       "D"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Finish(c.result, "c", false), c.status) << int(c.result);
    EXPECT_EQ(system.console, c.screen) << int(c.result);
    system.console.clear();
  }
}

long FailWrites(int, const void*, std::size_t) { return -ENOSPC; }
int FailCloses(int handle) {
  PosixSystemOps.close(handle);
  return -EIO;
}
int FailCreates(const char*) { return -EACCES; }

TEST_F(FinishTest, ResultFileFaultsAreCheckFailures) {
  const struct {
    const char* name;
    void (*inject)();
  } faults[] = {
      {"write fails", [] { System.write = FailWrites; }},
      {"close fails", [] { System.close = FailCloses; }},
      {"create fails", [] { System.create = FailCreates; }},
  };
  const SystemOps faked = System;
  for (const auto& fault : faults) {
    // Opening the test files must still work when close is the fault: inject it afterwards.
    std::vector<std::string> commandLine = {"checker", dir.Write("input", ""),
                                            dir.Write("output", ""), dir.Write("answer", ""),
                                            dir / "result"};
    const int status = system.Run(commandLine, [&] {
      StartCheck();
      fault.inject();
      FinishCheck(ResultWrongAnswer, "lost");
    });
    System = faked;
    EXPECT_EQ(status, 5) << fault.name;
    EXPECT_EQ(system.console,
              "\x1b[91mОШИБКА\a\x1b[39m Невозможно создать файл с результатом проверки " +
                  dir / "result" +
                  " \r\x1b"
                  "D")
        << fault.name;
    system.console.clear();
  }
}

}  // namespace
}  // namespace checklib
