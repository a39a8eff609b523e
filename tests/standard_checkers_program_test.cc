// The standard checkers through the real programs: a table of cases for each, in file mode
// (the result file byte for byte), their validator forms, and long tokens and lines across the
// readers' buffer boundaries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "checker_run.h"
#include "cp866.h"
#include "registry.h"

namespace {

using namespace testing_support;

// The name is joined on without a separator, so the directory macro has to end with one.
std::string Checker(const std::string& name) {
  return std::string(STANDARD_CHECKER_DIR) + name + STANDARD_CHECKER_SUFFIX;
}

const std::string kWA = "WA Неверный ответ";
const std::string kPE = "PE Неверный формат вывода";
// The comment for output left over after the whole answer was matched; in the tables below it goes
// with result number 2.
const std::string kExtra = "Лишняя информация в выходном файле";

struct Case {
  const char* name;
  std::string output;
  std::string answer;
  int number;  // 0, 1, 2, or 5 for a check failure (no result file; the comment on the console)
  std::string comment;  // UTF-8; test-file bytes outside ASCII do not occur in these tables
};

// Number 5 does not get this far: RunTable deals with it first, as a check failure writes no
// result file. What is neither 0 nor 1 is therefore a presentation error.
std::string Description(int number) { return number == 0 ? "ok" : number == 1 ? kWA : kPE; }

// Runs the program once for each case, in a directory of its own, so a result file left by one
// case cannot be taken for that of the next.
void RunTable(const std::string& checker, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    TempDir dir;
    const CheckerRun run = RunChecker(Checker(checker), dir, {c.output, c.answer}, true);
    const std::string where = checker + ": " + c.name;
    if (c.number == 5) {
      // The answer's name is added to a jury file's fault.
      EXPECT_EQ(run.run.exitStatus, 5) << where;
      EXPECT_FALSE(run.resultFileExists) << where;
      EXPECT_EQ(run.run.err, StreamScreen("ОШИБКА", c.comment + " (" + (dir / "answer.txt") + ")"))
          << where;
      continue;
    }
    // In this mode the exit status tells only that the check was carried out: it is 0 for a wrong
    // answer too, and the verdict is in the result file. The program's error output is added to
    // the message to explain an unexpected status.
    EXPECT_EQ(run.run.exitStatus, 0) << where << "\n" << run.run.err;
    // The table holds its comments in UTF-8, while the file is compared as bytes, so the comment
    // is recoded to code page 866 first.
    EXPECT_EQ(run.resultFile, ResultFile(c.number, Description(c.number), Cp866(c.comment)))
        << where;
  }
}

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

TEST(StandardCheckersProgramTest, Tokens) {
  // What fits of each long token when both are quoted. "Слово 1: " takes 9 characters, " вместо "
  // 8, and each token 116 and three dots: 9 + 119 + 8 + 119 = 255, the whole length of a comment.
  const std::string a116(116, 'a');
  // The first token that differs decides. If one side runs out first, a short output is a wrong
  // answer (1) naming the token it lacks, while surplus output is a presentation error (2). Byte
  // 26 ends either file, so what follows it counts neither as a token nor as surplus.
  RunTable("checklib-tokens",
           {
               {"any blanks between and around", " a  b\n\tc\r\n\r\n", "a b c", 0, ""},
               {"both empty", "", "", 0, ""},
               {"case matters", "A", "a", 1, "Слово 1: A вместо a"},
               {"a wrong token", "a b d", "a b c", 1, "Слово 3: d вместо c"},
               {"equal so far, then different", "hello world", "hello worle", 1,
                "Слово 2: world вместо worle"},
               {"a token that goes on", "abc", "abcd", 1, "Слово 1: abc вместо abcd"},
               {"a token that stops early", "abcd ef", "abc ef", 1, "Слово 1: abcd вместо abc"},
               {"vertical tab and form feed are token bytes", "a\vb\fc", "a b c", 1,
                "Слово 1: a\vb\fc вместо a"},
               {"byte 26 ends the output", "a b\x1a junk", "a b", 0, ""},
               {"byte 26 ends the answer", "a b", "a b\x1a c", 0, ""},
               {"the output ends early", "a b", "a b c", 1,
                "Выходной файл короче ответа: нет слова 3, ожидалось c"},
               {"an empty output", "\r\n", "x", 1,
                "Выходной файл короче ответа: нет слова 1, ожидалось x"},
               {"more output", "a b c d", "a b c", 2, kExtra},
               {"long tokens are cut to fit", std::string(300, 'a') + "b",
                std::string(300, 'a') + "c", 1, "Слово 1: " + a116 + "... вместо " + a116 + "..."},
           });
}

TEST(StandardCheckersProgramTest, Lines) {
  RunTable(
      "checklib-lines",
      {
          {"trailing spaces and tabs, CR LF, CR and LF", "a b \t\r\nc\rd\n", "a b\nc\nd", 0, ""},
          {"leading spaces count", " a", "a", 1, "Строка 1:  a вместо a"},
          {"inner spaces count", "a  b", "a b", 1, "Строка 1: a  b вместо a b"},
          {"a tab is not a space", "a\tb", "a b", 1, "Строка 1: a\tb вместо a b"},
          {"empty lines at the end of the output", "a\n\n \t\n", "a", 0, ""},
          {"empty lines at the end of the answer", "a", "a\n\n\t\n", 0, ""},
          {"an empty line in the middle counts", "a\nb", "a\n\nb", 1, "Строка 2: b вместо "},
          {"CR LF against a lone CR", "a\r\nb", "a\rb", 0, ""},
          {"the output ends early", "a\n", "a\n\n\nb\n", 1,
           "Выходной файл короче ответа: нет строки 4, ожидалось b"},
          {"the missing line keeps its leading spaces", "a", "a\n\n  b", 1,
           "Выходной файл короче ответа: нет строки 3, ожидалось   b"},
          {"more output", "a\nb", "a", 2, kExtra},
          {"byte 26 ends the output", "a\n\x1a\nb", "a", 0, ""},
          {"both empty", "", "\n", 0, ""},
      });
}

TEST(StandardCheckersProgramTest, Integers) {
  // Forty digits, far more than 64 bits can hold, so the rows built on it fail if the numbers are
  // squeezed into machine integers.
  const std::string big = "1234567890123456789012345678901234567890";
  // Numbers are equal when their digits agree without leading zeros, and the sign of a zero is
  // ignored: "007" is 7 and "-0" is 0. The form is strict, though: a plus sign, a point or an
  // exponent makes a token malformed even if its value would be right, which gives 2 in the output
  // and 5 in the answer.
  RunTable(
      "checklib-integers",
      {
          {"leading zeros and minus zero", "007 -0 0 -007", "7 0 -0 -7", 0, ""},
          {"of any length", "000" + big, big, 0, ""},
          {"a long one that differs", big + "1", big + "2", 1,
           "Число 1: " + big + "1 вместо " + big + "2"},
          {"the sign", "5", "-5", 1, "Число 1: 5 вместо -5"},
          {"a wrong value", "1 2 4", "1 2 3", 1, "Число 3: 4 вместо 3"},
          {"a plus sign", "+5", "5", 2, "Число 1: ожидалось целое число, получено +5"},
          {"an exponent", "1e5", "100000", 2, "Число 1: ожидалось целое число, получено 1e5"},
          {"a lone minus", "1 -", "1 2", 2, "Число 2: ожидалось целое число, получено -"},
          {"a fraction", "1.0", "1", 2, "Число 1: ожидалось целое число, получено 1.0"},
          {"letters", "abc", "1", 2, "Число 1: ожидалось целое число, получено abc"},
          {"a malformed answer", "1 2", "1 x", 5, "Число 2: ожидалось целое число, получено x"},
          {"the output ends early", "1", "1 2", 1,
           "Выходной файл короче ответа: нет числа 2, ожидалось 2"},
          {"more output", "1 2", "1", 2, kExtra},
      });
}

TEST(StandardCheckersProgramTest, Reals) {
  // An answer token that is not a number, such as NONE, is a word the output must repeat exactly,
  // case included. "1e400" in the answer does not count as such a word: it has the form of a
  // number but no double can hold it, so it is a check failure. A value too small for a double, by
  // contrast, is simply zero.
  RunTable(
      "checklib-reals6",
      {
          {"an error of exactly the tolerance", "0.500001", "0.5", 0, ""},
          {"beyond it", "0.5000011", "0.5", 1,
           "Число 1: 0.5000011 вместо 0.5, погрешность 1.1e-06"},
          {"a relative error", "1000000.5", "1000000", 0, ""},
          {"the number formats", ".5 5. +1 -1e-3 1E+2 -0", "0.5 5 1 -0.001 100 0", 0, ""},
          {"too small for a double is zero", "1e-400", "0", 0, ""},
          {"many digits", "1.00000000000000000000000000001", "1", 0, ""},
          {"nan", "nan", "0.5", 2, "Число 1: ожидалось вещественное число, получено nan"},
          {"inf", "inf", "1", 2, "Число 1: ожидалось вещественное число, получено inf"},
          {"hexadecimal", "0x1p3", "8", 2, "Число 1: ожидалось вещественное число, получено 0x1p3"},
          {"beyond the range", "1e400", "1", 2,
           "Число 1: ожидалось вещественное число, получено 1e400"},
          {"an exponent without digits", "1e", "1", 2,
           "Число 1: ожидалось вещественное число, получено 1e"},
          {"a lone point", ".", "0", 2, "Число 1: ожидалось вещественное число, получено ."},
          {"a word in the answer is matched exactly", "NONE 1", "NONE 1.0000001", 0, ""},
          {"and case matters there", "none", "NONE", 1, "Число 1: none вместо NONE"},
          {"an answer beyond the range", "1", "1e400", 5,
           "Число 1: ожидалось вещественное число, получено 1e400"},
          {"the output ends early", "1", "1 2", 1,
           "Выходной файл короче ответа: нет числа 2, ожидалось 2"},
          {"more output", "1 2", "1", 2, kExtra},
      });
  // One pair of numbers, 1e-5 apart, against the three tolerances: it is accepted by the widest
  // and refused by the other two, so a program built with the wrong tolerance shows up here.
  const struct {
    const char* checker;
    int number;
  } tolerances[] = {{"checklib-reals4", 0}, {"checklib-reals6", 1}, {"checklib-reals9", 1}};
  for (const auto& t : tolerances) {
    RunTable(t.checker, {{"1e-5 off", "1.00001", "1", t.number,
                          t.number == 0 ? "" : "Число 1: 1.00001 вместо 1, погрешность 1e-05"}});
  }
  // However long a token, an exponent that makes up for its digits gives its value.
  const std::string zeros(10000000, '0');
  // The first token is 10 to the power -10000001 times 10 to the power 10000005, that is 10000;
  // the last is 10 to the power 10000000 - 10000005, that is 0.00001. Cutting the digits or
  // limiting the exponent before combining them would give zero or an overflow. The comment keeps
  // 200 characters of the long token, "0." and 198 zeros, before the dots.
  RunTable("checklib-reals6",
           {{"digits and exponent compensate", "0." + zeros + "1e10000005", "10000", 0, ""},
            {"and are not zero", "0." + zeros + "1e10000005", "0", 1,
             "Число 1: 0." + std::string(198, '0') + "... вместо 0, погрешность 10000"},
            {"the other way", "1" + zeros + "e-10000005", "0.00001", 0, ""}});
  // In doubles 1.000000001 - 1 comes out slightly above 1e-9, so a plain comparison with the
  // tolerance would refuse the first row. The second row shows that the allowance for rounding
  // stays small.
  RunTable("checklib-reals9", {{"1e-9 off", "1.000000001", "1", 0, ""},
                               {"2e-9 off", "1.000000002", "1", 1,
                                "Число 1: 1.000000002 вместо 1, погрешность 2e-09"}});
}

TEST(StandardCheckersProgramTest, YesNo) {
  // Case is ignored in the comparison. A token that is neither word is a presentation error (2),
  // but an empty output is a wrong answer (1), like a short output in the other checkers. The
  // answer has to be one of the two words as well, else the check fails with 5.
  RunTable(
      "checklib-yes-no",
      {
          {"any case", "yes\n", "YES", 0, ""},
          {"either side", "No", "nO", 0, ""},
          {"the other answer", "NO", "YES", 1, "NO вместо YES"},
          {"neither", "maybe", "YES", 2, "Ожидалось YES или NO, получено maybe"},
          {"almost", "YESS", "YES", 2, "Ожидалось YES или NO, получено YESS"},
          {"an empty output", "", "NO", 1,
           "Выходной файл короче ответа: нет слова 1, ожидалось NO"},
          {"more output", "YES NO", "YES", 2, kExtra},
          {"an answer that is neither", "YES", "maybe", 5, "Ожидалось YES или NO, получено maybe"},
      });
}

// Many tokens and lines, with the two files' buffers out of step, and one difference far in:
// the ordinal is counted across every buffer.
TEST(StandardCheckersProgramTest, OrdinalsAcrossBuffers) {
  std::string tokens;
  std::string spaced;
  std::string lines;
  std::string crlfLines;
  for (int i = 1; i <= 200000; ++i) {
    // The product stays below 1.6 thousand million and so fits an int. As 1000003 is prime and
    // larger than the number of rounds, no value occurs twice, and a search for one finds exactly
    // the token meant.
    const std::string value = std::to_string(i * 7919 % 1000003);
    tokens += value + " ";
    // The separator comes before the value here and is sometimes two bytes long, so equal tokens
    // lie at different offsets in the two files.
    spaced += (i % 3 == 0 ? "\t\t" : "\n") + value;
    lines += "line " + value + "\n";
    // Each fifth line also gets a trailing space, which the comparison of lines has to ignore.
    crlfLines += "line " + value + (i % 5 == 0 ? " \r\n" : "\r\n");
  }
  const std::string wrongToken = "x";
  // Takes the text by value, so the original stays usable for the other side. A `from` that does
  // not occur makes replace throw, so a case cannot run unchanged unnoticed.
  const auto changed = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  // Token 177777 is 811842. The spaces on both sides keep the search from matching these digits
  // inside a longer number, and are cut off again where the value is quoted.
  const std::string at = " " + std::to_string(177777 * 7919 % 1000003) + " ";
  const std::string lineAt = "line " + std::to_string(177777 * 7919 % 1000003) + "\n";
  RunTable("checklib-tokens", {{"equal", spaced, tokens, 0, ""},
                               {"one wrong", changed(tokens, at, " x "), spaced, 1,
                                "Слово 177777: x вместо " + at.substr(1, at.size() - 2)}});
  // The zeros go in front of the first number, which becomes 0007919 and must still equal 7919.
  // The changed token is "-1" and not "x", as a malformed number would be a presentation error
  // instead of a wrong value.
  RunTable("checklib-integers", {{"equal", "\n000" + spaced.substr(1), tokens, 0, ""},
                                 {"one wrong", changed(tokens, at, " -1 "), spaced, 1,
                                  "Число 177777: -1 вместо " + at.substr(1, at.size() - 2)}});
  // The search text ends with the CR straight after the value. That works because 177777 is not
  // divisible by 5, so this line has no trailing space.
  RunTable("checklib-lines",
           {{"equal", crlfLines, lines, 0, ""},
            {"one wrong",
             changed(crlfLines, "\n" + lineAt.substr(0, lineAt.size() - 1) + "\r", "\nline x\r"),
             lines, 1, "Строка 177777: line x вместо " + lineAt.substr(0, lineAt.size() - 1)}});
}

// Tokens and lines far longer than the readers' buffers: compared without being held.
TEST(StandardCheckersProgramTest, LongTokensAndLines) {
  // 3 MiB of one letter, so the tokens agree for a long way and just the last byte or the length
  // can tell them apart.
  const std::string longToken(3 << 20, 'z');
  const std::string a116(116, 'z');
  // In the two unequal rows both quoted parts are the same, since the difference lies far beyond
  // the cut. The verdict must come from the whole tokens and not from the quoted beginnings.
  RunTable("checklib-tokens", {{"equal", longToken + " 1", " " + longToken + "\n1", 0, ""},
                               {"different at the very end", longToken + "a", longToken + "b", 1,
                                "Слово 1: " + a116 + "... вместо " + a116 + "..."},
                               {"one longer", longToken + "z", longToken, 1,
                                "Слово 1: " + a116 + "... вместо " + a116 + "..."}});
  // Ends with a space of its own, so the first row below also has a trailing blank on the answer's
  // side, and more of them on the output's.
  const std::string longLine = Repeat("ab ", 1 << 20);
  // "Строка 1: " is one character longer than the prefix for tokens, so the output's line gets 115
  // characters (38 times 3, and one) and the answer's 116: 10 + 118 + 8 + 119 = 255.
  RunTable("checklib-lines",
           {{"equal but for trailing blanks", longLine + "\t\t\r\nx", longLine + "\nx", 0, ""},
            {"different at the end", longLine + "c\n", longLine + "d\n", 1,
             "Строка 1: " + Repeat("ab ", 38) + "a... вместо " + Repeat("ab ", 38) + "ab..."}});
  // Whether a line is empty is decided from all of it, not from what a comment keeps: the
  // same verdict with the shared blanks shorter or longer than that.
  const std::string spacesDiffer =
      "Строка 1: " + std::string(115, ' ') + "... вместо " + std::string(116, ' ') + "...";
  // Just one line is quoted here, so it gets all the room that is left. The length is taken after
  // recoding, where a Cyrillic letter is one byte and not two as in UTF-8: 255 - 53 - 3 leaves 199
  // blanks.
  const std::string shorterLead = "Выходной файл короче ответа: нет строки 1, ожидалось ";
  const std::string shorter =
      shorterLead + std::string(255 - Cp866(shorterLead).size() - 3, ' ') + "...";
  const std::string b199(199, ' ');
  const std::string b200(200, ' ');
  const std::string b300(300, ' ');
  // A line of 199 blanks and "1" has exactly 200 characters; with 200 or 300 blanks the digit lies
  // beyond the first 200, which are then all blank. The verdict must not change there. In the last
  // two rows one line really is blank, so it counts as absent: the other side's text is surplus
  // output (2) or a missing line (1).
  const std::vector<Case> blankStarts = {
      {"199 blanks, the output's line goes on", b199 + "12\n", b199 + "1\n", 1, spacesDiffer},
      {"199 blanks, the answer's line goes on", b199 + "1\n", b199 + "12\n", 1, spacesDiffer},
      {"200 blanks, the output's line goes on", b200 + "12\n", b200 + "1\n", 1, spacesDiffer},
      {"200 blanks, the answer's line goes on", b200 + "1\n", b200 + "12\n", 1, spacesDiffer},
      {"300 blanks, the output's line goes on", b300 + "12\n", b300 + "1\n", 1, spacesDiffer},
      {"300 blanks, the answer's line goes on", b300 + "1\n", b300 + "12\n", 1, spacesDiffer},
      {"blanks alone in the answer", b300 + "x\n", b300 + "\n", 2, kExtra},
      {"blanks alone in the output", b300 + "\n", b300 + "x\n", 1, shorter},
  };
  RunTable("checklib-lines", blankStarts);
  // The zeros after the minus sign are dropped before the comparison, leaving the same 1048576
  // nines on both sides.
  RunTable("checklib-integers", {{"a million digits", "-000" + std::string(1 << 20, '9'),
                                  "-" + std::string(1 << 20, '9'), 0, ""}});
}

// Every checker of checkers.def under the output-validator protocol: 42, 43 and the judge
// message.
TEST(StandardCheckersProgramTest, ValidatorForms) {
  // Each row is run twice, with the good and with the bad output. Messages are in English under
  // this protocol, and most of them give the place of the faulty token, with columns counted from
  // 1: in the last row "→d" follows three characters and a space, hence column 5. Byte 26 is shown
  // as an arrow.
  const struct {
    const char* checker;
    std::string good;
    std::string bad;
    std::string answer;
    std::string message;  // of the bad output
  } cases[] = {
      {"first_line", "7 7\n", "8", "77", "WA Wrong answer 8 instead of 77 (line 1, column 1)"},
      {"checklib-tokens", "a  b", "a c", "a b",
       "WA Wrong answer Token 2: c instead of b (line 1, column 3)"},
      {"checklib-lines", "a \n", "b", "a",
       "WA Wrong answer Line 1: b instead of a (line 1, column 1)"},
      {"checklib-integers", "07", "x", "7",
       "PE Presentation error Number 1: expected an integer, got x (line 1, column 1)"},
      {"checklib-reals4", "1.00001", "1.1", "1",
       "WA Wrong answer Number 1: 1.1 instead of 1, error 0.1 (line 1, column 1)"},
      {"checklib-reals6", "1.000001", "1 2", "1",
       "PE Presentation error Extra output after the answer (line 1, column 3)"},
      {"checklib-reals9", "1", "", "1",
       "WA Wrong answer The output is shorter than the answer: no number 1, expected 1 (line "
       "1, column 1)"},
      {"checklib-yes-no", "yes", "no", "YES",
       "WA Wrong answer no instead of YES (line 1, column 1)"},
      {"checklib-default", "A\v b", "a c", "a b", "WA Wrong answer Line 1: c instead of b"},
      // Byte 26 is a byte like any other under this protocol.
      {"checklib-tokens", "3",
       "3\x1a"
       "4",
       "3", "WA Wrong answer Token 1: 3→4 instead of 3 (line 1, column 1)"},
      {"checklib-integers", "3 4",
       "3\x1a"
       "4",
       "3 4", "PE Presentation error Number 1: expected an integer, got 3→4 (line 1, column 1)"},
      // Former bug: a byte 26 that both sides share stopped the comparison in bulk, and the
      // tokens that held it were taken for different ones.
      {"checklib-tokens",
       "a\x1a"
       "b \x1a\nc",
       "a\x1a"
       "b \x1a"
       "d c",
       "a\x1a"
       "b\n\x1a c",
       "WA Wrong answer Token 2: →d instead of → (line 1, column 5)"},
  };
  // A checker added to checkers.def without a row in the table above fails here, so none goes
  // untested under this protocol.
  for (const std::string& checker : RegisteredCheckers()) {
    bool covered = false;
    for (const auto& c : cases) covered = covered || checker == c.checker;
    EXPECT_TRUE(covered) << checker << " has no row here";
  }
  for (const auto& c : cases) {
    const std::string program = ProgramOf(c.checker, checklib::Protocol::OutputValidator);
    // Asserted, not just expected: without a program name there is nothing to run for the rows
    // that follow.
    ASSERT_NE(program, "") << c.checker << " is not in checkers.def";
    for (const bool good : {true, false}) {
      TempDir dir;
      // Made before the program starts, since the judge message is read from this directory
      // afterwards.
      std::filesystem::create_directories(FsPath(dir / "feedback"));
      RunOptions options;
      // The contestant's output arrives on the standard input; the arguments name the input, the
      // answer and the feedback directory, in that order. The input stays empty.
      options.stdinPipe = good ? c.good : c.bad;
      const RunResult run = RunProgram(
          Checker(program),
          {dir.Write("input.txt", ""), dir.Write("answer.txt", c.answer), dir / "feedback"},
          options);
      // Wrong answers and presentation errors share the status 43; just the message tells them
      // apart.
      EXPECT_EQ(run.exitStatus, good ? 42 : 43) << c.checker << " " << good;
      std::string message;
      EXPECT_TRUE(ReadFile(dir / "feedback/judgemessage.txt", &message)) << c.checker;
      EXPECT_EQ(message, (good ? std::string("OK") : c.message) + "\n") << c.checker;
      // The verdict goes to the exit status and the judge message, so the standard output has to
      // stay empty.
      EXPECT_EQ(run.out, "") << c.checker;
    }
  }
}

}  // namespace
