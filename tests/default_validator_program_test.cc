// checklib-default-validator through the real program: its flags, its verdicts and the exact
// judge message of each, long files across the readers' buffers, and its native form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "checker_run.h"
#include "cp866.h"

namespace {

using namespace testing_support;

std::string Checker(const std::string& name) {
  return std::string(STANDARD_CHECKER_DIR) + name + STANDARD_CHECKER_SUFFIX;
}

struct Case {
  const char* name;
  std::vector<std::string> flags;
  std::string output;
  std::string answer;
  int exitStatus;       // 42, 43 or 5
  std::string message;  // the judge message without its LF
};

const std::string kWA = "WA Wrong answer ";

void RunTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    TempDir dir;
    std::filesystem::create_directories(FsPath(dir / "feedback"));
    std::vector<std::string> args = {dir.Write("input.txt", ""), dir.Write("answer.txt", c.answer),
                                     dir / "feedback"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    RunOptions options;
    options.stdinPipe = c.output;
    const RunResult run = RunProgram(Checker("checklib-default-validator"), args, options);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.name << "\n" << run.err;
    std::string message;
    EXPECT_TRUE(ReadFile(dir / "feedback/judgemessage.txt", &message)) << c.name;
    EXPECT_EQ(message, c.message + "\n") << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

const std::vector<std::string> kCase = {"case_sensitive"};
const std::vector<std::string> kSpace = {"space_change_sensitive"};
const std::vector<std::string> kTolerance = {"float_tolerance", "1e-6"};

TEST(DefaultValidatorProgramTest, Tokens) {
  RunTable({
      {"any whitespace between and around", {}, "\v a\t\fb\r\n\r\n", "a b\n", 42, "OK"},
      {"both empty", {}, "", "", 42, "OK"},
      {"ASCII case is ignored", {}, "HeLLo", "hello", 42, "OK"},
      {"but not beyond ASCII",
       {},
       "\xc3\x89",
       "\xc3\xa9",
       43,
       kWA + "Line 1: " + ScreenGlyphUtf8(0xc3) + ScreenGlyphUtf8(0x89) + " instead of " +
           ScreenGlyphUtf8(0xc3) + ScreenGlyphUtf8(0xa9)},
      {"case_sensitive", kCase, "Hello", "hello", 43, kWA + "Line 1: Hello instead of hello"},
      {"a wrong token, its line in both files",
       {},
       "a\nb\nd",
       "a b\nc",
       43,
       kWA + "Line 3 (in the answer 2): d instead of c"},
      {"CR LF, CR and LF each end a line",
       {},
       "a\r\nb\rc\nx",
       "a b c y",
       43,
       kWA + "Line 4 (in the answer 1): x instead of y"},
      {"a token that goes on", {}, "abc", "abcd", 43, kWA + "Line 1: abc instead of abcd"},
      {"byte 26 is a token byte",
       {},
       "3\x1a"
       "4",
       "3\x1a"
       "5",
       43,
       kWA + "Line 1: 3" + ScreenGlyphUtf8(26) + "4 instead of 3" + ScreenGlyphUtf8(26) + "5"},
      {"NUL is a token byte",
       {},
       std::string("a\0b", 3),
       std::string("a\0c", 3),
       43,
       kWA + "Line 1: a" + ScreenGlyphUtf8(0) + "b instead of a" + ScreenGlyphUtf8(0) + "c"},
      {"numbers are tokens without a tolerance",
       {},
       "1.0",
       "1",
       43,
       kWA + "Line 1: 1.0 instead of 1"},
      {"the output ends early",
       {},
       "a\n",
       "a\n\nb",
       43,
       kWA + "The output is shorter than the answer: no token of line 3 of the answer, expected b"},
      {"more output", {}, "a\n  b", "a", 43, kWA + "Extra output after the answer, line 2: b"},
      {"long tokens are cut to fit",
       {},
       std::string(300, 'a') + "b",
       std::string(300, 'a') + "c",
       43,
       kWA + "Line 1: " + std::string(114, 'a') + "... instead of " + std::string(115, 'a') +
           "..."},
  });
}

TEST(DefaultValidatorProgramTest, Whitespace) {
  RunTable({
      {"the same whitespace", kSpace, " a\t b\r\n", " a\t b\r\n", 42, "OK"},
      {"more spaces", kSpace, "a  b", "a b", 43,
       kWA + "Line 1: whitespace \"  \" instead of \" \""},
      {"a missing line end at the end", kSpace, "a", "a\n", 43,
       kWA + "Line 1: whitespace \"\" instead of \"\\n\""},
      {"an extra line end at the end", kSpace, "a\n\n", "a\n", 43,
       kWA + "Line 2: whitespace \"\\n\\n\" instead of \"\\n\""},
      {"leading whitespace", kSpace, "a", " a", 43,
       kWA + "Line 1: whitespace \"\" instead of \" \""},
      {"CR LF against LF", kSpace, "a\r\nb", "a\nb", 43,
       kWA + "Line 1: whitespace \"\\r\\n\" instead of \"\\n\""},
      {"a tab, a vertical tab, a form feed", kSpace, "a\t\v\fb", "a\t\v b", 43,
       kWA + "Line 1: whitespace \"\\t\\v\\f\" instead of \"\\t\\v \""},
      {"case still ignored", kSpace, "A b", "a b", 42, "OK"},
      {"and the tokens still compared", kSpace, "a c", "a b", 43, kWA + "Line 1: c instead of b"},
  });
}

TEST(DefaultValidatorProgramTest, Tolerances) {
  RunTable({
      {"an error of exactly the tolerance", kTolerance, "0.500001", "0.5", 42, "OK"},
      {"beyond it", kTolerance, "0.5000011", "0.5", 43,
       kWA + "Line 1: 0.5000011 instead of 0.5, error 1.1e-06"},
      {"any decimal form", kTolerance, "2.5e-3 +.5 5. 1E2", "0.0025 0.5 5 100", 42, "OK"},
      {"relative to the answer", {"float_relative_tolerance", "0.01"}, "101", "100", 42, "OK"},
      {"not relative to the output",
       {"float_relative_tolerance", "0.0099"},
       "100",
       "101",
       43,
       kWA + "Line 1: 100 instead of 101, error 0.00990099"},
      {"absolute alone", {"float_absolute_tolerance", "0.5"}, "100.5 -0.4", "100 0", 42, "OK"},
      {"absolute alone is not relative",
       {"float_absolute_tolerance", "0.5"},
       "1000.6",
       "1000",
       43,
       kWA + "Line 1: 1000.6 instead of 1000, error 0.0006"},
      {"either tolerance accepts",
       {"float_absolute_tolerance", "1e-9", "float_relative_tolerance", "1e-3"},
       "1000.9 1e-10",
       "1000 0",
       42,
       "OK"},
      {"a later flag wins",
       {"float_tolerance", "1", "float_tolerance", "0.1"},
       "1.5",
       "1",
       43,
       kWA + "Line 1: 1.5 instead of 1, error 0.5"},
      {"a word where the answer has a number", kTolerance, "one", "1", 43,
       kWA + "Line 1: expected a real number, got one"},
      {"a word in the answer is a token", kTolerance, "NONE", "none", 42, "OK"},
      {"hexadecimal is not a number", kTolerance, "0x10", "16", 43,
       kWA + "Line 1: expected a real number, got 0x10"},
      {"an answer beyond a double is a token", kTolerance, "1e401", "1e400", 43,
       kWA + "Line 1: 1e401 instead of 1e400"},
      {"and equal to itself", kTolerance, "1E400", "1e400", 42, "OK"},
      {"many digits", kTolerance, "1." + std::string(1000, '0') + "1", "1", 42, "OK"},
  });
}

TEST(DefaultValidatorProgramTest, Flags) {
  const std::string failure = "FAIL Check failed ";
  RunTable({
      {"an unknown flag", {"ignore_case"}, "a", "a", 5, failure + "Unknown flag ignore_case"},
      {"a tolerance without its value",
       {"float_tolerance"},
       "1",
       "1",
       5,
       failure + "Invalid tolerance: float_tolerance "},
      {"a tolerance that is no number",
       {"float_relative_tolerance", "small"},
       "1",
       "1",
       5,
       failure + "Invalid tolerance: float_relative_tolerance small"},
      {"a negative tolerance",
       {"float_absolute_tolerance", "-1"},
       "1",
       "1",
       5,
       failure + "Invalid tolerance: float_absolute_tolerance -1"},
  });
}

// Many lines with the two files' buffers out of step and one difference far in; a token
// longer than the buffers whose value decides.
TEST(DefaultValidatorProgramTest, AcrossBuffers) {
  std::string output;
  std::string answer;
  for (int i = 1; i <= 200000; ++i) {
    const std::string value = std::to_string(i * 7919 % 1000003);
    output += (i == 177777 ? "X" : value) + (i % 3 == 0 ? "\r\n" : "\n");
    answer += value + (i % 2 == 0 ? "\t" : "\n");
  }
  const std::string expected = std::to_string(177777L * 7919 % 1000003);
  // The answer's lines: one for every odd value before it.
  RunTable({{"one wrong",
             {},
             output,
             answer,
             43,
             kWA + "Line 177777 (in the answer 88889): X instead of " + expected}});
  const std::string zeros(3 << 20, '0');
  RunTable(
      {{"a long real within the tolerance", kTolerance, "0." + zeros + "1", "0." + zeros, 42, "OK"},
       {"a long real beyond it", kTolerance, "1." + zeros + "1 2", "1." + zeros + " 3", 43,
        kWA + "Line 1: 2 instead of 3, error 0.333333"},
       {"a long run of spaces", kSpace, std::string(1 << 20, ' ') + "\n",
        std::string(1 << 20, ' ') + " \n", 43,
        kWA + "Line 1: whitespace \"..." + std::string(64, ' ') + "\\n\" instead of \"..." +
            std::string(65, ' ') + "\\n\""}});
}

// The native form takes no flags: the format's defaults, in the native result file.
TEST(DefaultValidatorProgramTest, NativeForm) {
  const struct {
    const char* name;
    std::string output;
    std::string answer;
    int number;
    std::string comment;
  } cases[] = {
      {"case and whitespace ignored", "A\vB", "a b\n", 0, ""},
      {"a wrong token", "a\nc", "a b", 1, "Строка 2 (в ответе 1): c вместо b"},
      {"more output", "a b", "a", 1, "Лишняя информация в выходном файле, строка 1: b"},
      {"byte 26 ends the data",
       "a\x1a"
       "b",
       "a\x1a"
       "c",
       0, ""},
      {"after tokens the same so far", "a b\x1ax y", "a b\x1ax z", 0, ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const CheckerRun run = RunChecker(Checker("checklib-default"), dir, {c.output, c.answer}, true);
    EXPECT_EQ(run.run.exitStatus, 0) << c.name << "\n" << run.run.err;
    EXPECT_EQ(run.resultFile,
              ResultFile(c.number, c.number == 0 ? "ok" : "WA Неверный ответ", Cp866(c.comment)))
        << c.name;
  }
}

}  // namespace
