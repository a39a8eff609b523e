// The console on a real terminal: the program runs under a pseudo-terminal that is its
// controlling terminal, and the exact bytes that reach the terminal are checked.
#include <gtest/gtest.h>

#include <string>

#include "checker_run.h"
#include "cp866.h"

namespace {

using namespace testing_support;

const std::string kIndex =
    "\x1b"
    "D";  // down one line, same column
const std::string kGrey = "\x1b[39m";

RunOptions OnTerminal() {
  RunOptions options;
  options.terminal = true;
  return options;
}

// Every run on a terminal leaves the other streams alone.
void ExpectStreamsEmpty(const RunResult& run, const std::string& name) {
  EXPECT_FALSE(run.setupFailed) << name;
  EXPECT_EQ(run.out, "") << name;
  EXPECT_EQ(run.err, "") << name;
}

TEST(ConsoleProgramTest, UsageCheckFailure) {
  RunOptions options = OnTerminal();
  options.argv0 = "C:\\JUDGE\\first_line.exe";
  const RunResult run = RunProgram(FIRST_LINE_PATH, {"only-one"}, options);
  EXPECT_EQ(run.exitStatus, 5);
  EXPECT_EQ(run.terminal,
            "\x1b[91mОШИБКА\a" + kGrey +
                " Тестирующая программа должна вызываться со следующими параметрами:\r" + kIndex +
                "first_line.exe <input file> <output file> <answer file> [<result file>] \r" +
                kIndex);
  ExpectStreamsEmpty(run, "usage");
}

TEST(ConsoleProgramTest, VerdictsInTheirColours) {
  const struct {
    const char* name;
    const char* program;
    TestFiles files;
    int status;
    std::string screen;
  } cases[] = {
      {"ok", FIRST_LINE_PATH, {"42\n", "4 2"}, 0, "\x1b[92mok" + kGrey + "  \r" + kIndex},
      {"extra output",
       FIRST_LINE_PATH,
       {"42\n43", "42"},
       2,
       "\x1b[96mPE Неверный формат вывода" + kGrey + " Лишняя информация в выходном файле \r" +
           kIndex},
      {"wrong answer",
       FIRST_LINE_PATH,
       {"41", "42"},
       1,
       "\x1b[91mWA Неверный ответ" + kGrey + " 41 вместо 42 \r" + kIndex},
      {"presentation error",
       RESULT_CHECKER_PATH,
       {"", "2\nformat\n"},
       2,
       "\x1b[91mPE Неверный формат вывода" + kGrey + " format \r" + kIndex},
      {"partial",
       RESULT_CHECKER_PATH,
       {"", "9\nthree\n"},
       9,
       "\x1b[93mPC3 Частично верный ответ" + kGrey + " three \r" + kIndex},
      {"check failure rings",
       RESULT_CHECKER_PATH,
       {"", "5\njury\n"},
       5,
       "\x1b[91mОШИБКА\a" + kGrey + " jury \r" + kIndex},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const CheckerRun run = RunChecker(c.program, dir, c.files, false, OnTerminal());
    EXPECT_EQ(run.run.exitStatus, c.status) << c.name;
    EXPECT_EQ(run.run.terminal, c.screen) << c.name;
    ExpectStreamsEmpty(run.run, c.name);
  }
}

TEST(ConsoleProgramTest, TestFileBytesArriveAsGlyphs) {
  // A contestant's line that would clear the screen, move the cursor back over the verdict,
  // ring and recolour if it reached the terminal raw.
  const std::string hostile =
      "\x1b[2J\x1b[H\b\b\b\bok\a\x1b[32m\x01\x7f" + Cp866("Ёж") + "\xb0\xff";
  TempDir dir;
  const CheckerRun run = RunChecker(FIRST_LINE_PATH, dir, {hostile, "x"}, false, OnTerminal());
  EXPECT_EQ(run.run.exitStatus, 1);
  EXPECT_EQ(run.run.terminal, "\x1b[91mWA Неверный ответ" + kGrey +
                                  " ←[2J←[H◘◘◘◘ok•←[32m☺⌂Ёж░\u00a0 вместо x \r" + kIndex);
  ExpectStreamsEmpty(run.run, "hostile");
}

TEST(ConsoleProgramTest, MissingOutputFile) {
  TempDir dir;
  const std::string f = dir.Write("f", "");
  const RunResult console = RunProgram(FIRST_LINE_PATH, {f, dir / "none", f}, OnTerminal());
  EXPECT_EQ(console.exitStatus, 2);
  EXPECT_EQ(console.terminal, "\x1b[91mPE Неверный формат вывода" + kGrey + " Отсутствует файл " +
                                  dir / "none" + " \r" + kIndex);
  ExpectStreamsEmpty(console, "console mode");

  const RunResult file =
      RunProgram(FIRST_LINE_PATH, {f, dir / "none", f, dir / "result"}, OnTerminal());
  EXPECT_EQ(file.exitStatus, 0);
  EXPECT_EQ(file.terminal, "");
  ExpectStreamsEmpty(file, "file mode");
  EXPECT_EQ(ResultFileAt(dir / "result"),
            ResultFile(2, "PE Неверный формат вывода", Cp866("Отсутствует файл ") + dir / "none"));
}

TEST(ConsoleProgramTest, FileNamesWithControlBytesAndLetters) {
  TempDir dir;
  const std::string f = dir.Write("f", "");
  const std::string strange = dir / ("\x1b[31m\a" + Cp866("ответ") + "\x9f");
  const RunResult run = RunProgram(FIRST_LINE_PATH, {f, strange, f}, OnTerminal());
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.terminal, "\x1b[91mPE Неверный формат вывода" + kGrey + " Отсутствует файл " +
                              dir.path() + "/←[31m•ответЯ \r" + kIndex);

  const RunResult file = RunProgram(FIRST_LINE_PATH, {f, strange, f, dir / "r"}, OnTerminal());
  EXPECT_EQ(ResultFileAt(dir / "r"),
            ResultFile(2, "PE Неверный формат вывода", Cp866("Отсутствует файл ") + strange));
}

TEST(ConsoleProgramTest, TheTerminalAsTheOutputFileWaitsForWhatIsTyped) {
  // An operator trying the checker by hand names /dev/tty as the output and types it.
  TempDir dir;
  const std::string f = dir.Write("f", "7\n");
  RunOptions options = OnTerminal();
  options.terminalInput = "7\n\x04";
  const RunResult run = RunProgram(FIRST_LINE_PATH, {f, "/dev/tty", f, dir / "result"}, options);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(ResultFileAt(dir / "result"), ResultFile(0, "ok", ""));
}

TEST(ConsoleProgramTest, ABackgroundJobWritesToStandardErrorAndIsNeverStopped) {
  // In a background process group of a terminal with `stty tostop`, standard error being the
  // same terminal: the verdict is written as on any stream, without colours, and the checker
  // is not stopped by SIGTTOU.
  TempDir dir;
  RunOptions options = OnTerminal();
  options.background = true;
  options.timeoutMilliseconds = 10000;
  const CheckerRun run = RunChecker(FIRST_LINE_PATH, dir, {"41", "42"}, false, options);
  EXPECT_FALSE(run.run.hung);
  EXPECT_EQ(run.run.exitStatus, 1);
  // The terminal's line discipline turns the LF of the stream into CR LF.
  EXPECT_EQ(run.run.terminal, "WA Неверный ответ 41 вместо 42 \r\r\n");
}

}  // namespace
