/*
 * Runs whole checks against a fake system and compares the exit status, the console text and the
 * bytes of the result file that ending a check leaves behind. Most tests go through one helper,
 * which sets up blank files, starts the check and finishes it with a chosen verdict; two run their
 * own command line because the result path itself is under test. Without a result path the exit
 * status carries the verdict. With one it is 0 once the file is written, whatever the verdict, and
 * 5 if it cannot be. Faults are set on the fake file before the check starts.
 */
#include "checklib/finish.h"

#include <gtest/gtest.h>

#include <string>

#include "checklib/checklib.h"
#include "fake_system.h"

namespace checklib {
namespace {

// The library's internal parts, which these tests reach.
using namespace detail;

using testing_support::FakeSystem;

class FinishTest : public ::testing::Test {
 protected:
  // Starts a check on blank files, then ends it with the given verdict.
  int Finish(ResultNumber result, const ShortText& comment, bool fileMode) {
    std::vector<std::string> commandLine = {"checker", system.AddFile("input", ""),
                                            system.AddFile("output", " \r\n"),
                                            system.AddFile("answer", "")};
    // A fifth argument is what turns on the result file; without it the verdict goes to the
    // console.
    if (fileMode) commandLine.push_back("result");
    return system.Run(commandLine, [&] {
      StartCheck();
      FinishCheck(result, comment);
    });
  }

  // Shared by all the checks within one test; googletest builds a new fixture for the next.
  FakeSystem system{TerminalConsole};
};

// Codes from 6 up and below 0 are partial verdicts labelled with the code minus 6: 7 gives PC1, -1
// gives PC-7, and 6 itself gives a bare PC. The exit status keeps the low eight bits, so -1 ends
// as 255 and -128 as 128. Codes 3 and 4 are refused: they become a failure whose own text replaces
// the comment.
TEST_F(FinishTest, ConsoleVerdictsInTheirColours) {
  const struct {
    ResultNumber result;
    int status;
    // The literals break before the final D because it is a hexadecimal digit and would otherwise
    // be taken into the \x1b escape.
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
    // The whole console is compared, so this row's text must be gone before the next.
    system.console.clear();
  }
}

TEST_F(FinishTest, ResultFileFaultsAreCheckFailures) {
  const struct {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing.
    void (*inject)(testing_support::FakeFile&);
  } faults[] = {
      {"write fails", [](testing_support::FakeFile& f) { f.failWrite = 1; }},
      {"close fails", [](testing_support::FakeFile& f) { f.failClose = true; }},
      {"create fails", [](testing_support::FakeFile& f) { f.refuseCreate = true; }},
  };
  for (const auto& fault : faults) {
    system.AddFile("result", "");
    fault.inject(system.File("result"));
    // A wrong answer written without trouble ends with 0, so the 5 can come only from the fault.
    // The verdict's comment gives way to the failure text.
    EXPECT_EQ(Finish(ResultWrongAnswer, "lost", true), 5) << fault.name;
    EXPECT_EQ(
        system.console,
        "\x1b[91mОШИБКА\a\x1b[39m Невозможно создать файл с результатом проверки result \r\x1b"
        "D")
        << fault.name;
    system.console.clear();
  }
}

TEST_F(FinishTest, ShortAndInterruptedWritesStillWriteTheWholeFile) {
  system.AddFile("result", "");
  system.File("result").writeLimit = 3;
  system.File("result").interruptions = 4;
  EXPECT_EQ(Finish(ResultWrongAnswer, "c", true), 0);
  EXPECT_EQ(system.File("result").bytes,
            ".Result Number = 1\r\n.Result Description = WA \x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9 "
            "\xae\xe2\xa2\xa5\xe2\r\n.Check Comments = c\r\n");
  // The file is 82 bytes, at least 28 writes of three bytes each; a count above 10 shows that it
  // really went out in pieces.
  EXPECT_GT(system.File("result").writes, 10);
}

// On Linux an interrupted close has already released the descriptor, and a second call could close
// one opened since by someone else. The interruption also does not count as a failure: the status
// stays 0.
TEST_F(FinishTest, AnInterruptedCloseIsNotMadeAgain) {
  system.AddFile("result", "");
  system.File("result").interruptClose = true;
  EXPECT_EQ(Finish(ResultOk, "", true), 0);
  EXPECT_EQ(system.File("result").closes, 1);
}

TEST_F(FinishTest, ATextAssignedToResultFilePathIsThePathWritten) {
  const int status =
      system.Run({"checker", system.AddFile("input", ""), system.AddFile("output", ""),
                  system.AddFile("answer", ""), "given"},
                 [&] {
                   StartCheck();
                   // Set between the start and the finish, so it replaces the path taken from the
                   // command line before any result file is created.
                   ResultFilePath = "chosen";
                   FinishCheck(ResultOk, "");
                 });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(system.files.count("given"));
  EXPECT_EQ(system.File("chosen").bytes,
            ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n");
}

TEST_F(FinishTest, TheWholeResultPathIsWrittenWhileTheTextIsUnchanged) {
  // 307 characters, so a path cut to 255 would be a name made of the letter d alone, which the
  // last check rules out.
  const std::string deep = std::string(300, 'd') + "/result";
  const int status = system.Run({"checker", system.AddFile("input", ""),
                                 system.AddFile("output", ""), system.AddFile("answer", ""), deep},
                                [&] {
                                  StartCheck();
                                  FinishCheck(ResultOk, "");
                                });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(system.files.count(deep));
  EXPECT_FALSE(system.files.count(deep.substr(0, 255)));
}

// Each CR and each LF becomes one space, so CR LF gives two. The comment therefore stays on its
// own line and cannot add a second result number.
TEST_F(FinishTest, CrAndLfInsideValuesAreWrittenAsSpaces) {
  system.AddFile("result", "");
  EXPECT_EQ(Finish(ResultWrongAnswer, "a\r\n.Result Number = 0\rb\n", true), 0);
  EXPECT_EQ(system.File("result").bytes,
            ".Result Number = 1\r\n.Result Description = WA \x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9 "
            "\xae\xe2\xa2\xa5\xe2\r\n.Check Comments = a  .Result Number = 0 b \r\n");
}

}  // namespace
}  // namespace checklib
