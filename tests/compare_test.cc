// The comparisons of one token or line at a time, over the fake system; the whole-file
// comparisons are tested through the standard checkers and against their model.
#include "checklib/compare.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "checklib/compare_parts.h"
#include "fake_system.h"

namespace checklib {
namespace {

using testing_support::FakeSystem;
using testing_support::NativeName;

TEST(CompareTest, NextTokenAndNextLine) {
  FakeSystem system;
  const struct {
    const char* name;
    bool lines;
    std::string output;
    std::string answer;
    Parting parting;
    std::string received;
    std::string expected;
    char next;  // the output's current character afterwards; 0 at the end
  } cases[] = {
      {"equal tokens", false, "  ab cd", "\nab\nxy", Parting::Same, "ab", "ab", ' '},
      {"different tokens", false, "abc d", "abd", Parting::Differ, "abc", "abd", ' '},
      {"the output has none", false, " \n", "x", Parting::OutputEnded, "", "x", 0},
      {"the answer has none", false, "x", "", Parting::AnswerEnded, "", "", 'x'},
      {"equal lines, trailing blanks aside", true, "a b \t\r\nnext", "a b\nz", Parting::Same, "",
       "", 'n'},
      {"different lines", true, "a  b\nnext", "a b\n", Parting::Differ, "a  b", "a b", '\n'},
  };
  for (const auto& c : cases) {
    Comparison result;
    char next = 0;
    system.Run({"checker"}, [&] {
      OutputScanner.Open(NativeName(system.AddFile("output", c.output)), RoleOutput);
      AnswerScanner.Open(NativeName(system.AddFile("answer", c.answer)), RoleAnswer);
      result = c.lines ? CompareNextLine(OutputScanner, AnswerScanner)
                       : CompareNextToken(OutputScanner, AnswerScanner);
      next = OutputScanner.AtEnd() ? 0 : static_cast<char>(OutputScanner.Current());
    });
    EXPECT_EQ(result.parting, c.parting) << c.name;
    if (c.parting == Parting::Differ || c.parting == Parting::OutputEnded) {
      EXPECT_EQ(result.received.text.view(), c.received) << c.name;
      EXPECT_EQ(result.expected.text.view(), c.expected) << c.name;
    }
    EXPECT_EQ(next, c.next) << c.name;
  }
}

// Integers compared whole where they lie: each pair first at the start of the files and then
// after nine pairs spelt otherwise on each side, settled in the same pass, so that the pair
// lies far enough into both windows to be compared a word at a time; the verdict and the
// ordinal must be the same either way.
TEST(CompareTest, IntegersInPlace) {
  FakeSystem system;
  const struct {
    const char* name;
    std::string output;
    std::string answer;
    Parting parting;
  } cases[] = {
      // Leading zeros, up to 16 digits and beyond.
      {"zero-padded", "000000000123", "123", Parting::Same},
      {"padded to 16", "123", "0000000000000123", Parting::Same},
      {"padded to 17", "00000000000000123", "123", Parting::Same},
      {"16 digits", "1234567890123456", "1234567890123456", Parting::Same},
      {"the last of 16 digits", "1234567890123457", "1234567890123456", Parting::Differ},
      {"the first of 16 digits", "2234567890123456", "1234567890123456", Parting::Differ},
      {"8 digits against 9", "12345678", "123456789", Parting::Differ},
      {"a zero more", "100000000", "10000000", Parting::Differ},
      {"the eighth digit from the end", "193456789", "103456789", Parting::Differ},
      {"the ninth digit from the end", "923456789", "123456789", Parting::Differ},
      {"20 digits", "12345678901234567890", "12345678901234567890", Parting::Same},
      {"20 digits, the first differs", "22345678901234567890", "12345678901234567890",
       Parting::Differ},
      // Signs.
      {"minus zero", "-0", "0", Parting::Same},
      {"minus zeros", "-000", "0000000", Parting::Same},
      {"zero against minus zero", "0", "-0", Parting::Same},
      {"a sign", "-5", "5", Parting::Differ},
      {"a sign on 7 digits", "-4969343", "4969343", Parting::Differ},
      {"both negative", "-00042", "-42", Parting::Same},
      {"negative 16 digits", "-9999999999999999", "-9999999999999999", Parting::Same},
      {"negative, a zero more", "-05", "-5", Parting::Same},
      {"negative, one digit differs", "-000000000006", "-5", Parting::Differ},
      // Malformed tokens: the bytes around the digits and bytes with the high bit.
      {"a plus", "+5", "5", Parting::OutputMalformed},
      {"a plus on both", "+5", "+5", Parting::AnswerMalformed},
      {"a letter", "0x5", "5", Parting::OutputMalformed},
      {"the byte below zero", "/1", "01", Parting::OutputMalformed},
      {"the byte above nine", "1:", "1:", Parting::AnswerMalformed},
      {"a digit with the high bit", "1\xB2", "1\xB2", Parting::AnswerMalformed},
      {"a minus alone", "-", "0", Parting::OutputMalformed},
      {"a minus inside", "1-2", "1-2", Parting::AnswerMalformed},
      {"a minus inside 16 digits", "12345678-1234567", "12345678-1234567",
       Parting::AnswerMalformed},
  };
  const std::string outputBefore = "01 02 03 04 05 06 07 08 09\n";
  const std::string answerBefore = "1 2 3 4 5 6 7 8 9 ";
  for (const auto& c : cases) {
    for (const bool after : {false, true}) {
      Comparison result;
      system.Run({"checker"}, [&] {
        const std::string output = (after ? outputBefore : "") + c.output + "\n";
        const std::string answer = (after ? answerBefore : "") + c.answer + "\n";
        OutputScanner.Open(NativeName(system.AddFile("output", output)), RoleOutput);
        AnswerScanner.Open(NativeName(system.AddFile("answer", answer)), RoleAnswer);
        result = CompareIntegers(OutputScanner, AnswerScanner);
      });
      EXPECT_EQ(result.parting, c.parting) << c.name << (after ? ", after nine pairs" : "");
      if (c.parting != Parting::Same) {
        EXPECT_EQ(result.ordinal, after ? 10 : 1) << c.name;
      }
    }
  }
}

// Respelled pairs of every length, at every offset in their blocks, settled where they lie:
// every pair a window holds whole is settled, in order, and both scanners are left right after
// the last. A token the walk loses or splits would part the two sides there and leave the rest
// to the comparison a token at a time, whose verdict is the same: only the count shows it.
TEST(CompareTest, PairsSettledInPlace) {
  FakeSystem system;
  std::uint32_t seed = 18;
  const auto random = [&seed](std::uint32_t bound) {
    seed = seed * 1664525 + 1013904223;
    return (seed >> 8) % bound;
  };
  const auto digits = [&](std::uint32_t count) {
    std::string text(1, static_cast<char>('1' + random(9)));
    while (text.size() < count) text += static_cast<char>('0' + random(10));
    return text;
  };
  const auto blanks = [&](std::uint32_t count) {
    std::string text;
    while (text.size() < count) text += " \t\r\n"[random(4)];
    return text;
  };
  struct Case {
    std::string name;
    detail::TokenKind kind;
    std::string output;
    std::string answer;
    std::uint64_t settled;
    // The first bytes of both windows afterwards.
    char outputNext;
    char answerNext;
  };
  std::vector<Case> cases;
  {
    // Up to 20 digits, with leading zeros up to 16 bytes and beyond on the output's side.
    Case c{"integers zero-padded", detail::TokenKind::Integers, "", "", 600, '\n', ' '};
    for (int i = 0; i < 600; ++i) {
      const std::string value = digits(1 + random(20));
      c.output += std::string(random(14), '0') + value + "\n";
      c.answer += value + " ";
    }
    cases.push_back(c);
  }
  {
    // Words longer than a block and runs of blanks longer than one, so that blocks hold no
    // edge at all.
    Case c{"words re-separated", detail::TokenKind::Bytes, "", "", 400, '\n', ' '};
    for (int i = 0; i < 400; ++i) {
      std::string word = digits(1 + random(i % 7 == 0 ? 150 : 12));
      c.output += word + blanks(1 + random(i % 5 == 0 ? 140 : 3)) + "\n";
      c.answer += word + " ";
    }
    cases.push_back(c);
  }
  {
    Case c{"reals with a digit more", detail::TokenKind::Reals, "", "", 500, ' ', '\n'};
    for (int i = 0; i < 500; ++i) {
      const std::string real = digits(1 + random(6)) + "." + digits(1 + random(9));
      c.output += real + "0 ";
      c.answer += real + "\n";
    }
    cases.push_back(c);
  }
  {
    // Pairs the same bytes at the same gaps go back to the shared run after a few.
    Case c{"the same bytes", detail::TokenKind::Integers, "", "", 4, ' ', ' '};
    for (int i = 0; i < 50; ++i) c.output += digits(1 + random(9)) + " ";
    c.answer = c.output;
    cases.push_back(c);
  }
  {
    // A byte 26 right after the 300th token of the output: no pair from it on.
    Case c{"a byte 26", detail::TokenKind::Integers, "", "", 299, '\n', ' '};
    for (int i = 0; i < 400; ++i) {
      const std::string value = digits(1 + random(9));
      c.output += "0" + value + (i == 299 ? "\x1A\n" : "\n");
      c.answer += value + " ";
    }
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    std::uint64_t count = 0;
    char outputNext = 0;
    char answerNext = 0;
    system.Run({"checker"}, [&] {
      OutputScanner.Open(NativeName(system.AddFile("output", c.output + "x")), RoleOutput);
      AnswerScanner.Open(NativeName(system.AddFile("answer", c.answer + "y")), RoleAnswer);
      detail::SettleTokensInWindow(OutputScanner, AnswerScanner, c.kind, 1e-6, count);
      outputNext = OutputScanner.Window()[0];
      answerNext = AnswerScanner.Window()[0];
    });
    EXPECT_EQ(count, c.settled) << c.name;
    EXPECT_EQ(outputNext, c.outputNext) << c.name;
    EXPECT_EQ(answerNext, c.answerNext) << c.name;
  }
}

// Lines respelled from the answer's, settled where they lie: every pair the windows hold whole
// is settled, in order, up to the first that differs, and both scanners are left right after the
// last settled. Outputs that end every line alike, or alike for a while, are settled without
// looking for their line feeds; a line the batch takes wrongly parts the sides early, or not at
// the difference.
TEST(CompareTest, LinePairsSettledInPlace) {
  FakeSystem system;
  std::uint32_t seed = 18;
  const auto random = [&seed](std::uint32_t bound) {
    seed = seed * 1664525 + 1013904223;
    return (seed >> 8) % bound;
  };
  const auto line = [&](std::uint32_t most) {
    std::string text;
    const std::uint32_t length = random(most + 1);
    while (text.size() < length) text += "abc 123"[random(7)];
    return text;
  };
  const std::vector<std::string> trailers = {"\n", "\r\n", " \n", "  \t\r\n", "\t\n"};
  struct Case {
    std::string name;
    std::string output;
    std::string answer;
    std::int64_t settled;
    // The first bytes of both windows afterwards.
    char outputNext;
    char answerNext;
  };
  std::vector<Case> cases;
  const auto respelled = [&](const std::string& name, int count, std::uint32_t most,
                             const auto& trailerOf, const auto& answerEndOf) {
    Case c{name, "", "", count, 'x', 'y'};
    for (int i = 0; i < count; ++i) {
      const std::string text = line(most);
      c.output += text + trailerOf(i);
      c.answer += text + answerEndOf(i);
    }
    cases.push_back(c);
  };
  const auto lf = [](int) { return "\n"; };
  const auto crLf = [](int) { return "\r\n"; };
  respelled(
      "one trailer on every line", 400, 60, [](int) { return "  \t\r\n"; }, lf);
  respelled(
      "a trailer, then another", 400, 60, [](int i) { return i < 170 ? " \r\n" : "\t\t\n"; }, lf);
  respelled(
      "trailers at random", 400, 60, [&](int) { return trailers[random(5)]; }, lf);
  respelled(
      "one trailer for a while, then at random", 400, 60,
      [&](int i) { return i < 200 ? trailers[3] : trailers[random(5)]; }, lf);
  respelled(
      "lines that with their trailer are longer than 64 bytes", 300, 66,
      [](int) { return "   \r\n"; }, lf);
  respelled(
      "a trailer of 32 bytes", 300, 30, [](int) { return std::string(31, ' ') + "\n"; }, lf);
  respelled(
      "a trailer of 33 bytes", 300, 30, [](int) { return std::string(32, '\t') + "\n"; }, lf);
  respelled(
      "empty lines", 600, 0, [](int) { return "\r\n"; }, lf);
  // Trailers taken from pairs right after a change, where a wrong start would take in the lines
  // before.
  respelled(
      "empty lines whose trailer changes often", 600, 0,
      [&](int i) { return i / 7 % 2 == 0 ? "\r\n" : " \n"; }, lf);
  respelled(
      "short lines whose trailer changes at random", 600, 2,
      [&](int) { return random(8) == 0 ? "\n" : "\r\n"; }, lf);
  // Answers whose lines end with CR LF: their kept bytes end before the CR.
  respelled(
      "CR LF answers, one trailer", 400, 60, [](int) { return "  \n"; }, crLf);
  respelled(
      "CR LF answers, trailers at random", 400, 60, [&](int) { return trailers[random(5)]; }, crLf);
  respelled(
      "answers whose lines end with LF, then with CR LF", 400, 60, [](int) { return " \t\r\n"; },
      [](int i) { return i < 150 ? "\n" : "\r\n"; });
  respelled(
      "answers whose line ends change often", 400, 60, [](int) { return " \r\n"; },
      [&](int) { return random(4) == 0 ? "\n" : "\r\n"; });
  respelled(
      "empty lines of a CR LF answer", 600, 0, [](int) { return "\t\n"; }, crLf);
  {
    // A CR alone in line 200 of both files: two lines there, on both sides.
    Case c{"a lone CR in a line of a CR LF answer", "", "", 401, 'x', 'y'};
    for (int i = 0; i < 400; ++i) {
      const std::string text = line(40) + (i == 200 ? "a\rb" : "");
      c.output += text + "  \r\n";
      c.answer += text + "\r\n";
    }
    cases.push_back(c);
  }
  {
    // A byte 26 in line 300 of both files, which ends the answer's data: no pair from it on.
    Case c{"a byte 26 in a line of a CR LF answer", "", "", 300, 'a', 'a'};
    for (int i = 0; i < 400; ++i) {
      std::string text(1, 'a');
      text += line(40) + (i == 300 ? "\x1A" : "");
      c.output += text + " \r\n";
      c.answer += text + "\r\n";
    }
    cases.push_back(c);
  }
  {
    // The first byte of line 250 differs, among lines of one trailer.
    Case c{"a difference among lines of one trailer", "", "", 250, 'q', 'r'};
    for (int i = 0; i < 400; ++i) {
      const std::string text = line(40);
      c.output += (i == 250 ? "q" : "") + text + "  \r\n";
      c.answer += (i == 250 ? "r" : "") + text + "\n";
    }
    cases.push_back(c);
  }
  {
    // Line 300 of the output has a CR alone in its trailer: it ends there, and the next line
    // holds a space where the answer's line 301 holds its bytes.
    Case c{"a lone CR in a trailer", "", "", 301, ' ', 'a'};
    for (int i = 0; i < 400; ++i) {
      std::string text(1, 'a');
      text += line(40);
      c.output += text + (i == 300 ? " \r \n" : " \r\n");
      c.answer += text + "\n";
    }
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    std::int64_t count = 0;
    char outputNext = 0;
    char answerNext = 0;
    system.Run({"checker"}, [&] {
      OutputScanner.Open(NativeName(system.AddFile("output", c.output + "x")), RoleOutput);
      AnswerScanner.Open(NativeName(system.AddFile("answer", c.answer + "y")), RoleAnswer);
      detail::SettleLinesInWindow(OutputScanner, AnswerScanner, count);
      outputNext = OutputScanner.Window()[0];
      answerNext = AnswerScanner.Window()[0];
    });
    EXPECT_EQ(count, c.settled) << c.name;
    EXPECT_EQ(outputNext, c.outputNext) << c.name;
    EXPECT_EQ(answerNext, c.answerNext) << c.name;
  }
}

}  // namespace
}  // namespace checklib
