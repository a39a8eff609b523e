// Every path of the final report, through a checker built on the library whose answer file
// names the verdict: first line the result number, second line the comment.
#include <gtest/gtest.h>

#include <string>

#include "checker_run.h"
#include "cp866.h"

namespace {

using namespace testing_support;

struct ReportCase {
  int result;
  std::string output;       // what the contestant wrote
  int consoleStatus;        // exit status in console mode
  std::string consoleText;  // standard error in console mode (UTF-8)
  int fileNumber;           // result number in the result file, when one is written
  std::string description;  // UTF-8
  std::string fileComment;  // bytes of the comment line
};

TEST(ReportProgramTest, EveryResultNumber) {
  const std::string comment = "note";
  const std::string pe = "PE Неверный формат вывода";
  const std::string extra = "Лишняя информация в выходном файле";
  const std::string invalid = "Неверный код результата проверки";
  const ReportCase cases[] = {
      {0, " \t\r\n ", 0, "ok note \r\n", 0, "ok", comment},
      {0, "  x", 2, StreamScreen(pe, extra), 2, pe, Cp866(extra)},
      {1, "", 1, StreamScreen("WA Неверный ответ", comment), 1, "WA Неверный ответ", comment},
      {2, "", 2, StreamScreen(pe, comment), 2, pe, comment},
      {3, "", 5, StreamScreen("ОШИБКА", invalid), -1, "", ""},
      {4, "", 5, StreamScreen("ОШИБКА", invalid), -1, "", ""},
      {5, "", 5, StreamScreen("ОШИБКА", comment), -1, "", ""},
      {6, "", 6, StreamScreen("PC Частично верный ответ", comment), 6, "PC Частично верный ответ",
       comment},
      {7, "", 7, StreamScreen("PC1 Частично верный ответ", comment), 7, "PC1 Частично верный ответ",
       comment},
      {127, "", 127, StreamScreen("PC121 Частично верный ответ", comment), 127,
       "PC121 Частично верный ответ", comment},
      {-1, "", 255, StreamScreen("PC-7 Частично верный ответ", comment), -1,
       "PC-7 Частично верный ответ", comment},
      {-128, "", 128, StreamScreen("PC-134 Частично верный ответ", comment), -128,
       "PC-134 Частично верный ответ", comment},
  };
  for (const ReportCase& c : cases) {
    const std::string name = "result " + std::to_string(c.result);
    const TestFiles files{c.output, std::to_string(c.result) + "\n" + comment + "\n"};
    TempDir consoleDir;
    const CheckerRun console = RunChecker(RESULT_CHECKER_PATH, consoleDir, files, false);
    EXPECT_FALSE(console.run.setupFailed) << name;
    EXPECT_EQ(console.run.exitStatus, c.consoleStatus) << name;
    EXPECT_EQ(console.run.err, c.consoleText) << name;
    EXPECT_EQ(console.run.out, "") << name;

    TempDir fileDir;
    const CheckerRun file = RunChecker(RESULT_CHECKER_PATH, fileDir, files, true);
    const bool failure = c.consoleStatus == 5;
    EXPECT_EQ(file.run.exitStatus, failure ? 5 : 0) << name;
    EXPECT_EQ(file.run.out, "") << name;
    if (failure) {
      // A check failure is always the console's, never the result file's.
      EXPECT_FALSE(file.resultFileExists) << name;
      EXPECT_EQ(file.run.err, c.consoleText) << name;
    } else {
      EXPECT_EQ(file.run.err, "") << name;
      EXPECT_EQ(file.resultFile, ResultFile(c.fileNumber, c.description, c.fileComment)) << name;
    }
  }
}

TEST(ReportProgramTest, CommentsAreCutToFitTheConsoleLine) {
  const struct {
    size_t length;
    std::string tail;  // what follows the comment on the console
  } cases[] = {
      {251, " \r\n"},
      {252, " \r"},
      {253, " "},
      {254, ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string comment(c.length, 'c');
    const CheckerRun run =
        RunChecker(RESULT_CHECKER_PATH, dir, {"", "1\n" + comment + "\n"}, false);
    EXPECT_EQ(run.run.exitStatus, 1);
    EXPECT_EQ(run.run.err, "WA Неверный ответ " + comment + c.tail) << c.length;
  }
  // 255 characters: a space and the first 254 of them, nothing more.
  TempDir dir;
  const std::string comment = std::string(254, 'c') + "Z";
  const CheckerRun run = RunChecker(RESULT_CHECKER_PATH, dir, {"", "1\n" + comment + "\n"}, false);
  EXPECT_EQ(run.run.err, "WA Неверный ответ " + std::string(254, 'c'));

  // The result file keeps all 255.
  TempDir fileDir;
  const CheckerRun file =
      RunChecker(RESULT_CHECKER_PATH, fileDir, {"", "1\n" + comment + "\n"}, true);
  EXPECT_EQ(file.resultFile, ResultFile(1, "WA Неверный ответ", comment));
}

TEST(ReportProgramTest, ExistingResultFileIsTruncated) {
  TempDir dir;
  dir.Write("result.txt", std::string(5000, 'o'));
  const CheckerRun run = RunChecker(RESULT_CHECKER_PATH, dir, {"", "1\nshort\n"}, true);
  EXPECT_EQ(run.resultFile, ResultFile(1, "WA Неверный ответ", "short"));
}

}  // namespace
