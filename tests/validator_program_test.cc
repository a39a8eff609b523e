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

const std::string kWA = "WA Неверный ответ";
const std::string kPE = "PE Неверный формат вывода";
const std::string kFail = "ОШИБКА";

TEST(ValidatorProgramTest, FirstLineVerdictsAsExitStatusesAndJudgeMessages) {
  const std::string extra = "Лишняя информация в выходном файле";
  const std::string tooLong = "Слишком длинная строка во входном файле";
  const struct {
    const char* name;
    std::string output;
    std::string answer;
    int status;
    std::string verdict;
    std::string comment;  // UTF-8
  } cases[] = {
      {"accepted", "1 2 3\r\n\r\n", "123", 42, "ok", ""},
      {"wrong answer", "12\n", "7\n", 43, kWA, "12 вместо 7"},
      {"extra output", "7\n8\n", "7\n", 43, kPE, extra},
      {"empty output", "", "7\n", 43, kWA, " вместо 7"},
      {"a line too long", std::string(100000, 'x'), "7\n", 43, kPE, tooLong},
      {"bytes that would act on a terminal", std::string("\x01\x1b[2J\a\b\xff\xf0", 8), "7", 43,
       kWA, Glyphs(std::string("\x01\x1b[2J\a\b\xff\xf0", 8)) + " вместо 7"},
      {"a NUL byte", std::string("1\0", 2), "1", 43, kWA, "1  вместо 1"},
      {"CR inside the line ends it", "7\r8", "7", 43, kPE, extra},
      // Byte 26 ends the data under the native protocol only: here it is a byte like any other.
      {"byte 26 after the line is more output", "7\n\x1ajunk", "7", 43, kPE, extra},
      {"byte 26 inside the line",
       "3\x1a"
       "4",
       "3", 43, kWA,
       Glyphs("3\x1a"
              "4") +
           " вместо 3"},
      {"byte 26 in the answer", "7", "7\x1a", 43, kWA, "7 вместо " + Glyphs("7\x1a")},
  };
  for (const OutputOn on : {OutputOn::Pipe, OutputOn::File}) {
    for (const auto& c : cases) {
      TempDir dir;
      const ValidatorRun run = RunValidator(FIRST_LINE_VALIDATOR_PATH, dir, c.output, c.answer, on);
      const std::string where =
          std::string(c.name) + (on == OutputOn::Pipe ? " (pipe)" : " (file)");
      EXPECT_EQ(run.run.exitStatus, c.status) << where;
      ASSERT_TRUE(run.messageExists) << where;
      EXPECT_EQ(run.message, Message(c.verdict, c.comment)) << where;
      EXPECT_EQ(run.run.err, StreamScreen(c.verdict, c.comment)) << where;
      EXPECT_EQ(run.run.out, "") << where;
    }
  }
}

TEST(ValidatorProgramTest, EveryResultNumberMapsToTheProtocolsStatus) {
  const std::string invalid = "Неверный код результата проверки";
  const struct {
    int number;
    int status;
    std::string verdict;
    std::string comment;
  } cases[] = {
      {0, 42, "ok", "fine"},
      {1, 43, kWA, "fine"},
      {2, 43, kPE, "fine"},
      {3, 5, kFail, invalid},
      {4, 5, kFail, invalid},
      {5, 5, kFail, "fine"},
      {6, 43, "PC Частично верный ответ", "fine"},
      {7, 43, "PC1 Частично верный ответ", "fine"},
      {100, 43, "PC94 Частично верный ответ", "fine"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const ValidatorRun run =
        RunValidator(RESULT_CHECKER_VALIDATOR_PATH, dir, "", std::to_string(c.number) + "\nfine\n");
    EXPECT_EQ(run.run.exitStatus, c.status) << c.number;
    EXPECT_EQ(run.message, Message(c.verdict, c.comment)) << c.number;
    EXPECT_EQ(run.run.err, StreamScreen(c.verdict, c.comment)) << c.number;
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
    EXPECT_EQ(run.message, "ok\n");
  }
  {
    // Flags after the folder are the checker's to read, never a result path.
    TempDir dir;
    const ValidatorRun run =
        RunValidator(FIRST_LINE_VALIDATOR_PATH, dir, "7", "7", OutputOn::Pipe, "feedback/",
                     {dir / "result.txt", "float_tolerance", "1e-6"});
    EXPECT_EQ(run.run.exitStatus, 42) << "with flags";
    EXPECT_EQ(run.message, "ok\n");
    EXPECT_FALSE(Exists(dir / "result.txt"));
  }
  {
    TempDir dir;
    const ValidatorRun run =
        RunValidator(FIRST_LINE_VALIDATOR_PATH, dir, "7", "7", OutputOn::Pipe, "missing");
    EXPECT_EQ(run.run.exitStatus, 5) << "missing";
    EXPECT_EQ(run.run.err,
              StreamScreen(kFail, "Невозможно создать файл с результатом проверки " +
                                      (dir / "missing") + kSeparator + "judgemessage.txt"));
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
       "Ошибка открытия файла " + (dir / "none.txt")},
      {"no answer",
       {input, dir / "none.txt", dir / "feedback"},
       "Ошибка открытия файла " + (dir / "none.txt")},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.stdinPipe = "7\n";
    const RunResult run = RunProgram(FIRST_LINE_VALIDATOR_PATH, c.args, options);
    EXPECT_EQ(run.exitStatus, 5) << c.name;
    EXPECT_EQ(run.err, StreamScreen(kFail, c.comment)) << c.name;
    std::string message;
    EXPECT_TRUE(ReadFile(dir / "feedback/judgemessage.txt", &message)) << c.name;
    EXPECT_EQ(message, Message(kFail, c.comment)) << c.name;
  }

  RunOptions options;
  options.argv0 = "/judge/validators/first_line_validator";
  const RunResult usage = RunProgram(FIRST_LINE_VALIDATOR_PATH, {input, answer}, options);
  EXPECT_EQ(usage.exitStatus, 5);
  EXPECT_EQ(usage.err, StreamScreen(kFail,
                                    "Тестирующая программа должна вызываться со следующими "
                                    "параметрами:\r\nfirst_line_validator <input file> <answer "
                                    "file> <feedback folder> [<flags>...] < <output file>"));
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
  EXPECT_EQ(message, "ok\n");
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
  EXPECT_EQ(run.run.err, StreamScreen(kWA, "12 вместо 7"));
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
  const std::string readError = "Ошибка чтения файла";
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
      EXPECT_EQ(run.err, StreamScreen(kFail, readError)) << where;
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
      {"first line", FIRST_LINE_VALIDATOR_PATH, "7", Message(kWA, "5 вместо 7")},
      {"first line, CR LF", FIRST_LINE_VALIDATOR_PATH, "7", Message(kWA, "5 вместо 7")},
      {"tokens", std::string(STANDARD_CHECKER_DIR) + "checklib-tokens-validator", "7",
       Message(kWA, "Слово 1: 5 вместо 7")},
      {"lines", std::string(STANDARD_CHECKER_DIR) + "checklib-lines-validator", "7\n8\n",
       Message(kWA, "Строка 1: 5 вместо 7")},
      {"integers", std::string(STANDARD_CHECKER_DIR) + "checklib-integers-validator", "7",
       Message(kWA, "Число 1: 5 вместо 7")},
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

TEST(ValidatorProgramTest, ManyBuffersOfBlanksOnAPipeAreAccepted) {
  TempDir dir;
  // 64 MiB: enough to pass through the reader's buffer many times.
  const ValidatorRun run =
      RunValidator(FIRST_LINE_VALIDATOR_PATH, dir, "7\n" + std::string(64 << 20, ' '), "7");
  EXPECT_EQ(run.run.exitStatus, 42);
  EXPECT_EQ(run.message, "ok\n");
}

}  // namespace
