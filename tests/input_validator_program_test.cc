// Input and answer validators run as the problem package tools run them: the test's input (or
// answer) on standard input, a pipe or a file; the verdict in the exit status, the fault on
// standard error with its line, column and excerpt, nothing anywhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "checker_run.h"

namespace {

// What standard error shows of a verdict and a comment: one line.
std::string OneLine(const std::string& verdict, const std::string& comment) {
  return verdict + " " + comment + "\n";
}

using namespace testing_support;

enum class InputOn { Pipe, File };

// Hands the program the same bytes by pipe or as a file. The file is called testcase.in each time,
// so several runs in one folder leave a single file, which the count in the constraints test
// relies on.
RunResult RunOn(const std::string& program, const TempDir& dir, const std::string& input,
                InputOn on, const std::vector<std::string>& args = {}) {
  RunOptions options;
  if (on == InputOn::Pipe) {
    options.stdinPipe = input;
  } else {
    options.stdinPath = dir.Write("testcase.in", input);
  }
  return RunProgram(program, args, options);
}

// What standard error holds for a fault: its message, then the line and a caret under the
// column.
std::string Fault(const std::string& message, const std::string& line, int column) {
  // Columns count from 1: column 3 puts two spaces before the caret, column 1 none. A column of 0
  // would break the string's length, column - 1.
  return message + "\n" + line + "\n" + std::string(column - 1, ' ') + "^\n";
}

// The format: n, then n integers on one line.
TEST(InputValidatorProgramTest, TheSmallFormatsInvalidInputs) {
  // The expected text also decides the status: an empty err means 42, other text means 43. A
  // control byte can show as a visible glyph, a tab as ○, yet it takes one column, so the caret
  // still counts input bytes.
  const struct {
    const char* name;
    std::string input;
    std::string err;  // empty: valid
  } cases[] = {
      {"valid", "3\n1 2 3\n", ""},
      {"valid at the bounds", "2\n-1000000000 1000000000\n", ""},
      {"a leading zero", "3\n1 02 3\n",
       Fault("2:3: expected integer a_i, found \"02\"", "1 02 3", 3)},
      {"+1", "3\n+1 2 3\n", Fault("2:1: expected integer a_i, found \"+1\"", "+1 2 3", 1)},
      {"-0", "3\n1 -0 3\n", Fault("2:3: expected integer a_i, found \"-0\"", "1 -0 3", 3)},
      {"two spaces", "3\n1  2 3\n", Fault("2:3: expected integer a_i, found \" \"", "1  2 3", 3)},
      {"a tab", "3\n1\t2 3\n", Fault("2:2: expected a space, found \"○\" (byte 9)", "1○2 3", 2)},
      {"a trailing space", "3\n1 2 3 \n",
       Fault("2:6: expected a line end, found \" \"", "1 2 3 ", 6)},
      {"no final line end", "3\n1 2 3",
       Fault("2:6: expected a line end, found the end of the input", "1 2 3", 6)},
      {"CR LF", "3\r\n1 2 3\r\n",
       Fault("1:2: expected a line end, found a CR LF line end", "3♪", 2)},
      {"an empty line at the end", "3\n1 2 3\n\n",
       Fault("3:1: expected the end of the input, found \"◙\" (byte 10)", "", 1)},
      {"n out of range", "100001\n",
       Fault("1:1: n = 100001: above the maximum 100000", "100001", 1)},
      {"a value out of range", "3\n1 2 -1000000001\n",
       Fault("2:5: a_i = -1000000001: below the minimum -1000000000", "1 2 -1000000001", 5)},
      {"a letter", "3\n1 x 3\n", Fault("2:3: expected integer a_i, found \"x\"", "1 x 3", 3)},
      {"NUL", std::string("3\n1 \0 3\n", 8),
       Fault("2:3: expected integer a_i, found \" \" (byte 0)", "1   3", 3)},
      {"an empty file", "", Fault("1:1: expected integer n, found the end of the input", "", 1)},
      {"a truncated file", "3\n1 2",
       Fault("2:4: expected a space, found the end of the input", "1 2", 4)},
      {"fewer values than n", "3\n1 2\n",
       Fault("2:4: expected a space, found \"◙\" (byte 10)", "1 2", 4)},
      {"more values than n", "2\n1 2 3\n",
       Fault("2:4: expected a line end, found \" \"", "1 2 3", 4)},
      {"byte 26 is a byte", "1\n5\x1a\n",
       Fault("2:1: expected integer a_i, found \"5→\"", "5→", 1)},
  };
  // Each case goes through both kinds of standard input, as the verdict and the message must not
  // depend on how the bytes arrive.
  for (const InputOn on : {InputOn::Pipe, InputOn::File}) {
    for (const auto& c : cases) {
      TempDir dir;
      const RunResult run = RunOn(SUM_VALIDATOR_PATH, dir, c.input, on);
      const std::string where = std::string(c.name) + (on == InputOn::Pipe ? " (pipe)" : " (file)");
      EXPECT_EQ(run.exitStatus, c.err.empty() ? 42 : 43) << where;
      EXPECT_EQ(run.err, c.err) << where;
      EXPECT_EQ(run.out, "") << where;
    }
  }
}

// The problem package tools' own mutations of valid inputs: each is rejected, where it is.
TEST(InputValidatorProgramTest, ThePackageToolsMutationsAreRejected) {
  // The valid text behind the mutations of the points format. It ends in a line end, so a case can
  // drop that byte to put something after the name, or append to the text to get a fifth line.
  const std::string points = "2\n1.500 -2.250\n0.125 3.0\nab\n";
  const struct {
    const char* name;
    std::string program;
    std::string input;
    std::string message;
  } cases[] = {
      // extra spaces
      {"a space before the first value", SUM_VALIDATOR_PATH, " 3\n1 2 3\n",
       "1:1: expected integer n, found \" \""},
      {"a space after n", SUM_VALIDATOR_PATH, "3 \n1 2 3\n",
       "1:2: expected a line end, found \" \""},
      {"a doubled space between reals", POINTS_VALIDATOR_PATH, "2\n1.500  -2.250\n0.125 3.0\nab\n",
       "2:7: expected real y, found \" \""},
      // trailing space
      {"a trailing space after a real", POINTS_VALIDATOR_PATH, "2\n1.500 -2.250 \n0.125 3.0\nab\n",
       "2:13: expected a line end, found \" \""},
      {"a trailing space after the name", POINTS_VALIDATOR_PATH,
       points.substr(0, points.size() - 1) + " \n",
       "4:3: expected a byte allowed in name or a line end, found \" \""},
      // blank lines
      {"a blank line first", SUM_VALIDATOR_PATH, "\n3\n1 2 3\n",
       "1:1: expected integer n, found \"◙\" (byte 10)"},
      {"a blank line between", SUM_VALIDATOR_PATH, "3\n\n1 2 3\n",
       "2:1: expected integer a_i, found \"◙\" (byte 10)"},
      {"a blank line at the end", POINTS_VALIDATOR_PATH, points + "\n",
       "5:1: expected the end of the input, found \"◙\" (byte 10)"},
      // leading zeros
      {"a leading zero on n", SUM_VALIDATOR_PATH, "03\n1 2 3\n",
       "1:1: expected integer n, found \"03\""},
      {"a leading zero on a negative value", SUM_VALIDATOR_PATH, "3\n1 2 -03\n",
       "2:5: expected integer a_i, found \"-03\""},
      {"a leading zero on a real", POINTS_VALIDATOR_PATH, "2\n01.500 -2.250\n0.125 3.0\nab\n",
       "2:1: expected real x, found \"01.500\""},
      // trailing zeros in reals
      {"a trailing zero past three decimals", POINTS_VALIDATOR_PATH,
       "2\n1.5000 -2.250\n0.125 3.0\nab\n", "2:1: x = 1.5000: 4 decimals, at most 3"},
      {"a trailing zero on the last real", POINTS_VALIDATOR_PATH,
       "2\n1.500 -2.250\n0.125 3.0000\nab\n", "3:7: y = 3.0000: 4 decimals, at most 3"},
      // junk at the end
      {"a letter after the data", SUM_VALIDATOR_PATH, "3\n1 2 3\nx",
       "3:1: expected the end of the input, found \"x\""},
      {"another test after the data", SUM_VALIDATOR_PATH, "3\n1 2 3\n3\n1 2 3\n",
       "3:1: expected the end of the input, found \"3\""},
      {"junk after the name", POINTS_VALIDATOR_PATH, points + "junk",
       "5:1: expected the end of the input, found \"junk\""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const RunResult run = RunOn(c.program, dir, c.input, InputOn::Pipe);
    EXPECT_EQ(run.exitStatus, 43) << c.name << "\n" << run.err;
    // Only the first line is compared, the position and message; the excerpt and caret are left to
    // the tests that use Fault. If there is no line end, find returns npos and the whole text is
    // compared.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
  TempDir dir;
  // The unmutated text must pass, or the rejections above would show nothing about the mutations
  // themselves.
  const RunResult valid = RunOn(POINTS_VALIDATOR_PATH, dir, points, InputOn::File);
  EXPECT_EQ(valid.exitStatus, 42) << valid.err;
  EXPECT_EQ(valid.err, "");
}

TEST(InputValidatorProgramTest, TheConstraintsFileSaysWhichBoundsTheTestReaches) {
  TempDir dir;
  const std::string path = dir / "constraints";
  // The values 1000000000, -7 and 1 reach the upper bound of a_i and miss the lower, which the
  // file shows as the flags 0 1, followed by the smallest and largest value seen and then the two
  // bounds. For n = 3 both flags are 0.
  const RunResult run = RunOn(SUM_VALIDATOR_PATH, dir, "3\n1000000000 -7 1\n", InputOn::File,
                              {"--constraints_file", path});
  EXPECT_EQ(run.exitStatus, 42) << run.err;
  std::string written;
  ASSERT_TRUE(ReadFile(path, &written));
  EXPECT_EQ(written,
            "n n 0 0 3 3 1 100000\n"
            "a_i a_i 0 1 -7 1000000000 -1000000000 1000000000\n");
  // The second run writes to the same path, and comparing the whole content shows that it replaces
  // the earlier lines instead of adding to them. Here n = 1 and x = -1000.0 reach their lower
  // bounds, giving 1 0, while y = 0.5 reaches neither.
  const RunResult reals = RunOn(POINTS_VALIDATOR_PATH, dir, "1\n-1000.0 0.5\nz\n", InputOn::File,
                                {"--constraints_file", path});
  EXPECT_EQ(reals.exitStatus, 42) << reals.err;
  ASSERT_TRUE(ReadFile(path, &written));
  EXPECT_EQ(written,
            "n n 1 0 1 1 1 1000\n"
            "x x 1 0 -1000 -1000 -1000 1000\n"
            "y y 0 0 0.5 0.5 -1000 1000\n");
  // An invalid input writes none; without the flag nothing is written at all.
  std::filesystem::remove(FsPath(path));
  // The earlier file has just been removed, so one found afterwards could come only from this run,
  // which breaks off where the third value promised by n = 3 is absent.
  EXPECT_EQ(RunOn(SUM_VALIDATOR_PATH, dir, "3\n1 2\n", InputOn::File, {"--constraints_file", path})
                .exitStatus,
            43);
  EXPECT_FALSE(std::filesystem::exists(FsPath(path)));
  const RunResult without =
      RunOn(SUM_VALIDATOR_PATH, dir, "1\n5\n", InputOn::File, {"--other", "x"});
  EXPECT_EQ(without.exitStatus, 42);
  // The one entry is testcase.in, which RunOn rewrites for each run here. A constraints file or
  // other leftover would raise the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FsPath(dir / "")),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(InputValidatorProgramTest, AnswerValidatorsReadTheInputNamedAndTheAnswerOnStandardInput) {
  // Each case gives both texts, since the fault may lie in either. In the last one the answer 6 is
  // the right sum of 1, 2 and 3, yet the fault and its excerpt come from the input, where 03 is
  // refused.
  const struct {
    const char* name;
    std::string input;
    std::string answer;
    int status;
    std::string err;
  } cases[] = {
      {"the right sum", "3\n1 2 3\n", "6\n", 42, ""},
      {"a wrong sum", "3\n1 2 3\n", "7\n", 43, Fault("1:1: the sum is 6", "7", 1)},
      {"the answer with CR LF", "3\n1 2 3\n", "6\r\n", 43,
       Fault("1:2: expected a line end, found a CR LF line end", "6♪", 2)},
      {"bytes after the answer", "3\n1 2 3\n", "6\n6\n", 43,
       Fault("2:1: expected the end of the input, found \"6\"", "6", 1)},
      {"an invalid input", "3\n1 2 03\n", "6\n", 43,
       Fault("2:5: expected integer a_i, found \"03\"", "1 2 03", 5)},
  };
  for (const auto& c : cases) {
    TempDir dir;
    RunOptions options;
    options.stdinPipe = c.answer;
    // The input goes in by path and the answer by pipe. The extra argument takes the place of the
    // flags that the usage text allows after the input file, and it must not change the verdict.
    const RunResult run =
        RunProgram(SUM_ANSWER_VALIDATOR_PATH, {dir.Write("testcase.in", c.input), "flag"}, options);
    EXPECT_EQ(run.exitStatus, c.status) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

// The validator's own faults are neither 42 nor 43, so that the judging tool takes them for a
// judge error and not for a verdict on the test.
TEST(InputValidatorProgramTest, TheValidatorsOwnFaultsHaveTheirOwnStatus) {
  TempDir dir;
  RunOptions answer;
  answer.stdinPipe = "6\n";
  // Without the input's path the run must end in the usage message, even though an answer is
  // waiting on standard input.
  const RunResult usage = RunProgram(SUM_ANSWER_VALIDATOR_PATH, {}, answer);
  EXPECT_EQ(usage.exitStatus, 5);
  EXPECT_EQ(usage.err, OneLine("FAIL Check failed",
                               "The checker must be run with these parameters:  "
                               "sum_answer_validator" STANDARD_CHECKER_SUFFIX
                               " <input file> [<flags>...] < <answer file>"));
#if !defined(_WIN32)
  const std::string readError = "Cannot read the file";
  // This file was not created, so the fault is in opening it; the message carries the path, unlike
  // the read faults below.
  const RunResult missing = RunProgram(SUM_ANSWER_VALIDATOR_PATH, {dir / "none.in"}, answer);
  EXPECT_EQ(missing.exitStatus, 5);
  EXPECT_EQ(missing.err, OneLine("FAIL Check failed", "Cannot open file " + (dir / "none.in")));
  std::filesystem::create_directories(FsPath(dir / "folder"));
  RunOptions folder;
  // A directory can be opened for reading, but read on it fails, so this reaches the read fault
  // and not the open fault.
  folder.stdinPath = dir / "folder";
  const RunResult unreadable = RunProgram(SUM_VALIDATOR_PATH, {}, folder);
  EXPECT_EQ(unreadable.exitStatus, 5);
  EXPECT_EQ(unreadable.err, OneLine("FAIL Check failed", readError));
  // Two more ways to make reading fail: standard input closed, or open for writing only. Neither
  // may pass for an empty input, which would give 43 and blame the test.
  for (const bool closed : {true, false}) {
    RunOptions options;
    options.stdinClosed = closed;
    options.stdinWriteOnly = !closed;
    const RunResult run = RunProgram(SUM_VALIDATOR_PATH, {}, options);
    EXPECT_EQ(run.exitStatus, 5) << closed;
    EXPECT_EQ(run.err, OneLine("FAIL Check failed", readError)) << closed;
  }
#endif
}

#if !defined(_WIN32)
// An input found invalid on its first line is reported while the writer still holds the pipe
// open: neither the fault nor its excerpt waits for bytes past the line.
TEST(InputValidatorProgramTest, TheFaultComesWhileTheWriterPauses) {
  const struct {
    const char* name;
    std::string input;
    std::string err;
  } cases[] = {
      {"a value out of range", "0\n", Fault("1:1: n = 0: below the minimum 1", "0", 1)},
      {"a letter", "x\n", Fault("1:1: expected integer n, found \"x\"", "x", 1)},
      {"CR LF", "3\r\n", Fault("1:2: expected a line end, found a CR LF line end", "3♪", 2)},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.stdinPipe = c.input;
    // While the write end stays open there is no end of file, so a validator that insisted on
    // bytes past the line would block. The timeout of 10 seconds turns that into a failed check
    // instead of a stuck test.
    options.stdinPipeHeld = true;
    options.timeoutMilliseconds = 10000;
    const RunResult run = RunProgram(SUM_VALIDATOR_PATH, {}, options);
    EXPECT_FALSE(run.hung) << c.name;
    EXPECT_EQ(run.exitStatus, 43) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
  }
}

TEST(InputValidatorProgramTest, NothingReachesTheTerminal) {
  TempDir dir;
  RunOptions options;
  options.terminal = true;
  options.stdinPath = dir.Write("testcase.in", "3\n1 2\n");
  const RunResult run = RunProgram(SUM_VALIDATOR_PATH, {}, options);
  // Checked first, because an empty terminal text proves nothing if the setup failed.
  ASSERT_FALSE(run.setupFailed);
  EXPECT_EQ(run.exitStatus, 43);
  EXPECT_EQ(run.terminal, "");
  EXPECT_EQ(run.err, Fault("2:4: expected a space, found \"◙\" (byte 10)", "1 2", 4));
}

#if !defined(CHECKLIB_SANITIZED)
// Constant memory: a value of 64 MiB, and a valid input of 100000 values.
TEST(InputValidatorProgramTest, LongLinesInConstantMemory) {
  TempDir dir;
  // 64 << 20 is 67108864 digits in one value, 65536 KiB against the bound of 2048 KiB below, so
  // the value cannot be held whole, not even to report it.
  const std::string longLine = dir.Write("long.in", "1\n" + std::string(64 << 20, '7') + "\n");
  std::string values = "100000\n";
  // The largest value is 99999 * 9973 = 997290027, which fits a 32-bit int and lies below
  // 1000000000, so the remainder changes nothing and the values stay within the bounds of a_i.
  // Spaces go between values and not after the last, as a trailing space is refused.
  for (int i = 0; i < 100000; ++i) {
    if (i > 0) values += ' ';
    values += std::to_string(i * 9973 % 1000000000);
  }
  const std::string many = dir.Write("many.in", values + "\n");
  for (const std::string& input : {longLine, many}) {
    const long kib =
        PeakMemoryKiB("/bin/sh", {"-c", std::string(SUM_VALIDATOR_PATH) + " <" + input});
    EXPECT_LT(kib, 2048) << input;
  }
}
#endif
#endif

}  // namespace
