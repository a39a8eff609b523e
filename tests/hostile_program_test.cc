// Hostile contents and sizes, through the real program, against the independent model.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "checker_run.h"
#include "cp866.h"
#include "first_line_model.h"

namespace {

using namespace testing_support;

// A file of the given size that takes no disk: all NUL bytes, so one line with no line end.
std::string SparseFile(const TempDir& dir, const std::string& name, off_t size) {
  const std::string path = dir / name;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_GE(fd, 0);
  // The file is empty after O_TRUNC, so ftruncate only extends it, and the unwritten range reads
  // back as zero bytes.
  EXPECT_EQ(ftruncate(fd, size), 0);
  close(fd);
  return path;
}

// Runs the checker on the two contents and holds its exit status, result file and standard error
// against the model's prediction. The contents must not be ones the model calls a check failure.
// ASSERT returns from this helper alone, so the calling test goes on to its next case.
void ExpectModelVerdict(const std::string& output, const std::string& answer, const char* name) {
  TempDir dir;
  const CheckerRun run = RunChecker(FIRST_LINE_PATH, dir, {output, answer}, true);
  const ModelVerdict expected = PredictFirstLine(output, answer, dir / "answer.txt");
  ASSERT_FALSE(expected.checkFailure) << name;
  EXPECT_EQ(run.run.exitStatus, 0) << name;
  EXPECT_EQ(run.resultFile, ModelResultFile(expected)) << name;
  EXPECT_EQ(run.run.err, "") << name;
}

TEST(HostileProgramTest, EveryByteValueInTheFirstLine) {
  std::string line;
  for (int value = 0; value < 256; ++value) {
    // The three values left out end a line or the data, so 256 - 3 = 253 bytes remain, and they
    // stay in one first line.
    if (value != '\n' && value != '\r' && value != 26) line += static_cast<char>(value);
  }
  ASSERT_EQ(line.size(), 253u);
  ExpectModelVerdict(line + "\r\n", line, "same line");
  ExpectModelVerdict(line, "x", "wrong answer with every byte");
  ExpectModelVerdict("x", line, "every byte in the answer");
  std::string reversed(line.rbegin(), line.rend());
  ExpectModelVerdict(reversed, line, "reversed");
  // Bytes that end the line or the data, each in the middle of a line.
  for (char stopper : {'\n', '\r', '\x1a'}) {
    const std::string output = "ab" + std::string(1, stopper) + "cd";
    ExpectModelVerdict(output, "ab", "stopper in the output");
    ExpectModelVerdict("ab", output, "stopper in the answer");
  }
}

TEST(HostileProgramTest, NulBytes) {
  ExpectModelVerdict(std::string(3, '\0'), std::string(3, '\0'), "NULs equal");
  // The literal is split because \02 in one piece would be a single octal escape. The explicit
  // length 3 keeps the NUL and the digit after it.
  ExpectModelVerdict(std::string("1\0"
                                 "2",
                                 3),
                     "12", "NUL between digits");
  ExpectModelVerdict(std::string("1\n\0", 3), "1", "NUL after the line is extra output");
}

TEST(HostileProgramTest, GigabyteLineWithoutLineEnd) {
  TempDir dir;
  const std::string f = dir.Write("f", "1\n");
  const std::string line = SparseFile(dir, "line", off_t{1} << 30);

  // The same small file serves as input and as answer, so the long line in the output is the one
  // thing to refuse: verdict 2, with exit status 0.
  const RunResult output = RunProgram(FIRST_LINE_PATH, {f, line, f, dir / "r"});
  EXPECT_EQ(output.exitStatus, 0);
  EXPECT_EQ(ResultFileAt(dir / "r"), ResultFile(2, "PE Неверный формат вывода",
                                                Cp866("Слишком длинная строка во входном файле")));

  const RunResult answer = RunProgram(FIRST_LINE_PATH, {f, f, line, dir / "r2"});
  // On the answer's side the same line is no fault of the output, so the run must end with status
  // 5, a message that names the file, and no result file.
  EXPECT_EQ(answer.exitStatus, 5);
  EXPECT_EQ(answer.err,
            StreamScreen("ОШИБКА", "Слишком длинная строка во входном файле (" + line + ")"));
  EXPECT_FALSE(Exists(dir / "r2"));
#ifndef CHECKLIB_SANITIZED
  // Constant memory: nothing grows with the line.
  EXPECT_LT(PeakMemoryKiB(FIRST_LINE_PATH, {f, line, f, dir / "r"}), 2048);
  // The line is 1048576 KiB, 512 times the bound, so holding even one hundredth of it would fail
  // here.
  EXPECT_LT(PeakMemoryKiB(FIRST_LINE_PATH, {f, f, line, dir / "r2"}), 2048);
#endif
}

TEST(HostileProgramTest, LargeBlankOutputInConstantMemory) {
  TempDir dir;
  const std::string answer = dir.Write("answer", "42\n");
  // Growing five bytes at a time, the block passes 1048576 and stops at 1048580. Written 64 times,
  // it makes about 64 MiB of blanks.
  std::string block;
  while (block.size() < (1 << 20)) block += " \t \r\n";
  const std::string path = dir / "output";
  {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_EQ(write(fd, "42\n", 3), 3);
    for (int i = 0; i < 64; ++i) {
      ASSERT_EQ(write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
    }
    // Byte 26 ends the data, so the x behind it must not count as extra output, and the verdict
    // expected below is 0. The checker has to get through the blanks to find that out.
    ASSERT_EQ(write(fd,
                    "\x1a"
                    "x",
                    2),
              2);
    close(fd);
  }
  const RunResult run = RunProgram(FIRST_LINE_PATH, {answer, path, answer, dir / "r"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(ResultFileAt(dir / "r"), ResultFile(0, "ok", ""));
#ifndef CHECKLIB_SANITIZED
  const long peak = PeakMemoryKiB(FIRST_LINE_PATH, {answer, path, answer, dir / "r"});
  // A peak of zero would satisfy the upper bound without having measured anything.
  EXPECT_GT(peak, 0);
  EXPECT_LT(peak, 2048);
#endif
}

// ---- Load: thousands of generated cases, as many at a time as there are cores ----

std::string RandomFile(std::mt19937& random) {
  static const std::string pieces[] = {" ",    "  ",   "\t",       "\r\n",
                                       "\n",   "\r",   "1",        "2",
                                       "abc",  "ABC",  "\x1a",     std::string(1, '\0'),
                                       "\xff", "\x8f", "\x1b[31m", std::string(120, 'z')};
  std::string bytes;
  // From 0 to 11 pieces, so an empty file is among the possible results.
  const int count = static_cast<int>(random() % 12);
  for (int i = 0; i < count; ++i) bytes += pieces[random() % std::size(pieces)];
  return bytes;
}

TEST(LoadProgramTest, GeneratedCasesInParallel) {
  constexpr int kCases = 3000;
  // hardware_concurrency may return 0 when the count is unknown; the floor of 2 keeps the loop
  // below starting processes.
  const unsigned parallel = std::max(2u, std::thread::hardware_concurrency());
  // A fixed seed gives the same cases on each run, so the case number in a failure message can be
  // looked up again.
  std::mt19937 random(20261222);
  TempDir dir;
  struct Case {
    std::string folder, output, answer;
    pid_t pid = 0;
  };
  std::vector<Case> cases(kCases);
  for (int i = 0; i < kCases; ++i) {
    Case& c = cases[i];
    c.folder = dir / std::to_string(i);
    c.answer = RandomFile(random);
    // Often the same first line, so that every verdict is exercised.
    c.output = random() % 2 ? c.answer + RandomFile(random) : RandomFile(random);
    dir.Write(std::to_string(i) + "/input", "");
    dir.Write(std::to_string(i) + "/output", c.output);
    dir.Write(std::to_string(i) + "/answer", c.answer);
  }
  std::map<pid_t, int> running;
  // -1 also marks a child ended by a signal; it matches neither 0 nor 5, so such a case fails
  // below.
  std::vector<int> statuses(kCases, -1);
  int next = 0;
  while (next < kCases || !running.empty()) {
    while (next < kCases && running.size() < parallel) {
      const Case& c = cases[next];
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        // A new session has no controlling terminal, so the checker cannot reach the tester's
        // terminal through /dev/tty.
        setsid();
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        const std::string in = c.folder + "/input", out = c.folder + "/output",
                          ans = c.folder + "/answer", res = c.folder + "/result";
        execl(FIRST_LINE_PATH, "first_line", in.c_str(), out.c_str(), ans.c_str(), res.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent, and 127 is neither of the statuses accepted below.
        _exit(127);
      }
      running[pid] = next++;
    }
    int status = 0;
    // Takes whichever child ends first, so one slow case does not keep the other slots empty.
    const pid_t done = waitpid(-1, &status, 0);
    ASSERT_GT(done, 0);
    statuses[running[done]] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    running.erase(done);
  }
  // No process is left behind.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);

  // Indexed by verdict number, with 5 for a check failure, as the summary below prints them.
  int verdicts[6] = {};
  for (int i = 0; i < kCases; ++i) {
    const Case& c = cases[i];
    const ModelVerdict expected = PredictFirstLine(c.output, c.answer, c.folder + "/answer");
    std::string result;
    const bool written = ReadFile(c.folder + "/result", &result);
    if (expected.checkFailure) {
      ASSERT_EQ(statuses[i], 5) << "case " << i;
      ASSERT_FALSE(written) << "case " << i;
    } else {
      ASSERT_EQ(statuses[i], 0) << "case " << i;
      ASSERT_EQ(result, ModelResultFile(expected)) << "case " << i;
    }
    ++verdicts[expected.number];
    // The checker leaves nothing but its result file.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(c.folder),
                            std::filesystem::directory_iterator()),
              written ? 4 : 3)
        << "case " << i;
  }
  // The generated cases reach every verdict.
  EXPECT_GT(verdicts[0], 100);
  EXPECT_GT(verdicts[1], 100);
  EXPECT_GT(verdicts[2], 100);
  std::printf(
      "load: %d cases, %u at a time: %d ok, %d wrong answer, %d presentation error, "
      "%d check failure\n",
      kCases, parallel, verdicts[0], verdicts[1], verdicts[2], verdicts[5]);
}

}  // namespace
