// The standard checkers against their independent model on generated cases, in-process: every
// verdict and comment must be what the model predicts.
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>

#include "checklib/vector_level.h"
#include "registry.h"
#include "respell.h"
#include "standard_check.h"

namespace {

using namespace testing_support;

// Files that stay near one another, so that most cases are accepted or differ late: a random
// text of the given alphabet, and a copy with a few mutations.
std::string RandomText(std::mt19937& random, const std::string& alphabet, size_t minSize,
                       size_t maxSize) {
  std::string text(minSize + random() % (maxSize - minSize + 1), ' ');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  return text;
}

std::string Mutated(std::mt19937& random, std::string text, const std::string& alphabet) {
  const int edits = static_cast<int>(random() % 3);
  for (int i = 0; i < edits; ++i) {
    const size_t at = text.empty() ? 0 : random() % (text.size() + 1);
    switch (random() % 3) {
      case 0:
        text.insert(at, 1, alphabet[random() % alphabet.size()]);
        break;
      case 1:
        if (at < text.size()) text.erase(at, 1);
        break;
      default:
        if (at < text.size()) text[at] = alphabet[random() % alphabet.size()];
    }
  }
  return text;
}

// What a case is made of: its sizes, the alphabet it draws from, and how the reader fetches it.
struct Shape {
  const char* name;
  size_t minSize;
  size_t maxSize;
  bool longAlphabet;
  int rounds;
  // Reads of at most 64 to 300 bytes, so that the reader's buffer ends inside the case.
  bool shortReads;
};

constexpr Shape kShapes[] = {
    {"short", 0, 40, false, 4000, false},
    // Long enough for the vector paths (64 bytes and more) and several of their blocks.
    {"long", 64, 600, true, 800, false},
    {"long, short reads", 64, 600, true, 800, true},
    // Across the end of the reader's first fetch.
    {"across the first fetch", 16 * 1024 - 300, 16 * 1024 + 300, true, 4, false},
};

TEST(StandardModelTest, CheckersAgreeWithTheModelOnGeneratedCases) {
  const struct {
    StandardChecker checker;
    // Every byte that matters to the checker, faults and byte 26 included.
    std::string alphabet;
    // For long cases: the bytes that keep the checker's shared runs going (they end at a fault
    // or a byte 26), so the cases reach the vector paths; byte 26 and the rest come as mutations.
    std::string longAlphabet;
  } kinds[] = {
      {StandardChecker::Tokens, std::string("ab \t\r\n\v\x1a", 8), "ab \t\r\n\v"},
      {StandardChecker::Lines, std::string("ab  \t\r\n\n\x1a", 9), "ab  \t\r\n\n"},
      {StandardChecker::Integers, "0012-  \nx", "0012  \n"},
      {StandardChecker::Reals4, "0123456789.-+eE  \nx", "0123456789.-  \n"},
      {StandardChecker::Reals6, "0015..e-  \n", "0015.-  \n"},
      {StandardChecker::Reals9, "01.9e+  ", "01.9+  "},
      {StandardChecker::YesNo, "yesnoYESNO  \n", "yesYES \t\r\n      "},
  };
  // Every checker of checkers.def has a row, but first_line, whose own model its program tests
  // and fuzz target use, and checklib-default, whose model is the package tools' own default
  // validator in its differential test.
  for (const std::string& name : RegisteredCheckers()) {
    bool covered = name == "first_line" || name == "checklib-default";
    for (const auto& kind : kinds) covered = covered || name == StandardCheckerName(kind.checker);
    EXPECT_TRUE(covered) << name << " has no row here";
  }
  const char* level = checklib::detail::VectorLevelName(checklib::detail::ActiveVectorLevel());
  FakeSystem system;
  std::mt19937 random(77);
  for (const auto& kind : kinds) {
    for (const Shape& shape : kShapes) {
      const std::string& alphabet = shape.longAlphabet ? kind.longAlphabet : kind.alphabet;
      for (int round = 0; round < shape.rounds; ++round) {
        std::string answer = RandomText(random, alphabet, shape.minSize, shape.maxSize);
        std::string output = random() % 4 == 0
                                 ? RandomText(random, alphabet, shape.minSize, shape.maxSize)
                                 : Mutated(random, answer, alphabet);
        // The bytes a long alphabet leaves out, now and then, in either file.
        std::string& faulty = random() % 2 == 0 ? output : answer;
        if (shape.longAlphabet && random() % 4 == 0 && !faulty.empty()) {
          faulty[random() % faulty.size()] = kind.alphabet[random() % kind.alphabet.size()];
        }
        const size_t readLimit = shape.shortReads ? 64 + random() % 237 : 0;
        const std::string differs =
            CompareWithModel(system, kind.checker, output, answer, readLimit);
        ASSERT_EQ(differs, "") << StandardCheckerName(kind.checker) << ", " << shape.name
                               << " case at the " << level << " level, reads of at most "
                               << readLimit << "\noutput: " << output << "\nanswer: " << answer;
      }
    }
  }
}

// A token of the kind a checker of `checker` compares: words for the checkers of words and
// lines, integers (some of them zero or negative, some beyond 16 digits) and decimals (some of
// 17 to 19 digits or beyond, some in exponent form) for the checkers of numbers.
std::string RandomToken(std::mt19937& random, StandardChecker checker) {
  const auto digits = [&](size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  switch (checker) {
    case StandardChecker::Integers: {
      std::string token = random() % 4 == 0 ? "-" : "";
      token += random() % 8 == 0 ? "0" : digits(1 + random() % (random() % 4 == 0 ? 20 : 12));
      return token;
    }
    case StandardChecker::Reals4:
    case StandardChecker::Reals6:
    case StandardChecker::Reals9: {
      std::string token = random() % 4 == 0 ? "-" : "";
      token += digits(random() % 4);
      if (random() % 4 != 0) {
        token += '.';
        const int lengths[] = {9, 9, 9, 9, 9, 9, 20, 24};
        token += digits(random() % lengths[random() % 8]);
      }
      if (token.find_first_of("0123456789") == std::string::npos) token += "7";
      if (random() % 8 == 0) {
        token += 'e';
        token += std::to_string(static_cast<int>(random() % 41) - 20);
      }
      return token;
    }
    case StandardChecker::YesNo:
      return random() % 2 == 0 ? "yes" : "NO";
    default:
      return RandomText(random, "ab", 1, 6);
  }
}

std::string RandomTokens(std::mt19937& random, StandardChecker checker, size_t minSize,
                         size_t maxSize) {
  const size_t size = minSize + random() % (maxSize - minSize + 1);
  const char* const separators[] = {" ", " ", "\n", "  ", "\t", "\r\n", " \n"};
  std::string text;
  while (text.size() < size) text += RandomToken(random, checker) + separators[random() % 7];
  return text;
}

// The outputs contestants print: right in other bytes than the answer's (respell.h), so that
// the comparisons leave the shared run and settle tokens and lines in place, across the ends
// of the readers' buffers; now and then with a mutation, so that they part there too.
TEST(StandardModelTest, CheckersAgreeWithTheModelOnRespelledOutputs) {
  const struct {
    StandardChecker checker;
    std::string alphabet;
  } kinds[] = {
      {StandardChecker::Tokens, "ab \t\r\n"},     {StandardChecker::Lines, "ab \t\r\n"},
      {StandardChecker::Integers, "0123-  \nx"},  {StandardChecker::Reals4, "0159.-e  \n"},
      {StandardChecker::Reals6, "0159.-e+  \n"},  {StandardChecker::Reals9, "0159.e-  \n"},
      {StandardChecker::YesNo, "yesnoYESNO  \n"},
  };
  const char* level = checklib::detail::VectorLevelName(checklib::detail::ActiveVectorLevel());
  FakeSystem system;
  std::mt19937 random(18);
  for (const auto& kind : kinds) {
    for (const Shape& shape : kShapes) {
      for (int round = 0; round < shape.rounds; ++round) {
        const std::string answer = RandomTokens(random, kind.checker, shape.minSize, shape.maxSize);
        std::string output = Respelled(kind.checker, answer, random);
        if (random() % 3 == 0) output = Mutated(random, output, kind.alphabet);
        const size_t readLimit = shape.shortReads ? 64 + random() % 237 : 0;
        const std::string differs =
            CompareWithModel(system, kind.checker, output, answer, readLimit);
        ASSERT_EQ(differs, "") << StandardCheckerName(kind.checker) << ", " << shape.name
                               << " case at the " << level << " level, reads of at most "
                               << readLimit << "\noutput: " << output << "\nanswer: " << answer;
      }
    }
  }
}

// Lines of `length` bytes of words and single spaces, one for each length given, each ended by
// `lineEnd`.
std::string LinesOf(std::initializer_list<size_t> lengths, const std::string& lineEnd,
                    const std::string& trailing = "") {
  std::string text;
  for (size_t length : lengths) {
    for (size_t i = 0; i < length; ++i) text += i % 4 == 3 ? ' ' : static_cast<char>('a' + i % 7);
    text += trailing + lineEnd;
  }
  return text;
}

// The checker of lines on pairs built to put each edge of its paths at every place a reader's
// buffer can end: every read limit from 1 to 160 bytes, and none. Each row must agree with the
// model; the name says what the pair is, and whether it is accepted.
TEST(StandardModelTest, LinesAgreeWithTheModelWhereverTheBufferEnds) {
  const std::string plain = LinesOf({0, 5, 30, 61, 62, 63, 64, 65, 12, 0, 7}, "\n");
  const std::string blanks = LinesOf({0, 5, 30, 61, 62, 63, 64, 65, 12, 0, 7}, "\r\n", "  \t");
  // Line ends at every place of a 64-byte block, the blanks before them split anywhere.
  std::string shifting;
  std::string shiftingOutput;
  for (size_t length = 40; length < 110; ++length) {
    shifting += LinesOf({length}, "\n");
    shiftingOutput += LinesOf({length}, "\r\n", std::string(length % 5, ' ') + "\t");
  }
  // Runs of blanks that end at every place of the 16 bytes read after the kept ones.
  std::string longBlanks;
  std::string longBlanksAnswer;
  for (size_t count = 10; count < 20; ++count) {
    longBlanks += LinesOf({30}, "\r\n", std::string(count, ' ')) + "\n";
    longBlanksAnswer += LinesOf({30}, "\n") + "\n";
  }
  std::string changed = blanks;
  changed[changed.find("gab") + 1] = 'x';
  const struct {
    const char* name;
    std::string output;
    std::string answer;
    bool accepted;
  } rows[] = {
      // Accepted: the same lines but for trailing blanks and line ends.
      {"spaces, a tab and CR LF after each line", blanks, plain, true},
      {"the answer with the trailing blanks", plain, blanks, true},
      {"the answer with trailing spaces and CR LF", blanks,
       LinesOf({0, 5, 30, 61, 62, 63, 64, 65, 12, 0, 7}, "\r\n", "  "), true},
      {"lines of 63 bytes, CR LF in the answer", LinesOf({63, 63, 63, 63}, "\n"),
       LinesOf({63, 63, 63, 63}, "\r\n"), true},
      {"lines of blanks alone against empty lines", "\n\r\n\n\n" + plain,
       " \n\t\n  \n \t \n" + plain, true},
      {"line ends at every place of a block", shiftingOutput, shifting, true},
      {"CR line ends against LF", LinesOf({10, 70, 3}, "\r", " "), LinesOf({10, 70, 3}, "\n"),
       true},
      {"tabs and trailing tabs in the answer's lines",
       "abc\td efg \r\n" + LinesOf({66}, "\n", "  "),
       "abc\td efg\t\t\n" + LinesOf({66}, "\r\n", "\t"), true},
      {"a line longer than every window", LinesOf({20, 400, 20}, "\r\n", " \t "),
       LinesOf({20, 400, 20}, "\n"), true},
      {"blanks of 10 to 19 bytes before CR LF, an empty line after", longBlanks, longBlanksAnswer,
       true},
      {"many blanks before a line end", LinesOf({8}, "\n", std::string(150, ' ')) + plain,
       LinesOf({8}, "\n") + plain, true},
      // Not accepted.
      {"a byte differs in a line", changed, plain, false},
      {"the output's line goes on after its blanks", LinesOf({30, 62}, "\n", "  x") + plain,
       LinesOf({30, 62}, "\n") + plain, false},
      {"the answer's line goes on after its blanks", LinesOf({30, 62}, "\n") + plain,
       LinesOf({30, 62}, "\n", " \tx") + plain, false},
      {"the answer's last byte before its trailing blanks missing", blanks + "abc  \r\n",
       plain + "abcx \n", false},
      {"one line shorter by its last byte", LinesOf({70, 61}, "\n"), LinesOf({70, 62}, "\n"),
       false},
      {"a line end more in the output", LinesOf({30, 0, 40}, "\r\n"), LinesOf({30, 40}, "\n"),
       false},
      {"an LF after a CR line end is a line of its own", "ab\r\r\ncd\n", "ab\n\ncd\n", true},
      // Byte 26, where a protocol may end the data.
      {"byte 26 before a line end in the output", LinesOf({30}, "\x1a\n") + plain,
       LinesOf({30}, "\n") + plain, false},
      {"byte 26 among the output's trailing blanks", LinesOf({30}, "\n", " \x1a ") + plain,
       LinesOf({30}, "\n") + plain, false},
      {"byte 26 after a CR in the answer", plain, LinesOf({30}, "\r\x1a\n") + plain, false},
      {"byte 26 inside a line of both files, other lines after it",
       LinesOf({5}, "\r\n", " ") + "abc\x1a" + LinesOf({20}, "\r\n", " ") + "xyz\n",
       LinesOf({5}, "\n") + "abc\x1a" + LinesOf({20}, "\n") + "qqq\n", true},
      {"byte 26 inside the answer's line", blanks, LinesOf({5, 70}, "\n").insert(40, 1, '\x1a'),
       false},
  };
  FakeSystem system;
  const char* level = checklib::detail::VectorLevelName(checklib::detail::ActiveVectorLevel());
  for (const auto& row : rows) {
    ModelVerdict verdict;
    ASSERT_TRUE(PredictStandard(StandardChecker::Lines, row.output, row.answer, &verdict));
    EXPECT_EQ(verdict.number == 0, row.accepted) << row.name << ": the row is not what it says";
    for (size_t readLimit = 0; readLimit <= 160; ++readLimit) {
      const std::string differs =
          CompareWithModel(system, StandardChecker::Lines, row.output, row.answer, readLimit);
      ASSERT_EQ(differs, "") << row.name << " at the " << level << " level, reads of at most "
                             << readLimit;
    }
  }
}

// The checker of lines on one pair of lines put among many respelled ones, so that the lines are
// settled a batch at a time around it: the lines of 64 bytes and near it, the blanks that make
// an output's line that long, CRs and byte 26 where a batch must leave the pair to the walk, and
// differences at the edges of a line. Each row must agree with the model, in windows of the
// whole file and of a few KiB.
TEST(StandardModelTest, LinesAgreeWithTheModelAmongLinesSettledInBatches) {
  std::string around;
  std::string aroundOutput;
  for (size_t i = 0; i < 60; ++i) {
    const size_t length = 20 + i * 7 % 41;
    around += LinesOf({length}, "\n");
    aroundOutput += LinesOf({length}, i % 3 == 0 ? "\n" : "\r\n", std::string(i % 4, ' '));
  }
  const std::string line64 = LinesOf({64}, "");
  const std::string line60 = LinesOf({60}, "");
  const std::string line61 = LinesOf({61}, "");
  std::string differs63 = line64;
  differs63[63] = 'x';
  std::string differs0 = line64;
  differs0[0] = 'x';
  const struct {
    const char* name;
    std::string output;
    std::string answer;
    bool accepted;
  } rows[] = {
      // Accepted.
      {"a line of 64 bytes", line64 + "\n", line64 + "\n", true},
      {"a line of 64 bytes, CR LF in the output", line64 + "\r\n", line64 + "\n", true},
      {"blanks that make the output's line 64 bytes", line60 + " \t  \r\n", line60 + "\n", true},
      {"blanks that make the output's line 65 bytes", line60 + " \t   \n", line60 + "\n", true},
      {"blanks that make the output's line 100 bytes", line60 + std::string(40, ' ') + "\n",
       line60 + "\n", true},
      {"an empty line", "\r\n", "\n", true},
      {"many empty lines, a space before each LF in the output",
       [] {
         std::string lines;
         for (int i = 0; i < 300; ++i) lines += " \n";
         return lines;
       }(),
       std::string(300, '\n'), true},
      {"many empty lines, CR LF in the output",
       [] {
         std::string lines;
         for (int i = 0; i < 300; ++i) lines += "\r\n";
         return lines;
       }(),
       std::string(300, '\n'), true},
      {"a line of blanks against an empty line", " \t \r\n", "\n", true},
      {"a tab inside the lines", "ab\tcd  \r\n", "ab\tcd\n", true},
      {"trailing blanks in the answer alone", "abcd\n", "abcd \t\n", true},
      {"CR LF in the answer", "abcd \n", "abcd\r\n", true},
      {"a CR line end in the output", "abcd\r", "abcd\n", true},
      {"lines of more than 64 bytes", LinesOf({70, 130}, "\r\n", " "), LinesOf({70, 130}, "\n"),
       true},
      {"a line of 65 bytes", LinesOf({65}, "\r\n"), LinesOf({65}, "\n"), true},
      {"the same bytes for a while", around, around, true},
      {"byte 26 inside both lines, a line more after it in the output",
       std::string("ab\x1a") + "cd\nextra\n", std::string("ab\x1a") + "cd\n", true},
      {"byte 26 inside both lines, the data's end", std::string("ab\x1a") + "cd\n",
       std::string("ab\x1a") + "xy\n", true},
      {"a CR alone inside both lines", "ab\rcd\n", "ab\rcd\n", true},
      // Not accepted.
      {"the output's line 65 bytes, its last byte not blank", line60 + "    x\n", line60 + "\n",
       false},
      {"the output's line 64 bytes, its last byte not blank", line60 + "   x\n", line60 + "\n",
       false},
      {"the output's line shorter by its last byte", line61.substr(0, 60) + "\n", line61 + "\n",
       false},
      {"the output's line shorter by its last byte, blanks after it", line61.substr(0, 60) + "  \n",
       line61 + "\n", false},
      {"the last byte of a line of 64 bytes differs", differs63 + "\n", line64 + "\n", false},
      {"the first byte of a line of 64 bytes differs", differs0 + "\n", line64 + "\n", false},
      {"a CR alone among the output's trailing blanks", "abcd \r \n", "abcd\n", false},
      {"two CRs before the output's LF", "abcd\r\r\n", "abcd\n", false},
      {"a CR alone inside both lines, a line that differs after them", "ab\rcd\nx\n", "ab\rcd\ny\n",
       false},
      {"a CR alone inside the answer's line", "ab cd\n", "ab\rcd\n", false},
      {"byte 26 among the output's trailing blanks", "abcd \x1a\n", "abcd\n", false},
      {"a line more in the output", "abcd\n\n", "abcd\n", false},
  };
  FakeSystem system;
  const char* level = checklib::detail::VectorLevelName(checklib::detail::ActiveVectorLevel());
  for (const auto& row : rows) {
    const std::string output = aroundOutput + row.output + aroundOutput;
    const std::string answer = around + row.answer + around;
    ModelVerdict verdict;
    ASSERT_TRUE(PredictStandard(StandardChecker::Lines, output, answer, &verdict));
    EXPECT_EQ(verdict.number == 0, row.accepted) << row.name << ": the row is not what it says";
    for (const size_t readLimit : {0, 1000, 1500, 4096}) {
      const std::string differs =
          CompareWithModel(system, StandardChecker::Lines, output, answer, readLimit);
      ASSERT_EQ(differs, "") << row.name << " at the " << level << " level, reads of at most "
                             << readLimit;
    }
  }
}

// Respelled lines of every length, some longer than the readers' windows, with byte 26 near
// their line ends now and then, in either file.
TEST(StandardModelTest, LinesAgreeWithTheModelOnRespelledLinesOfEveryLength) {
  const char* level = checklib::detail::VectorLevelName(checklib::detail::ActiveVectorLevel());
  FakeSystem system;
  std::mt19937 random(26);
  for (int round = 0; round < 1500; ++round) {
    std::string answer;
    const int lines = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < lines; ++i) {
      const size_t length = random() % 16 == 0  ? 16 * 1024 + random() % 400
                            : random() % 4 == 0 ? 56 + random() % 16
                                                : random() % 200;
      const char* const trailing[] = {"", "", "", " ", "  ", " \t"};
      answer += LinesOf({length}, "", trailing[random() % 6]);
      if (random() % 8 == 0) answer += '\t' + std::string(random() % 3, 'q');
      answer += random() % 5 == 0 ? "\r\n" : "\n";
    }
    std::string output = Respelled(StandardChecker::Lines, answer, random);
    if (random() % 4 == 0) {
      // Near a line end of either file: just before it, or after it.
      std::string& file = random() % 2 == 0 ? output : answer;
      const size_t lineEnd = file.find_first_of("\r\n", random() % file.size());
      if (lineEnd != std::string::npos) file.insert(lineEnd + random() % 2, 1, '\x1a');
    }
    if (random() % 4 == 0) output = Mutated(random, output, "ab \t\r\n");
    const size_t readLimit = random() % 3 == 0 ? 0 : 1 + random() % 300;
    const std::string differs =
        CompareWithModel(system, StandardChecker::Lines, output, answer, readLimit);
    ASSERT_EQ(differs, "") << "at the " << level << " level, reads of at most " << readLimit
                           << "\noutput: " << output << "\nanswer: " << answer;
  }
}

// Outputs that end every line alike, as a contestant's program does, so that long runs of lines
// are settled in place; now and then another line end, a line of 64 bytes or more, a tab, a CR
// alone or byte 26 in both files, or a mutation, where the checker must part as the model does.
TEST(StandardModelTest, LinesAgreeWithTheModelOnOutputsThatEndEveryLineAlike) {
  // Of one to nine bytes.
  const char* const lineEnds[] = {"\n",          "\r\n",     " \n",         "\t\n",
                                  " \r",         "  \t\r\n", "  \t \t\r\n", "\t\t\t\t\t\t\t\n",
                                  "      \t\r\n"};
  constexpr size_t kLineEnds = sizeof lineEnds / sizeof lineEnds[0];
  const char* level = checklib::detail::VectorLevelName(checklib::detail::ActiveVectorLevel());
  FakeSystem system;
  std::mt19937 random(8);
  for (int round = 0; round < 800; ++round) {
    const std::string alike = lineEnds[random() % kLineEnds];
    const std::string answerEnd = random() % 4 == 0 ? "\r\n" : "\n";
    std::string answer;
    std::string output;
    // Some of several KiB, across many of the readers' windows.
    const int lines =
        static_cast<int>(random() % 8 == 0 ? 150 + random() % 300 : 1 + random() % 40);
    for (int i = 0; i < lines; ++i) {
      const size_t length = random() % 8 == 0 ? 64 + random() % 40 : random() % 64;
      std::string line = LinesOf({length}, "");
      // In both files: a tab, a CR alone or a byte 26 inside the line.
      if (length > 0 && random() % 16 == 0) line[random() % length] = "\t\t\r\r\x1a"[random() % 5];
      answer += line + (random() % 16 == 0 ? " " : "") + answerEnd;
      output += line + (random() % 16 == 0 ? lineEnds[random() % kLineEnds] : alike);
    }
    if (random() % 3 == 0) output = Mutated(random, output, "ab \t\r\n");
    const size_t readLimit = random() % 3 == 0 ? 0 : 1 + random() % 300;
    const std::string differs =
        CompareWithModel(system, StandardChecker::Lines, output, answer, readLimit);
    ASSERT_EQ(differs, "") << "at the " << level << " level, reads of at most " << readLimit
                           << "\noutput: " << output << "\nanswer: " << answer;
  }
}

}  // namespace
