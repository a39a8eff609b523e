// The command line, run through the real first_line program with no controlling terminal, so
// its console is standard error.
#include <gtest/gtest.h>

#include <string>

#include "checker_run.h"
#include "cp866.h"

namespace {

using namespace testing_support;

const std::string kUsageScreen =
    "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:\r\n";
const std::string kParameters = " <input file> <output file> <answer file> [<result file>]";

TEST(StartupProgramTest, WrongArgumentCountShowsUsage) {
  TempDir dir;
  const std::string file = dir.Write("f", "");
  const auto shown = [](const std::string& program) {
    return kUsageScreen + program + kParameters + " \r\n";
  };
  // Argument 0 is cut to 255 characters before the parameters are added, the comment is cut
  // after the usage text and CR LF, and the console line, a space and the comment, loses the
  // comment's last character and its closing space and line break.
  const size_t room =
      255 - Cp866("Тестирующая программа должна вызываться со следующими параметрами:").size() - 2;
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> argv0;
    std::string err;
  } cases[] = {
      {"no arguments, backslash path", {}, "C:\\TESTS\\CHECK.EXE", shown("CHECK.EXE")},
      {"one argument", {file}, "first_line", shown("first_line")},
      {"two arguments", {file, file}, "a\\b\\", shown("")},
      {"five arguments", {file, file, file, dir / "r1", dir / "r2"}, "x", shown("x")},
      {"empty argument 0", {}, "", shown("")},
      {"slashes are not separators", {}, "/usr/bin/checker", shown("/usr/bin/checker")},
      {"long program name cut with the usage text",
       {},
       std::string(300, 'p'),
       kUsageScreen + std::string(room - 1, 'p')},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.argv0 = c.argv0;
    const RunResult run = RunProgram(FIRST_LINE_PATH, c.args, options);
    EXPECT_EQ(run.exitStatus, 5) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
  // No result file, even when a fifth argument names one.
  EXPECT_FALSE(Exists(dir / "r1"));
  EXPECT_FALSE(Exists(dir / "r2"));
}

TEST(StartupProgramTest, ThreeArgumentsIsConsoleModeFourIsFileMode) {
  TempDir dir;
  const CheckerRun console = RunChecker(FIRST_LINE_PATH, dir, {"5\n", "5\n"}, false);
  EXPECT_EQ(console.run.exitStatus, 0);
  EXPECT_EQ(console.run.err, "ok  \r\n");
  EXPECT_FALSE(console.resultFileExists);

  const CheckerRun file = RunChecker(FIRST_LINE_PATH, dir, {"5\n", "5\n"}, true);
  EXPECT_EQ(file.run.exitStatus, 0);
  EXPECT_EQ(file.run.err, "");
  EXPECT_EQ(file.resultFile, ResultFile(0, "ok", ""));
}

TEST(StartupProgramTest, EmptyFourthArgumentSelectsConsoleMode) {
  TempDir dir;
  const std::string f = dir.Write("f", "");
  const RunResult run = RunProgram(FIRST_LINE_PATH, {f, f, f, ""});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "ok  \r\n");
}

TEST(StartupProgramTest, AllFilesMissingEndsAtTheOutputFile) {
  TempDir dir;
  const RunResult run = RunProgram(FIRST_LINE_PATH, {dir / "in", dir / "out", dir / "ans"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, StreamScreen("PE Неверный формат вывода", "Отсутствует файл " + dir / "out"));
  EXPECT_EQ(run.out, "");
}

TEST(StartupProgramTest, PathsLongerThan255BytesAreOpenedWhole) {
  // The working folders of a testing system can be deep. Cutting the path to 255 bytes would
  // read or, worse, overwrite another file than the one named.
  TempDir dir;
  std::string deep = "d";
  while ((dir / deep).size() < 300) deep += "/" + std::string(60, 'n');
  const std::string output = dir.Write(deep + "/output", "42\n");
  const std::string answer = dir.Write(deep + "/answer", "4 2\n");
  const std::string result = dir / (deep + "/result");
  ASSERT_GT(result.size(), 255u);
  // The file a cut path would name: make it a decoy that must stay untouched.
  const std::string cut = result.substr(0, 255);
  const RunResult run = RunProgram(FIRST_LINE_PATH, {answer, output, answer, result});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(ResultFileAt(result), ResultFile(0, "ok", ""));
  EXPECT_FALSE(Exists(cut));

  // A missing output with a long name: the comment keeps 255 characters of the message.
  const RunResult missing = RunProgram(FIRST_LINE_PATH, {answer, output + "x", answer, result});
  EXPECT_EQ(missing.exitStatus, 0);
  const std::string comment = (Cp866("Отсутствует файл ") + output + "x").substr(0, 255);
  EXPECT_EQ(ResultFileAt(result), ResultFile(2, "PE Неверный формат вывода", comment));
}

}  // namespace
