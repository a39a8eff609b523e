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

// The three parts are joined as they stand, with no separator added, so the directory macro has to
// end in one.
std::string Checker(const std::string& name) {
  return std::string(STANDARD_CHECKER_DIR) + name + STANDARD_CHECKER_SUFFIX;
}

// One run of the program and what it must leave behind. The flags go on the command line, the
// output to standard input and the answer into a file.
struct Case {
  const char* name;
  std::vector<std::string> flags;
  std::string output;
  std::string answer;
  // 42 goes with an accepted output, 43 with a wrong one, and 5 with flags the program refuses.
  int exitStatus;       // 42, 43 or 5
  std::string message;  // the judge message without its LF
};

// Ends in a space because the detail of the mismatch is appended directly to it.
const std::string kWA = "WA Неверный ответ ";

// Each row runs in its own temporary folder, so no row can read a judge message left by another.
// The checks are EXPECT and print the row's name: one bad row is reported and the rest still run.
void RunTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    TempDir dir;
    std::filesystem::create_directories(FsPath(dir / "feedback"));
    // The order is positional: input, answer, feedback folder, then the flags. The input is empty
    // in every row, so the verdicts rest on the output, the answer and the flags.
    std::vector<std::string> args = {dir.Write("input.txt", ""), dir.Write("answer.txt", c.answer),
                                     dir / "feedback"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    RunOptions options;
    options.stdinPipe = c.output;
    const RunResult run = RunProgram(Checker("checklib-default-validator"), args, options);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.name << "\n" << run.err;
    std::string message;
    // The message file is required for accepted outputs too; for them it holds "ok" and an LF.
    EXPECT_TRUE(ReadFile(dir / "feedback/judgemessage.txt", &message)) << c.name;
    EXPECT_EQ(message, c.message + "\n") << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

const std::vector<std::string> kCase = {"case_sensitive"};
const std::vector<std::string> kSpace = {"space_change_sensitive"};
// The flag and its value are two separate arguments, not one joined by an equals sign.
const std::vector<std::string> kTolerance = {"float_tolerance", "1e-6"};

TEST(DefaultValidatorProgramTest, Tokens) {
  RunTable({
      {"any whitespace between and around", {}, "\v a\t\fb\r\n\r\n", "a b\n", 42, "ok"},
      {"both empty", {}, "", "", 42, "ok"},
      {"ASCII case is ignored", {}, "HeLLo", "hello", 42, "ok"},
      {"but not beyond ASCII",
       {},
       "\xc3\x89",
       "\xc3\xa9",
       43,
       kWA + "Строка 1: " + ScreenGlyphUtf8(0xc3) + ScreenGlyphUtf8(0x89) + " вместо " +
           ScreenGlyphUtf8(0xc3) + ScreenGlyphUtf8(0xa9)},
      {"case_sensitive", kCase, "Hello", "hello", 43, kWA + "Строка 1: Hello вместо hello"},
      {"a wrong token, its line in both files",
       {},
       "a\nb\nd",
       "a b\nc",
       43,
       kWA + "Строка 3 (в ответе 2): d вместо c"},
      {"CR LF, CR and LF each end a line",
       {},
       "a\r\nb\rc\nx",
       "a b c y",
       43,
       kWA + "Строка 4 (в ответе 1): x вместо y"},
      {"a token that goes on", {}, "abc", "abcd", 43, kWA + "Строка 1: abc вместо abcd"},
      {"byte 26 is a token byte",
       {},
       "3\x1a"
       "4",
       "3\x1a"
       "5",
       43,
       kWA + "Строка 1: 3" + ScreenGlyphUtf8(26) + "4 вместо 3" + ScreenGlyphUtf8(26) + "5"},
      {"NUL is a token byte",
       {},
       std::string("a\0b", 3),
       std::string("a\0c", 3),
       43,
       kWA + "Строка 1: a" + ScreenGlyphUtf8(0) + "b вместо a" + ScreenGlyphUtf8(0) + "c"},
      {"numbers are tokens without a tolerance",
       {},
       "1.0",
       "1",
       43,
       kWA + "Строка 1: 1.0 вместо 1"},
      {"the output ends early",
       {},
       "a\n",
       "a\n\nb",
       43,
       kWA + "Выходной файл короче ответа: нет слова строки 3 ответа, ожидалось b"},
      {"more output",
       {},
       "a\n  b",
       "a",
       43,
       kWA + "Лишняя информация в выходном файле, строка 2: b"},
      {"long tokens are cut to fit",
       {},
       std::string(300, 'a') + "b",
       std::string(300, 'a') + "c",
       43,
       kWA + "Строка 1: " + std::string(115, 'a') + "... вместо " + std::string(116, 'a') + "..."},
  });
}

TEST(DefaultValidatorProgramTest, Whitespace) {
  RunTable({
      {"the same whitespace", kSpace, " a\t b\r\n", " a\t b\r\n", 42, "ok"},
      {"more spaces", kSpace, "a  b", "a b", 43,
       kWA + "Строка 1: пробельные символы \"  \" вместо \" \""},
      {"a missing line end at the end", kSpace, "a", "a\n", 43,
       kWA + "Строка 1: пробельные символы \"\" вместо \"\\n\""},
      {"an extra line end at the end", kSpace, "a\n\n", "a\n", 43,
       kWA + "Строка 2: пробельные символы \"\\n\\n\" вместо \"\\n\""},
      {"leading whitespace", kSpace, "a", " a", 43,
       kWA + "Строка 1: пробельные символы \"\" вместо \" \""},
      {"CR LF against LF", kSpace, "a\r\nb", "a\nb", 43,
       kWA + "Строка 1: пробельные символы \"\\r\\n\" вместо \"\\n\""},
      {"a tab, a vertical tab, a form feed", kSpace, "a\t\v\fb", "a\t\v b", 43,
       kWA + "Строка 1: пробельные символы \"\\t\\v\\f\" вместо \"\\t\\v \""},
      {"case still ignored", kSpace, "A b", "a b", 42, "ok"},
      {"and the tokens still compared", kSpace, "a c", "a b", 43, kWA + "Строка 1: c вместо b"},
  });
}

// The answer's token decides the comparison: if it is a decimal number that fits a double, the
// output must be one too, otherwise the two compare as text. The bound is inclusive, and meeting
// either given tolerance is enough: 1000.9 against 1000 passes by its relative error 0.0009, 1e-10
// against 0 by its absolute one. The error printed is the smaller of the two, even when only an
// absolute tolerance was given: 0.6 on 1000 prints 0.0006. The relative error divides by the
// answer, so 100 against 101 prints 1/101 = 0.00990099, not 0.01.
TEST(DefaultValidatorProgramTest, Tolerances) {
  RunTable({
      {"an error of exactly the tolerance", kTolerance, "0.500001", "0.5", 42, "ok"},
      {"beyond it", kTolerance, "0.5000011", "0.5", 43,
       kWA + "Строка 1: 0.5000011 вместо 0.5, погрешность 1.1e-06"},
      {"any decimal form", kTolerance, "2.5e-3 +.5 5. 1E2", "0.0025 0.5 5 100", 42, "ok"},
      {"relative to the answer", {"float_relative_tolerance", "0.01"}, "101", "100", 42, "ok"},
      {"not relative to the output",
       {"float_relative_tolerance", "0.0099"},
       "100",
       "101",
       43,
       kWA + "Строка 1: 100 вместо 101, погрешность 0.00990099"},
      {"absolute alone", {"float_absolute_tolerance", "0.5"}, "100.5 -0.4", "100 0", 42, "ok"},
      {"absolute alone is not relative",
       {"float_absolute_tolerance", "0.5"},
       "1000.6",
       "1000",
       43,
       kWA + "Строка 1: 1000.6 вместо 1000, погрешность 0.0006"},
      {"either tolerance accepts",
       {"float_absolute_tolerance", "1e-9", "float_relative_tolerance", "1e-3"},
       "1000.9 1e-10",
       "1000 0",
       42,
       "ok"},
      {"a later flag wins",
       {"float_tolerance", "1", "float_tolerance", "0.1"},
       "1.5",
       "1",
       43,
       kWA + "Строка 1: 1.5 вместо 1, погрешность 0.5"},
      {"a word where the answer has a number", kTolerance, "one", "1", 43,
       kWA + "Строка 1: ожидалось вещественное число, получено one"},
      {"a word in the answer is a token", kTolerance, "NONE", "none", 42, "ok"},
      {"hexadecimal is not a number", kTolerance, "0x10", "16", 43,
       kWA + "Строка 1: ожидалось вещественное число, получено 0x10"},
      {"an answer beyond a double is a token", kTolerance, "1e401", "1e400", 43,
       kWA + "Строка 1: 1e401 вместо 1e400"},
      {"and equal to itself", kTolerance, "1E400", "1e400", 42, "ok"},
      {"many digits", kTolerance, "1." + std::string(1000, '0') + "1", "1", 42, "ok"},
  });
}

// Output and answer are equal in every row, so the failure can come from the flags alone. A
// missing value is reported as an empty one, which is why that message ends in a space.
TEST(DefaultValidatorProgramTest, Flags) {
  const std::string failure = "ОШИБКА ";
  RunTable({
      {"an unknown flag",
       {"ignore_case"},
       "a",
       "a",
       5,
       failure + "Неизвестный флаг проверки ignore_case"},
      {"a tolerance without its value",
       {"float_tolerance"},
       "1",
       "1",
       5,
       failure + "Неверная погрешность: float_tolerance "},
      {"a tolerance that is no number",
       {"float_relative_tolerance", "small"},
       "1",
       "1",
       5,
       failure + "Неверная погрешность: float_relative_tolerance small"},
      {"a negative tolerance",
       {"float_absolute_tolerance", "-1"},
       "1",
       "1",
       5,
       failure + "Неверная погрешность: float_absolute_tolerance -1"},
  });
}

// Many lines with the two files' buffers out of step and one difference far in; a token
// longer than the buffers whose value decides.
TEST(DefaultValidatorProgramTest, AcrossBuffers) {
  std::string output;
  std::string answer;
  for (int i = 1; i <= 200000; ++i) {
    // The largest product, 200000 * 7919 = 1583800000, still fits a 32-bit int. Neighbouring
    // values differ, so a token lost or read twice at a buffer's edge would show up as a mismatch
    // before the planted one.
    const std::string value = std::to_string(i * 7919 % 1000003);
    output += (i == 177777 ? "X" : value) + (i % 3 == 0 ? "\r\n" : "\n");
    answer += value + (i % 2 == 0 ? "\t" : "\n");
  }
  // Repeats the loop's formula for the replaced value: 1407816063 modulo 1000003 is 811842.
  const std::string expected = std::to_string(177777L * 7919 % 1000003);
  // The answer's lines: one for every odd value before it.
  RunTable({{"one wrong",
             {},
             output,
             answer,
             43,
             kWA + "Строка 177777 (в ответе 88889): X вместо " + expected}});
  // Three mebibytes of zeros. In the first row the tokens differ in their last digit, so only
  // their values can make them equal. In the second the long numbers pass and the error comes from
  // the next pair, 2 against 3, which shows that reading resumes at the right place. The runs of
  // spaces first differ after 1 << 20 characters, and the excerpts begin 64 characters before that
  // point: 64 spaces and the line end against 65 and the line end.
  const std::string zeros(3 << 20, '0');
  RunTable(
      {{"a long real within the tolerance", kTolerance, "0." + zeros + "1", "0." + zeros, 42, "ok"},
       {"a long real beyond it", kTolerance, "1." + zeros + "1 2", "1." + zeros + " 3", 43,
        kWA + "Строка 1: 2 вместо 3, погрешность 0.333333"},
       {"a long run of spaces", kSpace, std::string(1 << 20, ' ') + "\n",
        std::string(1 << 20, ' ') + " \n", 43,
        kWA + "Строка 1: пробельные символы \"..." + std::string(64, ' ') + "\\n\" вместо \"..." +
            std::string(65, ' ') + "\\n\""}});
}

// The native form takes no flags: the format's defaults, in the native result file.
TEST(DefaultValidatorProgramTest, NativeForm) {
  // Unlike in the flagged program above, byte 26 stops the reading here, so "a\x1a" followed by b
  // or by c leaves just the token a on both sides.
  const struct {
    const char* name;
    std::string output;
    std::string answer;
    int number;
    // Kept in UTF-8 here and converted to code page 866 for the comparison.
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
    // The exit status is 0 for wrong answers too; the verdict is told by the result file.
    EXPECT_EQ(run.run.exitStatus, 0) << c.name << "\n" << run.run.err;
    // The description is chosen between two texts, so a row with a number other than 0 or 1 would
    // need one of its own.
    EXPECT_EQ(run.resultFile,
              ResultFile(c.number, c.number == 0 ? "ok" : "WA Неверный ответ", Cp866(c.comment)))
        << c.name;
  }
}

}  // namespace
