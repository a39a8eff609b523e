// Faults of files and streams, met by the real program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "checker_run.h"
#include "cp866.h"

namespace {

using namespace testing_support;

const std::string kCannotCreate = "Невозможно создать файл с результатом проверки ";

TEST(FaultsTest, ResultFileInAFolderThatDoesNotExist) {
  TempDir dir;
  const std::string f = dir.Write("f", "");
  const std::string result = dir / "missing/result";
  const RunResult run = RunProgram(FIRST_LINE_PATH, {f, f, f, result});
  EXPECT_EQ(run.exitStatus, 5);
  EXPECT_EQ(run.err, StreamScreen("ОШИБКА", kCannotCreate + result));
  EXPECT_EQ(run.out, "");
}

TEST(FaultsTest, ResultFileOnAFullDevice) {
  TempDir dir;
  const std::string f = dir.Write("f", "");
  const RunResult run = RunProgram(FIRST_LINE_PATH, {f, f, f, "/dev/full"});
  EXPECT_EQ(run.exitStatus, 5);
  EXPECT_EQ(run.err, StreamScreen("ОШИБКА", kCannotCreate + "/dev/full"));
}

TEST(FaultsTest, OutputThatCanBeReadButNotWritten) {
  // Root may write any file, so the program runs as an unprivileged user, from a copy of the
  // program in a folder that user can reach.
  TempDir dir;
  const std::string program = dir / "first_line";
  std::filesystem::copy_file(FIRST_LINE_PATH, program);
  chmod(program.c_str(), 0755);
  const std::string input = dir.Write("input", "");
  const std::string output = dir.Write("output", "1\n");
  const std::string answer = dir.Write("answer", "1\n");
  // The other files must pass the read-write open as that user.
  chmod(input.c_str(), 0666);
  chmod(answer.c_str(), 0666);
  chmod(output.c_str(), 0444);
  RunOptions options;
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "no unprivileged user to run as";
    options.uid = nobody->pw_uid;
    options.gid = nobody->pw_gid;
  }
  const RunResult run = RunProgram(program, {input, output, answer}, options);
  ASSERT_FALSE(run.setupFailed) << "could not drop root";
  EXPECT_EQ(run.exitStatus, 5);
  EXPECT_EQ(run.err, StreamScreen("ОШИБКА", "Ошибка открытия файла " + output));
}

TEST(FaultsTest, ReadErrorOnTheFirstByte) {
  // Reading a process's own memory at address 0 fails with an I/O error.
  TempDir dir;
  const std::string f = dir.Write("f", "1\n");
  const RunResult output = RunProgram(FIRST_LINE_PATH, {f, "/proc/self/mem", f});
  EXPECT_EQ(output.exitStatus, 5);
  EXPECT_EQ(output.err, StreamScreen("ОШИБКА", "Ошибка чтения файла"));

  const RunResult answer = RunProgram(FIRST_LINE_PATH, {f, f, "/proc/self/mem", dir / "result"});
  EXPECT_EQ(answer.exitStatus, 5);
  EXPECT_EQ(answer.err, StreamScreen("ОШИБКА", "Ошибка чтения файла (/proc/self/mem)"));
  EXPECT_FALSE(Exists(dir / "result"));
}

TEST(FaultsTest, ByteTwentySixEndsTheData) {
  TempDir dir;
  const CheckerRun run = RunChecker(FIRST_LINE_PATH, dir,
                                    {std::string("12\x1a"
                                                 "34\n",
                                                 6),
                                     "12\n"},
                                    true);
  EXPECT_EQ(run.resultFile, ResultFile(0, "ok", ""));
  const CheckerRun tail = RunChecker(FIRST_LINE_PATH, dir,
                                     {std::string("12\n\x1a"
                                                  "34\n",
                                                  7),
                                      "12\n"},
                                     true);
  EXPECT_EQ(tail.resultFile, ResultFile(0, "ok", ""));
}

TEST(FaultsTest, MissingInputAndAnswerReadAsEmpty) {
  TempDir dir;
  const std::string output = dir.Write("output", "  \r\n");
  const RunResult run = RunProgram(FIRST_LINE_PATH, {dir / "in", output, dir / "ans", dir / "r"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ResultFileAt(dir / "r"), ResultFile(0, "ok", ""));

  dir.Write("output", "x\n");
  const RunResult wrong = RunProgram(FIRST_LINE_PATH, {dir / "in", output, dir / "ans", dir / "r"});
  EXPECT_EQ(wrong.exitStatus, 0);
  EXPECT_EQ(ResultFileAt(dir / "r"), ResultFile(1, "WA Неверный ответ", Cp866("x вместо ")));
}

TEST(FaultsTest, ClosedStandardErrorKeepsTheExitStatus) {
  TempDir dir;
  RunOptions options;
  options.stderrClosedPipe = true;
  const RunResult usage = RunProgram(FIRST_LINE_PATH, {}, options);
  EXPECT_EQ(usage.exitStatus, 5);
  EXPECT_EQ(usage.signal, 0);
  const std::string in = dir.Write("in", "");
  const RunResult wrong =
      RunProgram(FIRST_LINE_PATH, {in, dir.Write("out", "1\n"), dir.Write("ans", "2\n")}, options);
  EXPECT_EQ(wrong.exitStatus, 1);
  const RunResult extra =
      RunProgram(FIRST_LINE_PATH, {in, dir.Write("out2", "2\n3"), dir / "ans"}, options);
  EXPECT_EQ(extra.exitStatus, 2);
}

TEST(FaultsTest, OutputThatIsAFolderOrAFifo) {
  TempDir dir;
  const std::string f = dir.Write("f", "");
  const std::string folder = dir / "folder";
  std::filesystem::create_directory(folder);
  const RunResult onFolder = RunProgram(FIRST_LINE_PATH, {f, folder, f});
  EXPECT_EQ(onFolder.exitStatus, 5);
  EXPECT_EQ(onFolder.err, StreamScreen("ОШИБКА", "Ошибка открытия файла " + folder));

  // A FIFO with no writer must not hold the check up.
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  RunOptions options;
  options.timeoutMilliseconds = 5000;
  const RunResult onFifo = RunProgram(FIRST_LINE_PATH, {f, fifo, f}, options);
  EXPECT_FALSE(onFifo.hung);
  EXPECT_EQ(onFifo.exitStatus, 5);
  EXPECT_EQ(onFifo.err, StreamScreen("ОШИБКА", "Ошибка открытия файла " + fifo));
  const RunResult answerFifo = RunProgram(FIRST_LINE_PATH, {f, f, fifo}, options);
  EXPECT_FALSE(answerFifo.hung);
  EXPECT_EQ(answerFifo.exitStatus, 5);
}

TEST(FaultsTest, CharacterDevicesAreFiles) {
  TempDir dir;
  const std::string f = dir.Write("f", "\n");
  const RunResult run = RunProgram(FIRST_LINE_PATH, {"/dev/null", "/dev/null", f});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "ok  \r\n");
}

TEST(FaultsTest, OutputAndAnswerTheSameFile) {
  TempDir dir;
  const std::string same = dir.Write("same", "a b c\r\nmore\n");
  const RunResult run = RunProgram(FIRST_LINE_PATH, {same, same, same, dir / "r"});
  EXPECT_EQ(run.exitStatus, 0);
  // Each scanner reads on its own: the first lines match and "more" is extra output.
  EXPECT_EQ(ResultFileAt(dir / "r"), ResultFile(2, "PE Неверный формат вывода",
                                                Cp866("Лишняя информация в выходном файле")));
}

}  // namespace
