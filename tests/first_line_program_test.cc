// The first-line checker's verdicts, through the real program in file mode.
#include <gtest/gtest.h>

#include <string>

#include "checker_run.h"
#include "cp866.h"

namespace {

using namespace testing_support;

const std::string kPE = "PE Неверный формат вывода";
const std::string kWA = "WA Неверный ответ";

// The number and the description must agree: 0 goes with ok, 1 with kWA and 2 with kPE, so a
// change of verdict in a row means changing both.
struct FirstLineCase {
  const char* name;
  std::string output;
  std::string answer;
  int number;
  std::string description;  // UTF-8
  std::string comment;      // bytes of the comment
};

// The length is passed because a string built from a bare literal would stop at its first zero
// byte, and one case has a zero in the middle. It is counted by hand: "12\x1a" and "junk" make 3 +
// 4 = 7. The literals are split after \x1a because a hex escape takes in every hex digit that
// follows it, so "\x1a34" would not give the digits 3 and 4.
std::string Bytes(const char* data, size_t size) { return std::string(data, size); }

TEST(FirstLineProgramTest, Verdicts) {
  const std::string extra = Cp866("Лишняя информация в выходном файле");
  // The spaces are part of the text, so an empty output gives a comment that starts with a space.
  // In CP866 the text is 8 bytes, which decides where the 255-byte cut falls: 200 x, these 8, then
  // 47 y.
  const std::string instead = Cp866(" вместо ");
  const std::string tooLong = Cp866("Слишком длинная строка во входном файле");
  const FirstLineCase cases[] = {
      // spaces
      {"spaces removed from the answer", "123", "1 2 3", 0, "ok", ""},
      {"spaces removed from the output", "1 2 3\r\n\r\n   \r\n", "123", 0, "ok", ""},
      {"spaces only on both sides", "   \n", "  ", 0, "ok", ""},
      {"tabs are kept", "1 2", "1\t2", 1, kWA, "12" + instead + "1\t2"},
      {"tab in the output", "\t5\n", "5\n", 1, kWA, "\t5" + instead + "5"},
      {"case is kept", "ABC", "abc", 1, kWA, "ABC" + instead + "abc"},
      {"wrong answer shows texts without spaces", "4 2", "2 4", 1, kWA, "42" + instead + "24"},
      // what follows the first line
      {"trailing blank lines", "7\r\n \t\r\n\n\n", "7", 0, "ok", ""},
      {"extra output", "123\r\n4", "123", 2, kPE, extra},
      {"extra output after blanks", "1\n\n\n   x", "1", 2, kPE, extra},
      {"the rest of the answer is ignored", "1\n", "1\n2\n3\n", 0, "ok", ""},
      // empty files
      {"both empty", "", "", 0, "ok", ""},
      {"empty output", "", "5", 1, kWA, instead + "5"},
      {"empty answer", "5", "", 1, kWA, "5" + instead},
      {"empty first lines, output goes on", "\nx", "\n", 2, kPE, extra},
      // line ends
      {"CR LF", "ab\r\n", "ab\r\n", 0, "ok", ""},
      {"lone CR", "ab\r", "ab\r", 0, "ok", ""},
      {"lone LF", "ab\n", "ab", 0, "ok", ""},
      {"LF CR is a line end and an empty line", "ab\n\r", "ab", 0, "ok", ""},
      {"CR in the middle ends the line", "a\rb", "ab", 1, kWA, "a" + instead + "ab"},
      // byte 26
      {"byte 26 ends the output",
       Bytes("12\x1a"
             "junk",
             7),
       "12", 0, "ok", ""},
      {"byte 26 after the first line",
       Bytes("12\n\x1a"
             "34\n",
             7),
       "12\n", 0, "ok", ""},
      {"byte 26 inside the first line",
       Bytes("1\x1a"
             "2",
             3),
       "12", 1, kWA, "1" + instead + "12"},
      {"byte 26 ends the answer", "12",
       Bytes("1\x1a"
             "2",
             3),
       1, kWA, "12" + instead + "1"},
      // long lines
      {"255 characters", std::string(255, 'a') + "\n", std::string(255, 'a'), 0, "ok", ""},
      {"256 characters in the output", std::string(256, 'a'), "a", 2, kPE, tooLong},
      {"255 characters after removing spaces", std::string(200, 'b') + " " + std::string(54, 'b'),
       std::string(254, 'b'), 0, "ok", ""},
      // comments
      {"comment cut to 255", std::string(200, 'x'), std::string(200, 'y'), 1, kWA,
       (std::string(200, 'x') + instead + std::string(200, 'y')).substr(0, 255)},
      {"raw bytes kept in the comment", Bytes("\x1b[31m\x07\x08\x00\xff\x8f", 11), "1", 1, kWA,
       Bytes("\x1b[31m\x07\x08\x00\xff\x8f", 11) + instead + "1"},
  };
  for (const FirstLineCase& c : cases) {
    TempDir dir;
    const CheckerRun run = RunChecker(FIRST_LINE_PATH, dir, {c.output, c.answer}, true);
    // Status 0 is expected for wrong answers and presentation errors too: in this mode the verdict
    // travels in the result file, and both streams stay empty.
    EXPECT_EQ(run.run.exitStatus, 0) << c.name;
    EXPECT_EQ(run.run.err, "") << c.name;
    EXPECT_EQ(run.run.out, "") << c.name;
    EXPECT_EQ(run.resultFile, ResultFile(c.number, c.description, c.comment)) << c.name;
  }
}

// Under every protocol but the native one a wrong answer names where the output's first line
// parts from the answer's, spaces skipped on both sides: its first byte that differs or is one
// too many, or its end when it is short.
TEST(FirstLineProgramTest, TheOtherProtocolsNameWhereTheLinesPart) {
  // The column counts bytes of the line as written, while the quoted texts have lost their spaces.
  // For "1 23 5" against "12 3 4" the texts are 1235 and 1234, which part at the fourth character;
  // that 5 is the sixth byte of the line, hence column 6. Trailing spaces count as well: "1 2  "
  // has five bytes, so its end is column 6.
  const struct {
    const char* name;
    std::string output;
    std::string answer;
    std::string message;  // standard error under ejudge, each byte shown by its glyph
  } cases[] = {
      {"a byte that differs", "1 23 5\n", "12 3 4",
       "WA Wrong answer 1235 instead of 1234 (line 1, column 6)"},
      {"at the first byte", "x\n", "y", "WA Wrong answer x instead of y (line 1, column 1)"},
      {"spaces before the byte", "   7", "8", "WA Wrong answer 7 instead of 8 (line 1, column 4)"},
      {"one byte too many", "1 2 3 4 5", "1234",
       "WA Wrong answer 12345 instead of 1234 (line 1, column 9)"},
      {"a short line ends where it ends", "1 2  \r\n", "1 2 3",
       "WA Wrong answer 12 instead of 123 (line 1, column 6)"},
      {"an empty output", "", "5", "WA Wrong answer  instead of 5 (line 1, column 1)"},
      {"a tab is kept, shown by its glyph", "1\t2", "12",
       "WA Wrong answer 1○2 instead of 12 (line 1, column 2)"},
      {"the line too long", std::string(256, 'a'), "a",
       "PE Presentation error Line too long in the output (line 1, column 1)"},
      {"extra output keeps its own place", "12\n\n  3", "12",
       "PE Presentation error Extra output after the answer (line 3, column 3)"},
      {"the place after a comment cut to leave it room", std::string(200, 'x'),
       std::string(200, 'y'),
       "WA Wrong answer " +
           (std::string(200, 'x') + " instead of " + std::string(200, 'y')).substr(0, 236) +
           " (line 1, column 1)"},
  };
  const std::string program =
      std::string(STANDARD_CHECKER_DIR) + "first_line-ejudge" + STANDARD_CHECKER_SUFFIX;
  for (const auto& c : cases) {
    TempDir dir;
    const RunResult run =
        RunProgram(program, {dir.Write("input.txt", ""), dir.Write("output.txt", c.output),
                             dir.Write("answer.txt", c.answer)});
    // The expected status comes from the message's first letter, 1 for WA and 2 for anything else,
    // so the table has room for these two verdicts alone.
    EXPECT_EQ(run.exitStatus, c.message[0] == 'W' ? 1 : 2) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err, c.message + "\n") << c.name;
  }
}

// The same place under each of those protocols, the output on a pipe too.
TEST(FirstLineProgramTest, ThePlaceUnderEachProtocol) {
  const std::string message = "WA Wrong answer 1235 instead of 1234 (line 1, column 6)";
  const std::string dir = STANDARD_CHECKER_DIR;
  const std::string suffix = STANDARD_CHECKER_SUFFIX;
  // The validator takes the contestant's output from standard input, first as a file and then as a
  // pipe, which cannot be rewound; the column must come out the same.
  for (const bool pipe : {false, true}) {
    TempDir files;
    const std::string input = files.Write("input.txt", "");
    const std::string output = files.Write("output.txt", "1 23 5\n");
    const std::string answer = files.Write("answer.txt", "12 3 4\n");
    RunOptions options;
    if (pipe) {
      options.stdinPipe = "1 23 5\n";
    } else {
      options.stdinPath = output;
    }
    const RunResult validator =
        RunProgram(FIRST_LINE_VALIDATOR_PATH, {input, answer, files / ""}, options);
    std::string judgeMessage;
    ReadFile(files / "judgemessage.txt", &judgeMessage);
    EXPECT_EQ(validator.exitStatus, 43) << pipe;
    EXPECT_EQ(judgeMessage, message + "\n") << pipe;
  }
  TempDir files;
  const std::string input = files.Write("input.txt", "");
  const std::string output = files.Write("output.txt", "1 23 5\n");
  const std::string answer = files.Write("answer.txt", "12 3 4\n");
  // The answer comes before the output here, unlike in the two runs below. The score goes to
  // standard output and the message to standard error.
  const RunResult cms = RunProgram(dir + "first_line-cms" + suffix, {input, answer, output});
  EXPECT_EQ(cms.out, "0.0\n");
  EXPECT_EQ(cms.err, message + "\n");
  const RunResult polygon =
      RunProgram(dir + "first_line-polygon" + suffix, {input, output, answer});
  EXPECT_EQ(polygon.exitStatus, 1);
  EXPECT_EQ(polygon.err, message + "\n");
  // The fourth argument names the file that receives the verdict, so the status is 0 even for a
  // wrong answer. The security attribute repeats that path, which is why the expected text is
  // built from it.
  const RunResult pc2 =
      RunProgram(dir + "first_line-pc2" + suffix, {input, output, answer, files / "result.xml"});
  std::string result;
  ReadFile(files / "result.xml", &result);
  EXPECT_EQ(pc2.exitStatus, 0);
  EXPECT_EQ(result, "<?xml version=\"1.0\"?><result outcome=\"wrong answer\" security=\"" +
                        files / "result.xml" + "\">" + message + "</result>\n");
}

TEST(FirstLineProgramTest, LongAnswerLineIsACheckFailureWhateverTheOutput) {
  // The second output is itself over the 255-byte limit and would be a presentation error against
  // a good answer. The answer's fault has to win in both rounds, with status 5 and no verdict on
  // the contestant.
  for (const std::string& output : {std::string("1\n"), std::string(300, 'o')}) {
    TempDir dir;
    const CheckerRun run = RunChecker(FIRST_LINE_PATH, dir, {output, std::string(256, 'a')}, true);
    EXPECT_EQ(run.run.exitStatus, 5);
    EXPECT_FALSE(run.resultFileExists);
    EXPECT_EQ(run.run.err, StreamScreen("ОШИБКА", "Слишком длинная строка во входном файле (" +
                                                      dir / "answer.txt" + ")"));
  }
}

TEST(FirstLineProgramTest, MissingAnswerFile) {
  TempDir dir;
  const std::string input = dir.Write("in", "");
  // The first pair spells out its type because the loop deduces the element type of the list from
  // it.
  for (const auto& [output, number] :
       {std::pair<std::string, int>{"   \r\n\n", 0}, {"", 0}, {"z", 1}}) {
    const std::string out = dir.Write("out", output);
    // The answer path is never written, and the checker has to treat it as an empty answer: blank
    // output passes, z does not. The rounds share one result path, so the wrong answer of the last
    // must replace the ok left by the one before.
    const RunResult run = RunProgram(FIRST_LINE_PATH, {input, out, dir / "none", dir / "r"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(ResultFileAt(dir / "r"),
              number == 0 ? ResultFile(0, "ok", "")
                          : ResultFile(1, "WA Неверный ответ", Cp866("z вместо ")));
  }
}

TEST(FirstLineProgramTest, BundledExamples) {
  TempDir dir;
  const std::string examples = EXAMPLES_DIR;
  const RunResult accepted =
      RunProgram(FIRST_LINE_PATH, {examples + "/input.txt", examples + "/output.txt",
                                   examples + "/answer.txt", dir / "accepted"});
  EXPECT_EQ(accepted.exitStatus, 0);
  EXPECT_EQ(ResultFileAt(dir / "accepted"), ResultFile(0, "ok", ""));

  const RunResult wrong =
      RunProgram(FIRST_LINE_PATH, {examples + "/input.txt", examples + "/wrong_output.txt",
                                   examples + "/answer.txt", dir / "wrong"});
  EXPECT_EQ(wrong.exitStatus, 0);
  // The first 19 bytes are the 17 of the key, the digit and the CR, which rules out a longer
  // number. The comment is not compared, so the example's text can change without touching this
  // test.
  EXPECT_EQ(ResultFileAt(dir / "wrong").substr(0, 19), ".Result Number = 1\r");
}

}  // namespace
