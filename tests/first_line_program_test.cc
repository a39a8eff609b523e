// The first-line checker's verdicts, through the real program in file mode.
#include <gtest/gtest.h>

#include <string>

#include "checker_run.h"
#include "cp866.h"

namespace {

using namespace testing_support;

const std::string kPE = "PE Неверный формат вывода";
const std::string kWA = "WA Неверный ответ";

struct FirstLineCase {
  const char* name;
  std::string output;
  std::string answer;
  int number;
  std::string description;  // UTF-8
  std::string comment;      // bytes of the comment
};

std::string Bytes(const char* data, size_t size) { return std::string(data, size); }

TEST(FirstLineProgramTest, Verdicts) {
  const std::string extra = Cp866("Лишняя информация в выходном файле");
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
    EXPECT_EQ(run.run.exitStatus, 0) << c.name;
    EXPECT_EQ(run.run.err, "") << c.name;
    EXPECT_EQ(run.run.out, "") << c.name;
    EXPECT_EQ(run.resultFile, ResultFile(c.number, c.description, c.comment)) << c.name;
  }
}

TEST(FirstLineProgramTest, LongAnswerLineIsACheckFailureWhateverTheOutput) {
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
  for (const auto& [output, number] :
       {std::pair<std::string, int>{"   \r\n\n", 0}, {"", 0}, {"z", 1}}) {
    const std::string out = dir.Write("out", output);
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
  EXPECT_EQ(ResultFileAt(dir / "wrong").substr(0, 19), ".Result Number = 1\r");
}

}  // namespace
