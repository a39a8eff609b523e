// Checkers under the output-validator protocol, run as an ICPC-style judging tool runs them:
// input, answer and feedback folder on the command line, the contestant's output on standard
// input, the verdict in the exit status and in feedback_dir/judgemessage.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "checker_run.h"
#include "cp866.h"

namespace {

using namespace testing_support;

#if defined(_WIN32)
const std::string kSeparator = "\\";
#else
const std::string kSeparator = "/";
#endif

enum class OutputOn { Pipe, File };

struct ValidatorRun {
  RunResult run;
  bool messageExists = false;
  std::string message;
};

// Lays input, answer and an empty feedback folder in `dir` and runs `program` with the output
// on standard input. `feedback` is the folder argument as given, relative to `dir`.
ValidatorRun RunValidator(const std::string& program, const TempDir& dir, const std::string& output,
                          const std::string& answer, OutputOn outputOn = OutputOn::Pipe,
                          const std::string& feedback = "feedback/",
                          const std::vector<std::string>& flags = {}, RunOptions options = {}) {
  std::filesystem::create_directories(FsPath(dir / "feedback"));
  std::vector<std::string> args = {dir.Write("input.txt", "1 2\n"), dir.Write("answer.txt", answer),
                                   dir / feedback};
  args.insert(args.end(), flags.begin(), flags.end());
  if (outputOn == OutputOn::Pipe) {
    options.stdinPipe = output;
  } else {
    options.stdinPath = dir.Write("output.txt", output);
  }
  ValidatorRun result;
  result.run = RunProgram(program, args, options);
  result.messageExists = ReadFile(dir / "feedback/judgemessage.txt", &result.message);
  return result;
}

// The judge message for a verdict and a comment given in UTF-8.
std::string Message(const std::string& verdict, const std::string& comment) {
  return verdict + (comment.empty() ? "" : " " + comment) + "\n";
}

// What the console shows for bytes of a test file: their glyphs.
std::string Glyphs(const std::string& bytes) {
  std::string shown;
  for (char c : bytes) shown += ScreenGlyphUtf8(static_cast<unsigned char>(c));
  return shown;
}

// Runs `program` with `output` on a pipe and then from a file: the exit status, and the same
// message in the judge message and on standard error, nothing on standard output.
void ExpectOnPipeAndFile(const std::string& name, const std::string& program,
                         const std::string& output, const std::string& answer, int status,
                         const std::string& message) {
  for (const OutputOn on : {OutputOn::Pipe, OutputOn::File}) {
    TempDir dir;
    const ValidatorRun run = RunValidator(program, dir, output, answer, on);
    const std::string where = name + (on == OutputOn::Pipe ? " (pipe)" : " (file)");
    EXPECT_EQ(run.run.exitStatus, status) << where;
    ASSERT_TRUE(run.messageExists) << where;
    EXPECT_EQ(run.message, message) << where;
    EXPECT_EQ(run.run.err, message) << where;
    EXPECT_EQ(run.run.out, "") << where;
  }
}

const std::string kWA = "WA Wrong answer";
const std::string kPE = "PE Presentation error";
const std::string kFail = "FAIL Check failed";

TEST(ValidatorProgramTest, FirstLineVerdictsAsExitStatusesAndJudgeMessages) {
  const std::string extra = "Extra output after the answer";
  const std::string tooLong = "Line too long in the output (line 1, column 1)";
  const struct {
    const char* name;
    std::string output;
    std::string answer;
    int status;
    std::string verdict;
    std::string comment;  // UTF-8
  } cases[] = {
      {"accepted", "1 2 3\r\n\r\n", "123", 42, "OK", ""},
      {"wrong answer", "12\n", "7\n", 43, kWA, "12 instead of 7 (line 1, column 1)"},
      {"extra output", "7\n8\n", "7\n", 43, kPE, extra + " (line 2, column 1)"},
      {"empty output", "", "7\n", 43, kWA, " instead of 7 (line 1, column 1)"},
      {"a line too long", std::string(100000, 'x'), "7\n", 43, kPE, tooLong},
      {"bytes that would act on a terminal", std::string("\x01\x1b[2J\a\b\xff\xf0", 8), "7", 43,
       kWA, Glyphs(std::string("\x01\x1b[2J\a\b\xff\xf0", 8)) + " instead of 7 (line 1, column 1)"},
      {"a NUL byte", std::string("1\0", 2), "1", 43, kWA, "1  instead of 1 (line 1, column 2)"},
      {"CR inside the line ends it", "7\r8", "7", 43, kPE, extra + " (line 2, column 1)"},
      // Byte 26 ends the data under the native protocol only: here it is a byte like any other.
      {"byte 26 after the line is more output", "7\n\x1ajunk", "7", 43, kPE,
       extra + " (line 2, column 1)"},
      {"byte 26 inside the line",
       "3\x1a"
       "4",
       "3", 43, kWA,
       Glyphs("3\x1a"
              "4") +
           " instead of 3 (line 1, column 2)"},
      {"byte 26 in the answer", "7", "7\x1a", 43, kWA,
       "7 instead of " + Glyphs("7\x1a") + " (line 1, column 2)"},
  };
  for (const auto& c : cases) {
    ExpectOnPipeAndFile(c.name, FIRST_LINE_VALIDATOR_PATH, c.output, c.answer, c.status,
                        Message(c.verdict, c.comment));
  }
}

TEST(ValidatorProgramTest, EveryResultNumberMapsToTheProtocolsStatus) {
  const std::string invalid = "Invalid result number";
  const struct {
    int number;
    int status;
    std::string verdict;
    std::string comment;
  } cases[] = {
      {0, 42, "OK", "fine"},
      {1, 43, kWA, "fine"},
      {2, 43, kPE, "fine"},
      {3, 5, kFail, invalid},
      {4, 5, kFail, invalid},
      {5, 5, kFail, "fine"},
      {6, 43, "PC Partially correct", "fine"},
      {7, 43, "PC1 Partially correct", "fine"},
      {100, 43, "PC94 Partially correct", "fine"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const ValidatorRun run =
        RunValidator(RESULT_CHECKER_VALIDATOR_PATH, dir, "", std::to_string(c.number) + "\nfine\n");
    EXPECT_EQ(run.run.exitStatus, c.status) << c.number;
    EXPECT_EQ(run.message, Message(c.verdict, c.comment)) << c.number;
    EXPECT_EQ(run.run.err, Message(c.verdict, c.comment)) << c.number;
    EXPECT_EQ(run.run.out, "") << c.number;
  }
}

TEST(ValidatorProgramTest, TheJudgeMessageIsOneLineOfUtf8HoldingTheWholeComment) {
  TempDir dir;
  // A comment of 255 bytes echoed from the output, CR and LF among them: the console line is
  // cut at 255 characters, the judge message keeps it all on one line.
  const std::string comment = std::string("a\rb\n", 4) + std::string(251, '\xe9');
  const ValidatorRun run = RunValidator(ECHO_CHECKER_VALIDATOR_PATH, dir, comment, "");
  std::string shown;
  for (char c : comment) shown += c == '\r' || c == '\n' ? " " : Glyphs(std::string(1, c));
  EXPECT_EQ(run.run.exitStatus, 43);
  EXPECT_EQ(run.message, Message(kWA, shown));
}

TEST(ValidatorProgramTest, TheFeedbackFolder) {
  {
    TempDir dir;
    const ValidatorRun run =
        RunValidator(FIRST_LINE_VALIDATOR_PATH, dir, "7", "7", OutputOn::Pipe, "feedback");
    EXPECT_EQ(run.run.exitStatus, 42) << "without the separator";
    EXPECT_EQ(run.message, "OK\n");
  }
  {
    // Flags after the folder are the checker's to read, never a result path.
    TempDir dir;
    const ValidatorRun run =
        RunValidator(FIRST_LINE_VALIDATOR_PATH, dir, "7", "7", OutputOn::Pipe, "feedback/",
                     {dir / "result.txt", "float_tolerance", "1e-6"});
    EXPECT_EQ(run.run.exitStatus, 42) << "with flags";
    EXPECT_EQ(run.message, "OK\n");
    EXPECT_FALSE(Exists(dir / "result.txt"));
  }
  {
    TempDir dir;
    const ValidatorRun run =
        RunValidator(FIRST_LINE_VALIDATOR_PATH, dir, "7", "7", OutputOn::Pipe, "missing");
    EXPECT_EQ(run.run.exitStatus, 5) << "missing";
    EXPECT_EQ(run.run.err, Message(kFail, "Cannot create the result file " + (dir / "missing") +
                                              kSeparator + "judgemessage.txt"));
    EXPECT_EQ(run.run.out, "");
  }
}

TEST(ValidatorProgramTest, TestFilesThatAreNotThereAndAWrongCommandLine) {
  TempDir dir;
  std::filesystem::create_directories(FsPath(dir / "feedback"));
  const std::string answer = dir.Write("answer.txt", "7");
  const std::string input = dir.Write("input.txt", "");
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string comment;
  } cases[] = {
      {"no input",
       {dir / "none.txt", answer, dir / "feedback"},
       "Cannot open file " + (dir / "none.txt")},
      {"no answer",
       {input, dir / "none.txt", dir / "feedback"},
       "Cannot open file " + (dir / "none.txt")},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.stdinPipe = "7\n";
    const RunResult run = RunProgram(FIRST_LINE_VALIDATOR_PATH, c.args, options);
    EXPECT_EQ(run.exitStatus, 5) << c.name;
    EXPECT_EQ(run.err, Message(kFail, c.comment)) << c.name;
    std::string message;
    EXPECT_TRUE(ReadFile(dir / "feedback/judgemessage.txt", &message)) << c.name;
    EXPECT_EQ(message, Message(kFail, c.comment)) << c.name;
  }

  RunOptions options;
  options.argv0 = "/judge/validators/first_line_validator";
  const RunResult usage = RunProgram(FIRST_LINE_VALIDATOR_PATH, {input, answer}, options);
  EXPECT_EQ(usage.exitStatus, 5);
  // On one line, as every message under this protocol.
  EXPECT_EQ(usage.err, Message(kFail,
                               "The checker must be run with these parameters:  "
                               "first_line_validator <input file> <answer file> <feedback "
                               "folder> [<flags>...] < <output file>"));
  EXPECT_EQ(usage.out, "");
}

#if !defined(_WIN32)
// The protocol promises read access to the input and the answer, nothing more.
TEST(ValidatorProgramTest, ReadOnlyInputAndAnswer) {
  TempDir dir;
  RunOptions options = Unprivileged();
  std::filesystem::create_directories(FsPath(dir / "feedback"));
  const std::string input = dir.Write("input.txt", "1\n");
  const std::string answer = dir.Write("answer.txt", "7\n");
  namespace fs = std::filesystem;
  fs::permissions(dir.path(), fs::perms::all);
  fs::permissions(dir / "feedback", fs::perms::all);
  fs::permissions(input, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(answer, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Run from a copy in a folder that user can reach.
  const std::string program = dir / "first_line_validator";
  fs::copy_file(FIRST_LINE_VALIDATOR_PATH, program);
  fs::permissions(program, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  options.stdinPipe = "7\n";
  const RunResult run = RunProgram(program, {input, answer, dir / "feedback"}, options);
  ASSERT_FALSE(run.setupFailed);
  EXPECT_EQ(run.exitStatus, 42) << run.err;
  std::string message;
  EXPECT_TRUE(ReadFile(dir / "feedback/judgemessage.txt", &message));
  EXPECT_EQ(message, "OK\n");
}

TEST(ValidatorProgramTest, NothingReachesTheTerminal) {
  TempDir dir;
  RunOptions options;
  options.terminal = true;
  const ValidatorRun run = RunValidator(FIRST_LINE_VALIDATOR_PATH, dir, "12", "7", OutputOn::File,
                                        "feedback/", {}, options);
  ASSERT_FALSE(run.run.setupFailed);
  EXPECT_EQ(run.run.exitStatus, 43) << run.run.signal;
  EXPECT_EQ(run.run.terminal, "");
  EXPECT_EQ(run.run.err, Message(kWA, "12 instead of 7 (line 1, column 1)"));
}

// Every validator form: a standard input that is closed or open for writing only is a check
// failure found before any file is opened. Opened first, the input file would take descriptor
// 0 and be read as the output; this one would then be accepted against the answer.
TEST(ValidatorProgramTest, StandardInputThatCannotBeReadIsACheckFailure) {
  const std::vector<std::string> programs = {
      FIRST_LINE_VALIDATOR_PATH,
      RESULT_CHECKER_VALIDATOR_PATH,
      ECHO_CHECKER_VALIDATOR_PATH,
      std::string(STANDARD_CHECKER_DIR) + "checklib-tokens-validator",
      std::string(STANDARD_CHECKER_DIR) + "checklib-lines-validator",
      std::string(STANDARD_CHECKER_DIR) + "checklib-integers-validator",
      std::string(STANDARD_CHECKER_DIR) + "checklib-reals4-validator",
      std::string(STANDARD_CHECKER_DIR) + "checklib-reals6-validator",
      std::string(STANDARD_CHECKER_DIR) + "checklib-reals9-validator",
      std::string(STANDARD_CHECKER_DIR) + "checklib-yes-no-validator",
  };
  const std::string readError = "Cannot read the file";
  for (const std::string& program : programs) {
    for (const bool closed : {true, false}) {
      TempDir dir;
      std::filesystem::create_directories(FsPath(dir / "feedback"));
      RunOptions options;
      options.stdinClosed = closed;
      options.stdinWriteOnly = !closed;
      const std::string input = dir.Write("input.txt", std::string(16 << 10, ' ') + "0\n7\n");
      const RunResult run = RunProgram(
          program, {input, dir.Write("answer.txt", "0\n7\n"), dir / "feedback"}, options);
      const std::string where = program + (closed ? " (closed)" : " (write-only)");
      ASSERT_FALSE(run.setupFailed) << where;
      EXPECT_EQ(run.exitStatus, 5) << where;
      EXPECT_EQ(run.err, Message(kFail, readError)) << where;
      std::string message;
      EXPECT_TRUE(ReadFile(dir / "feedback/judgemessage.txt", &message)) << where;
      EXPECT_EQ(message, Message(kFail, readError)) << where;
    }
  }
}

// A checker that rejects on the first line of the output gives its verdict while the writer
// still holds the pipe open after "5\n": nothing waits for a byte that no operation needs. The
// pipe closes only after the program has ended, so a checker that read ahead would hang.
TEST(ValidatorProgramTest, TheVerdictComesWhileTheWriterPauses) {
  const struct {
    const char* name;
    std::string program;
    std::string answer;
    std::string message;
  } cases[] = {
      {"first line", FIRST_LINE_VALIDATOR_PATH, "7",
       Message(kWA, "5 instead of 7 (line 1, column 1)")},
      {"first line, CR LF", FIRST_LINE_VALIDATOR_PATH, "7",
       Message(kWA, "5 instead of 7 (line 1, column 1)")},
      {"tokens", std::string(STANDARD_CHECKER_DIR) + "checklib-tokens-validator", "7",
       Message(kWA, "Token 1: 5 instead of 7 (line 1, column 1)")},
      {"lines", std::string(STANDARD_CHECKER_DIR) + "checklib-lines-validator", "7\n8\n",
       Message(kWA, "Line 1: 5 instead of 7 (line 1, column 1)")},
      {"integers", std::string(STANDARD_CHECKER_DIR) + "checklib-integers-validator", "7",
       Message(kWA, "Number 1: 5 instead of 7 (line 1, column 1)")},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::filesystem::create_directories(FsPath(dir / "feedback"));
    RunOptions options;
    options.stdinPipe = std::string(c.name).find("CR LF") != std::string::npos ? "5\r\n" : "5\n";
    options.stdinPipeHeld = true;
    options.timeoutMilliseconds = 10000;
    const RunResult run = RunProgram(
        c.program,
        {dir.Write("input.txt", ""), dir.Write("answer.txt", c.answer), dir / "feedback"}, options);
    EXPECT_FALSE(run.hung) << c.name;
    EXPECT_EQ(run.exitStatus, 43) << c.name;
    std::string message;
    EXPECT_TRUE(ReadFile(dir / "feedback/judgemessage.txt", &message)) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
}
#endif

// The standard checkers name where the output parts from the answer: the line and column,
// from 1, of the token that differs or is malformed, of the byte where two lines part, of the
// end of an output that is short, and of the first byte of extra output. Lines end at CR LF,
// CR and LF, as the checkers read them; far into the file, the place is the same on a pipe,
// whose reads deliver the data in pieces, as in a file.
TEST(ValidatorProgramTest, TheStandardCheckersNameTheLineAndColumn) {
  const std::string dir = STANDARD_CHECKER_DIR;
  std::string ones;
  for (int i = 0; i < 100000; ++i) ones += "1\n";
  const std::string a300 = std::string(300, 'a');
  const struct {
    const char* name;
    std::string program;
    std::string output;
    std::string answer;
    std::string message;
  } cases[] = {
      // Tokens.
      {"a token on the third line", "checklib-tokens", "1 2\n3 4\n5 6 x 8\n", "1 2 3 4 5 6 7 8",
       Message(kWA, "Token 7: x instead of 7 (line 3, column 5)")},
      {"CR LF line ends", "checklib-tokens", "1\r\n2\r\n  9", "1 2 3",
       Message(kWA, "Token 3: 9 instead of 3 (line 3, column 3)")},
      {"a lone CR ends a line", "checklib-tokens", "1\r2 9", "1 2 3",
       Message(kWA, "Token 3: 9 instead of 3 (line 2, column 3)")},
      {"a token that parts after its first bytes", "checklib-tokens", "abc abd", "abc abc",
       Message(kWA, "Token 2: abd instead of abc (line 1, column 5)")},
      {"far into the file", "checklib-tokens", ones + "x", ones + "1",
       Message(kWA, "Token 100001: x instead of 1 (line 100001, column 1)")},
      {"extra output", "checklib-tokens", "1 2\n\n  3", "1 2",
       Message(kPE, "Extra output after the answer (line 3, column 3)")},
      {"a short output", "checklib-tokens", "1\n", "1 2",
       Message(kWA,
               "The output is shorter than the answer: no token 2, expected 2 (line 2, "
               "column 1)")},
      {"values cut to leave the place its room", "checklib-tokens", a300 + "c", a300 + "b",
       Message(kWA, "Token 1: " + std::string(104, 'a') + "... instead of " +
                        std::string(105, 'a') + "... (line 1, column 1)")},
      // Lines.
      {"where two lines part", "checklib-lines", "abc\nabd\n", "abc\nabc\n",
       Message(kWA, "Line 2: abd instead of abc (line 2, column 3)")},
      {"a line that ends early", "checklib-lines", "a b\n", "a b c\n",
       Message(kWA, "Line 1: a b instead of a b c (line 1, column 4)")},
      {"no more lines", "checklib-lines", "a\n", "a\nb\n",
       Message(kWA,
               "The output is shorter than the answer: no line 2, expected b (line 2, "
               "column 1)")},
      // Numbers.
      {"a malformed integer", "checklib-integers", "1 2\n x", "1 2 3",
       Message(kPE, "Number 3: expected an integer, got x (line 2, column 2)")},
      {"a real out of tolerance", "checklib-reals6", "1\n0.5000011", "1 0.5",
       Message(kWA, "Number 2: 0.5000011 instead of 0.5, error 1.1e-06 (line 2, column 1)")},
      {"yes or no", "checklib-yes-no", "\n\n  maybe", "YES",
       Message(kPE, "Expected YES or NO, got maybe (line 3, column 3)")},
      {"no instead of yes", "checklib-yes-no", " no", "YES",
       Message(kWA, "no instead of YES (line 1, column 2)")},
  };
  for (const auto& c : cases) {
    ExpectOnPipeAndFile(c.name, dir + c.program + "-validator" + STANDARD_CHECKER_SUFFIX, c.output,
                        c.answer, 43, c.message);
  }
}

TEST(ValidatorProgramTest, ManyBuffersOfBlanksOnAPipeAreAccepted) {
  TempDir dir;
  // 64 MiB: enough to pass through the reader's buffer many times.
  const ValidatorRun run =
      RunValidator(FIRST_LINE_VALIDATOR_PATH, dir, "7\n" + std::string(64 << 20, ' '), "7");
  EXPECT_EQ(run.run.exitStatus, 42);
  EXPECT_EQ(run.message, "OK\n");
}

}  // namespace
