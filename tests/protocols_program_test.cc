// The CMS, ejudge, Polygon-style and PC² protocols through the real programs: every verdict,
// partial credit at 0, in between and at the maximum, and messages holding bytes beyond ASCII,
// CR, LF and NUL, with the exact bytes of every stream and file and the exit status of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp866.h"
#include "registry.h"
#include "run_program.h"
#include "temp_dir.h"

namespace {

using namespace testing_support;

std::string Program(const std::string& name, const std::string& protocol) {
  return std::string(STANDARD_CHECKER_DIR) + name + "-" + protocol + STANDARD_CHECKER_SUFFIX;
}

// A verdict chosen by the answer file of result_checker (its result number and comment), and
// what each protocol makes of it.
struct Case {
  const char* name;
  std::string output;
  int resultNumber;
  std::string comment;  // code page 866 bytes, as the answer file holds them
  // The message line every protocol but CMS writes, UTF-8 without its LF.
  std::string line;
  // CMS: the outcome line and the text.
  std::string cmsOutcome;
  std::string cmsText;
  // Partial credit: the points (-1 where the verdict is none).
  int points;
  // ejudge and Polygon-style exit statuses.
  int ejudgeStatus;
  int polygonStatus;
  bool accepted;  // PC²
};

const std::string kWA = "WA Wrong answer";
const std::string kPE = "PE Presentation error";
const std::string kPC = " Partially correct";
const std::string kFail = "FAIL Check failed";

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"accepted", "", 0, "", "OK", "1.0", "translate:success", -1, 0, 0, true},
      // The jury's own comment as it is, in code page 866 as the native texts are.
      {"accepted with a comment", " \n", 0, Cp866("всё верно"), "OK всё верно", "1.0",
       "OK всё верно", -1, 0, 0, true},
      {"extra output", "\n x", 0, "", kPE + " Extra output after the answer (line 2, column 2)",
       "0.0", kPE + " Extra output after the answer (line 2, column 2)", -1, 2, 2, false},
      {"wrong answer", "", 1, "", kWA, "0.0", "translate:wrong", -1, 1, 1, false},
      {"wrong answer with a comment", "", 1, "12 instead of 7", kWA + " 12 instead of 7", "0.0",
       kWA + " 12 instead of 7", -1, 1, 1, false},
      {"presentation error", "", 2, "", kPE, "0.0", "translate:wrong", -1, 2, 2, false},
      // Partial credit: the points are the result number less 6, held to 0..100.
      {"partial credit at 0", "", 6, "", "PC" + kPC, "0.0", "translate:partial", 0, 7, 7, false},
      {"partial credit of 7 points", "", 13, "", "PC7" + kPC, "0.07", "translate:partial", 7, 7, 7,
       false},
      {"partial credit in between", "", 56, "half", "PC50" + kPC + " half", "0.5",
       "PC50" + kPC + " half", 50, 7, 7, false},
      {"partial credit at the maximum", "", 106, "", "PC100" + kPC, "1.0", "translate:partial", 100,
       7, 7, false},
      {"beyond the maximum is the maximum", "", 127, "", "PC121" + kPC, "1.0", "translate:partial",
       100, 7, 7, false},
      {"negative partial credit earns nothing", "", -1, "", "PC-7" + kPC, "0.0",
       "translate:partial", 0, 7, 7, false},
      {"the lowest", "", -128, "", "PC-134" + kPC, "0.0", "translate:partial", 0, 7, 7, false},
      // A number in the comment is never the score.
      {"a comment that looks like a score", "", 56, "100 1.0", "PC50" + kPC + " 100 1.0", "0.5",
       "PC50" + kPC + " 100 1.0", 50, 7, 7, false},
  };
  return cases;
}

struct ProtocolRun {
  RunResult run;
  std::string file;  // the report or result file, or "" when there is none
  bool fileExists = false;
};

// Runs `program` under `protocol` with the test files in `dir`; `extra` is the optional last
// argument (the report or result file), named in `dir` when given.
ProtocolRun RunUnder(const std::string& program, const std::string& protocol, const TempDir& dir,
                     const std::string& output, const std::string& answer, bool extra) {
  const std::string input = dir.Write("input.txt", "");
  const std::string out = dir.Write("output.txt", output);
  const std::string ans = dir.Write("answer.txt", answer);
  std::vector<std::string> args = {input, out, ans};
  if (protocol == "cms") args = {input, ans, out};
  if (extra) args.push_back(dir / "verdict.txt");
  ProtocolRun result;
  result.run = RunProgram(Program(program, protocol), args);
  result.fileExists = ReadFile(dir / "verdict.txt", &result.file);
  return result;
}

std::string Answer(const Case& c) { return std::to_string(c.resultNumber) + "\n" + c.comment; }

TEST(ProtocolsProgramTest, Cms) {
  for (const Case& c : Cases()) {
    TempDir dir;
    const ProtocolRun r = RunUnder("result_checker", "cms", dir, c.output, Answer(c), false);
    EXPECT_EQ(r.run.exitStatus, 0) << c.name;
    EXPECT_EQ(r.run.out, c.cmsOutcome + "\n") << c.name;
    EXPECT_EQ(r.run.err, c.cmsText + "\n") << c.name;
  }
}

TEST(ProtocolsProgramTest, Ejudge) {
  for (const Case& c : Cases()) {
    TempDir dir;
    const ProtocolRun r = RunUnder("result_checker", "ejudge", dir, c.output, Answer(c), false);
    EXPECT_EQ(r.run.exitStatus, c.ejudgeStatus) << c.name;
    EXPECT_EQ(r.run.out, c.points < 0 ? "" : std::to_string(c.points) + "\n") << c.name;
    EXPECT_EQ(r.run.err, c.line + "\n") << c.name;
  }
}

TEST(ProtocolsProgramTest, PolygonStyle) {
  for (const Case& c : Cases()) {
    const std::string message = (c.points < 0 ? "" : std::to_string(c.points) + " ") + c.line;
    for (const bool report : {false, true}) {
      TempDir dir;
      const ProtocolRun r = RunUnder("result_checker", "polygon", dir, c.output, Answer(c), report);
      const std::string where = std::string(c.name) + (report ? ", report file" : "");
      EXPECT_EQ(r.run.exitStatus, c.polygonStatus) << where;
      EXPECT_EQ(r.run.out, "") << where;
      EXPECT_EQ(r.run.err, report ? "" : message + "\n") << where;
      EXPECT_EQ(r.fileExists, report) << where;
      if (report) {
        EXPECT_EQ(r.file, message + "\n") << where;
      }
    }
  }
}

std::string Pc2Result(const std::string& outcome, const std::string& security,
                      const std::string& message) {
  return "<?xml version=\"1.0\"?><result outcome=\"" + outcome + "\" security=\"" + security +
         "\">" + message + "</result>\n";
}

TEST(ProtocolsProgramTest, Pc2) {
  for (const Case& c : Cases()) {
    TempDir dir;
    const ProtocolRun r = RunUnder("result_checker", "pc2", dir, c.output, Answer(c), true);
    EXPECT_EQ(r.run.exitStatus, 0) << c.name;
    EXPECT_EQ(r.run.out, "") << c.name;
    EXPECT_EQ(r.file,
              Pc2Result(c.accepted ? "accepted" : "wrong answer", dir / "verdict.txt", c.line))
        << c.name;
  }
}

// Bytes of the contestant's output echoed into a comment: beyond ASCII, CR, LF, NUL and the
// XML specials. Every protocol keeps its message on one line of valid UTF-8; CMS shows the
// bytes whose glyphs it rejects (U+00B0, U+00B7, U+00A4, U+00A0) as escapes.
TEST(ProtocolsProgramTest, HostileBytesInMessages) {
  const std::string bytes = std::string("a\r\nb\0c\r", 7) + "\xF8\xFA\xFD\xFF\x80\x1b[31m<&\"'>\n";
  std::string glyphs;
  std::string cms;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    const std::string glyph = c == '\r' || c == '\n' ? " " : ScreenGlyphUtf8(byte);
    glyphs += glyph;
    const bool rejected = byte == 0xF8 || byte == 0xFA || byte == 0xFD || byte == 0xFF;
    static const char kHex[] = "0123456789ABCDEF";
    cms += rejected ? std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15] : glyph;
  }
  const std::string line = kWA + " " + glyphs;
  {
    TempDir dir;
    const ProtocolRun r = RunUnder("echo_checker", "cms", dir, bytes, "", false);
    EXPECT_EQ(r.run.exitStatus, 0);
    EXPECT_EQ(r.run.out, "0.0\n");
    EXPECT_EQ(r.run.err, kWA + " " + cms + "\n");
  }
  {
    TempDir dir;
    const ProtocolRun r = RunUnder("echo_checker", "ejudge", dir, bytes, "", false);
    EXPECT_EQ(r.run.exitStatus, 1);
    EXPECT_EQ(r.run.err, line + "\n");
  }
  {
    TempDir dir;
    const ProtocolRun r = RunUnder("echo_checker", "polygon", dir, bytes, "", true);
    EXPECT_EQ(r.run.exitStatus, 1);
    EXPECT_EQ(r.file, line + "\n");
  }
  {
    TempDir dir;
    const ProtocolRun r = RunUnder("echo_checker", "pc2", dir, bytes, "", true);
    EXPECT_EQ(r.run.exitStatus, 0);
    std::string escaped;
    for (const char c : line) {
      escaped += c == '<'    ? "&lt;"
                 : c == '>'  ? "&gt;"
                 : c == '&'  ? "&amp;"
                 : c == '"'  ? "&quot;"
                 : c == '\'' ? "&apos;"
                             : std::string(1, c);
    }
    EXPECT_EQ(r.file, Pc2Result("wrong answer", dir / "verdict.txt", escaped));
  }
}

// A check failure: CMS and PC² exit with 5 and give no outcome, ejudge exits with 6 and
// Polygon-style systems with 3; the message says what failed.
TEST(ProtocolsProgramTest, CheckFailures) {
  const struct {
    const char* name;
    int resultNumber;
    std::string comment;
    std::string message;
  } cases[] = {
      {"the checker's own", 5, "no answer", kFail + " no answer"},
      {"an invalid result number", 3, "", kFail + " Invalid result number"},
  };
  for (const auto& c : cases) {
    const std::string answer = std::to_string(c.resultNumber) + "\n" + c.comment;
    {
      TempDir dir;
      const ProtocolRun r = RunUnder("result_checker", "cms", dir, "", answer, false);
      EXPECT_EQ(r.run.exitStatus, 5) << c.name;
      EXPECT_EQ(r.run.out, "") << c.name;
      EXPECT_EQ(r.run.err, c.message + "\n") << c.name;
    }
    {
      TempDir dir;
      const ProtocolRun r = RunUnder("result_checker", "ejudge", dir, "", answer, false);
      EXPECT_EQ(r.run.exitStatus, 6) << c.name;
      EXPECT_EQ(r.run.out, "") << c.name;
      EXPECT_EQ(r.run.err, c.message + "\n") << c.name;
    }
    for (const bool report : {false, true}) {
      TempDir dir;
      const ProtocolRun r = RunUnder("result_checker", "polygon", dir, "", answer, report);
      EXPECT_EQ(r.run.exitStatus, 3) << c.name;
      EXPECT_EQ(report ? r.file : r.run.err, c.message + "\n") << c.name;
    }
    {
      TempDir dir;
      const ProtocolRun r = RunUnder("result_checker", "pc2", dir, "", answer, true);
      EXPECT_EQ(r.run.exitStatus, 5) << c.name;
      EXPECT_FALSE(r.fileExists) << c.name;
      EXPECT_EQ(r.run.err, c.message + "\n") << c.name;
    }
  }
}

// The command lines: each protocol's argument count, the files it names, and what a missing
// file is. The contestant's missing output is the contestant's; a missing answer is the
// judge's, except for ejudge, whose problems without answers leave it out.
TEST(ProtocolsProgramTest, CommandLines) {
  TempDir dir;
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "7");
  const std::string output = dir.Write("output.txt", "7");
  const std::string missing = dir / "missing.txt";
  const std::string suffix = STANDARD_CHECKER_SUFFIX;
  const std::string usage =
      kFail + " The checker must be run with these parameters:  checklib-tokens-";
  const struct {
    const char* name;
    const char* protocol;
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {"CMS: input, answer, output",
       "cms",
       {input, answer, output},
       0,
       "1.0\n",
       "translate:success\n"},
      {"CMS: two arguments",
       "cms",
       {input, answer},
       5,
       "",
       usage + "cms" + suffix + " <input file> <correct output> <contestant's output>\n"},
      {"CMS: the output missing",
       "cms",
       {input, answer, missing},
       0,
       "0.0\n",
       kPE + " Missing file " + missing + "\n"},
      {"CMS: the answer missing",
       "cms",
       {input, missing, output},
       5,
       "",
       kFail + " Cannot open file " + missing + "\n"},
      {"ejudge: with the answer", "ejudge", {input, output, answer}, 0, "", "OK\n"},
      {"ejudge: without it the answer is empty",
       "ejudge",
       {input, output},
       2,
       "",
       kPE + " Extra output after the answer (line 1, column 1)\n"},
      {"ejudge: one argument",
       "ejudge",
       {input},
       6,
       "",
       usage + "ejudge" + suffix + " <input file> <output file> [<answer file>]\n"},
      {"ejudge: the answer missing",
       "ejudge",
       {input, output, missing},
       6,
       "",
       kFail + " Cannot open file " + missing + "\n"},
      {"Polygon-style: five arguments",
       "polygon",
       {input, output, answer, "r", "x"},
       3,
       "",
       usage + "polygon" + suffix + " <input file> <output file> <answer file> [<report file>]\n"},
      {"Polygon-style: the output missing",
       "polygon",
       {input, missing, answer},
       2,
       "",
       kPE + " Missing file " + missing + "\n"},
      {"PC²: no result file, the console's own text",
       "pc2",
       {input, output, answer},
       5,
       "",
       // On one line, as every message on a standard error that no terminal shows.
       kFail + " The checker must be run with these parameters:  checklib-tokens-pc2" + suffix +
           " <input file> <output file> <answer file> <result file>\n"},
  };
  for (const auto& c : cases) {
    const RunResult run = RunProgram(Program("checklib-tokens", c.protocol), c.args);
    EXPECT_EQ(run.exitStatus, c.status) << c.name;
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
  }
}

// A message that cannot be written is lost and changes nothing: the outcome, the score and the
// exit status carry the verdict.
TEST(ProtocolsProgramTest, StandardErrorAClosedPipe) {
  TempDir dir;
  RunOptions options;
  options.stderrClosedPipe = true;
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "56\nhalf");
  const std::string output = dir.Write("output.txt", "");
  const struct {
    const char* protocol;
    std::vector<std::string> args;
    int status;
    std::string out;
  } cases[] = {
      {"cms", {input, answer, output}, 0, "0.5\n"},
      {"ejudge", {input, output, answer}, 7, "50\n"},
      {"polygon", {input, output, answer}, 7, ""},
  };
  for (const auto& c : cases) {
    const RunResult run = RunProgram(Program("result_checker", c.protocol), c.args, options);
    EXPECT_EQ(run.exitStatus, c.status) << c.protocol;
    EXPECT_EQ(run.out, c.out) << c.protocol;
  }
}

// Every checker under every one of these protocols, as installed: one output accepted and one
// rejected, so that each program is the checker it is named after.
TEST(ProtocolsProgramTest, EveryCheckerUnderEveryProtocol) {
  const struct {
    const char* checker;
    std::string answer;
    std::string good;
    std::string bad;
  } cases[] = {
      {"first_line", "7 7", "77", "8"},
      {"checklib-tokens", "a b", "a  b", "a c"},
      {"checklib-lines", "a b\n", "a b  \r\n", "a  b"},
      {"checklib-integers", "7", "007", "8"},
      {"checklib-reals4", "0.5", "0.50009", "0.5002"},
      {"checklib-reals6", "0.5", "0.500001", "0.500002"},
      {"checklib-reals9", "1", "1.000000001", "1.000000002"},
      {"checklib-yes-no", "YES", "yes", "no"},
      {"checklib-default", "a b", "A\tB", "a c"},
  };
  for (const std::string& checker : RegisteredCheckers()) {
    bool covered = false;
    for (const auto& c : cases) covered = covered || checker == c.checker;
    EXPECT_TRUE(covered) << checker << " has no row here";
  }
  const struct {
    checklib::Protocol protocol;
    const char* suffix;
  } protocols[] = {{checklib::Protocol::Cms, "cms"},
                   {checklib::Protocol::Ejudge, "ejudge"},
                   {checklib::Protocol::PolygonStyle, "polygon"},
                   {checklib::Protocol::Pc2, "pc2"}};
  for (const auto& c : cases) {
    for (const auto& protocol : protocols) {
      // The list names each program as its checker's name and the protocol's suffix.
      ASSERT_EQ(ProgramOf(c.checker, protocol.protocol),
                std::string(c.checker) + "-" + protocol.suffix);
      for (const bool good : {true, false}) {
        TempDir dir;
        const std::string p = protocol.suffix;
        const ProtocolRun r =
            RunUnder(c.checker, p, dir, good ? c.good : c.bad, c.answer, p == "pc2");
        const std::string where = std::string(c.checker) + "-" + p + (good ? " good" : " bad");
        if (p == "cms") {
          EXPECT_EQ(r.run.out, good ? "1.0\n" : "0.0\n") << where;
        } else if (p == "pc2") {
          EXPECT_NE(r.file.find(good ? "outcome=\"accepted\"" : "outcome=\"wrong answer\""),
                    std::string::npos)
              << where << "\n"
              << r.file;
        } else {
          EXPECT_EQ(r.run.exitStatus == 0, good) << where << " " << r.run.exitStatus;
        }
      }
    }
  }
}

}  // namespace
