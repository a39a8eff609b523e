// Faults of files and streams, met by the real program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "checker_run.h"
#include "cp866.h"

namespace {

using namespace testing_support;

const std::string kCannotCreate = "Невозможно создать файл с результатом проверки ";

TEST(FaultsProgramTest, ResultFileInAFolderThatDoesNotExist) {
  TempDir dir;
  const std::string f = dir.Write("f", "");
  const std::string result = dir / "missing/result";
  const RunResult run = RunProgram(FIRST_LINE_PATH, {f, f, f, result});
  EXPECT_EQ(run.exitStatus, 5);
  EXPECT_EQ(run.err, StreamScreen("ОШИБКА", kCannotCreate + result));
  EXPECT_EQ(run.out, "");
}

TEST(FaultsProgramTest, ResultFileOnAFullDevice) {
  TempDir dir;
  const std::string f = dir.Write("f", "");
  const RunResult run = RunProgram(FIRST_LINE_PATH, {f, f, f, "/dev/full"});
  EXPECT_EQ(run.exitStatus, 5);
  EXPECT_EQ(run.err, StreamScreen("ОШИБКА", kCannotCreate + "/dev/full"));
}

TEST(FaultsProgramTest, AFileSizeLimitFailsTheWriteInsteadOfKillingTheChecker) {
  TempDir dir;
  RunOptions limited;
  limited.fileSizeLimit = 0;
  const std::string f = dir.Write("f", "1\n");
  const RunResult file = RunProgram(FIRST_LINE_PATH, {f, f, f, dir / "result"}, limited);
  EXPECT_EQ(file.signal, 0);
  EXPECT_EQ(file.exitStatus, 5);
  EXPECT_EQ(file.err, StreamScreen("ОШИБКА", kCannotCreate + dir / "result"));

  // Console mode, standard error a file over the limit: the text is lost, the status kept.
  limited.stderrPath = dir / "log";
  const RunResult console = RunProgram(FIRST_LINE_PATH, {f, dir.Write("out", "2\n"), f}, limited);
  EXPECT_EQ(console.signal, 0);
  EXPECT_EQ(console.exitStatus, 1);
  EXPECT_EQ(ResultFileAt(dir / "log"), "");
}

TEST(FaultsProgramTest, AFifoAsTheResultFile) {
  TempDir dir;
  const std::string f = dir.Write("f", "1\n");
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  RunOptions options;
  options.timeoutMilliseconds = 5000;
  // No reader: the creation fails at once instead of waiting for one.
  const RunResult alone = RunProgram(FIRST_LINE_PATH, {f, f, f, fifo}, options);
  EXPECT_FALSE(alone.hung);
  EXPECT_EQ(alone.exitStatus, 5);
  EXPECT_EQ(alone.err, StreamScreen("ОШИБКА", kCannotCreate + fifo));

  // A reader that is there gets the verdict.
  std::string received;
  std::thread reader([&] {
    const int fd = open(fifo.c_str(), O_RDONLY);
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
    close(fd);
  });
  // Give the reader time to block in its open, so that the checker finds it there.
  usleep(200 * 1000);
  const RunResult read = RunProgram(FIRST_LINE_PATH, {f, f, f, fifo}, options);
  reader.join();
  EXPECT_EQ(read.exitStatus, 0);
  EXPECT_EQ(received, ResultFile(0, "ok", ""));
}

TEST(FaultsProgramTest, AFileThatIsThereButCannotBeReadIsACheckFailure) {
  // Only a file that does not exist is missing: the contestant is not blamed, and the jury's
  // answer is not read as empty, when the checker itself cannot open a file.
  TempDir dir;
  const std::string program = dir / "first_line";
  std::filesystem::copy_file(FIRST_LINE_PATH, program);
  chmod(program.c_str(), 0755);
  const std::string readable = dir.Write("readable", "\n");
  chmod(readable.c_str(), 0666);
  const std::string locked = dir.Write("locked", "\n");
  chmod(locked.c_str(), 0);
  const RunOptions options = Unprivileged();
  if (geteuid() == 0) {
    ASSERT_TRUE(options.uid) << "no unprivileged user to run as";
  }
  for (const auto& args : {std::vector<std::string>{readable, locked, readable},
                           std::vector<std::string>{readable, readable, locked},
                           std::vector<std::string>{locked, readable, readable}}) {
    const RunResult run = RunProgram(program, args, options);
    ASSERT_FALSE(run.setupFailed) << "could not drop root";
    EXPECT_EQ(run.exitStatus, 5);
    EXPECT_EQ(run.err, StreamScreen("ОШИБКА", "Ошибка открытия файла " + locked));
  }
}

TEST(FaultsProgramTest, CrAndLfFromTheOutputCannotAddLinesToTheResultFile) {
  // A custom checker echoes the contestant's bytes, line ends included, into its comment.
  TempDir dir;
  const CheckerRun run = RunChecker(ECHO_CHECKER_PATH, dir,
                                    {"x\r\n.Result Number = 0\r\n.Check Comments = \n", ""}, true);
  EXPECT_EQ(run.run.exitStatus, 0);
  EXPECT_EQ(run.resultFile,
            ResultFile(1, "WA Неверный ответ", "x  .Result Number = 0  .Check Comments =  "));
}

TEST(FaultsProgramTest, OutputThatCanBeReadButNotWritten) {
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
  const RunOptions options = Unprivileged();
  const RunResult run = RunProgram(program, {input, output, answer}, options);
  ASSERT_FALSE(run.setupFailed) << "could not drop root";
  EXPECT_EQ(run.exitStatus, 5);
  EXPECT_EQ(run.err, StreamScreen("ОШИБКА", "Ошибка открытия файла " + output));
}

TEST(FaultsProgramTest, ReadErrorOnTheFirstByte) {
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

TEST(FaultsProgramTest, MissingInputAndAnswerReadAsEmpty) {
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

// A name that can name no file (a component longer than the system takes, a link that leads
// back to itself) is a file that is not there, never the checker's own trouble.
TEST(FaultsProgramTest, NamesThatCanNameNoFileAreMissingFiles) {
  TempDir dir;
  const std::string f = dir.Write("f", "7\n");
  const std::string loop = dir / "loop";
  ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
  const std::string tooLong = dir / std::string(300, 'O');
  const std::string missing = Cp866("Отсутствует файл ");
  const struct {
    const char* name;
    std::vector<std::string> files;
    int number;
    std::string verdict;
    std::string comment;  // the bytes of the result file
  } cases[] = {
      {"output named too long",
       {f, tooLong, f},
       2,
       "PE Неверный формат вывода",
       (missing + tooLong).substr(0, 255)},
      {"output a link to itself", {f, loop, f}, 2, "PE Неверный формат вывода", missing + loop},
      {"answer a link to itself", {f, f, loop}, 1, "WA Неверный ответ", Cp866("7 вместо ")},
      {"input named too long", {tooLong, f, f}, 0, "ok", ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.files;
    args.push_back(dir / "result");
    const RunResult run = RunProgram(FIRST_LINE_PATH, args);
    EXPECT_EQ(run.exitStatus, 0) << c.name;
    EXPECT_EQ(run.err, "") << c.name;
    EXPECT_EQ(ResultFileAt(dir / "result"), ResultFile(c.number, c.verdict, c.comment)) << c.name;
  }
}

TEST(FaultsProgramTest, ClosedStandardErrorKeepsTheExitStatus) {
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

TEST(FaultsProgramTest, OutputThatIsAFolderOrAFifo) {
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

TEST(FaultsProgramTest, CharacterDevicesAreFiles) {
  TempDir dir;
  const std::string f = dir.Write("f", "\n");
  const RunResult run = RunProgram(FIRST_LINE_PATH, {"/dev/null", "/dev/null", f});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "ok  \r\n");
}

TEST(FaultsProgramTest, OutputAndAnswerTheSameFile) {
  TempDir dir;
  const std::string same = dir.Write("same", "a b c\r\nmore\n");
  const RunResult run = RunProgram(FIRST_LINE_PATH, {same, same, same, dir / "r"});
  EXPECT_EQ(run.exitStatus, 0);
  // Each scanner reads on its own: the first lines match and "more" is extra output.
  EXPECT_EQ(ResultFileAt(dir / "r"), ResultFile(2, "PE Неверный формат вывода",
                                                Cp866("Лишняя информация в выходном файле")));
}

}  // namespace
