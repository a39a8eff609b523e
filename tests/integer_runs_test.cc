#include "checklib/integer_runs.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checklib/vector_level.h"

namespace checklib {
namespace {

// The library's internal parts, which these tests reach.
using namespace detail;

// The form has an x86 realisation only; elsewhere the walk a pair at a time is all there is.
#ifdef CHECKLIB_X86_VECTORS

bool IsRunBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The form a byte at a time, as its header describes it: the reference.
struct PlainForm {
  std::string bytes;
  std::vector<std::size_t> ends;
  bool stopped = false;
};

PlainForm PlainCanonical(std::string_view text, std::size_t blocks) {
  const std::size_t size = 64 * blocks;
  PlainForm form;
  // The first byte the form refuses, or `size`.
  std::size_t refused = size;
  for (std::size_t i = 0; i < size && refused == size; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool start = i == 0 || IsRunBlank(static_cast<unsigned char>(text[i - 1]));
    const bool afterSign = i > 0 && text[i - 1] == '-' &&
                           (i == 1 || IsRunBlank(static_cast<unsigned char>(text[i - 2])));
    if (afterSign && !(IsDigit(c) && c != '0')) refused = i;
    if (!IsRunBlank(c) && !IsDigit(c) && !(c == '-' && start)) refused = i;
  }
  form.stopped = refused < size;
  std::size_t i = 0;
  while (i < size && IsRunBlank(static_cast<unsigned char>(text[i]))) ++i;
  for (;;) {
    std::size_t end = i;
    while (end < size && !IsRunBlank(static_cast<unsigned char>(text[end]))) ++end;
    if (end >= refused || end == size) break;
    std::string_view token = text.substr(i, end - i);
    if (token[0] != '-') {
      while (!token.empty() && token[0] == '0') token.remove_prefix(1);
    }
    form.bytes += token;
    form.bytes += static_cast<char>(kIntegerRunSeparator);
    form.ends.push_back(end);
    i = end;
    while (i < size && IsRunBlank(static_cast<unsigned char>(text[i]))) ++i;
  }
  return form;
}

// The forms are made at the AVX2 and AVX-512 levels, each tested where the processor has it,
// called at that level whatever level the run forces.
class IntegerRunsTest : public testing::TestWithParam<VectorLevel> {
 protected:
  void SetUp() override {
    if (GetParam() > SupportedVectorLevel()) {
      GTEST_SKIP() << "needs the " << VectorLevelName(GetParam()) << " level";
    }
  }

  CanonicalIntegers Canonical(const std::string& text, std::size_t blocks, unsigned char* canonical,
                              IntegerRunBlocks& runs) const {
    const auto* const data = reinterpret_cast<const unsigned char*>(text.data());
    return GetParam() == VectorLevel::Avx512
               ? CanonicalIntegersAvx512(data, blocks, canonical, runs)
               : CanonicalIntegersAvx2(data, blocks, canonical, runs);
  }
};

INSTANTIATE_TEST_SUITE_P(Levels, IntegerRunsTest,
                         testing::Values(VectorLevel::Avx2, VectorLevel::Avx512),
                         [](const testing::TestParamInfo<VectorLevel>& info) {
                           return std::string(VectorLevelName(info.param));
                         });

std::vector<std::size_t> EndPositions(const IntegerRunBlocks& runs, std::size_t blocks) {
  std::vector<std::size_t> positions;
  for (std::size_t b = 0; b < blocks; ++b) {
    for (int bit = 0; bit < 64; ++bit) {
      if ((runs.ends[b] >> bit & 1) != 0)
        positions.push_back(64 * b + static_cast<std::size_t>(bit));
    }
  }
  return positions;
}

// Every token of the table between every pair of blanks, at every offset of a block, then
// across blocks: the form, its length, its tokens and their ends as the reference has them.
TEST_P(IntegerRunsTest, FormAgreesWithThePlainOneAtEveryOffset) {
  const std::string tokens[] = {
      // taken
      "7",
      "0",
      "00",
      "000000000000",
      "007",
      "120",
      "-5",
      "-120",
      "1234567890123456789012",
      std::string(70, '0') + "1",
      std::string(130, '0'),
      std::string(80, '9'),
      // refused
      "-0",
      "-007",
      "-",
      "--5",
      "5-",
      "+1",
      "1x",
      "x",
      "\x1a",
      "1\x1a",
      "-\t",
  };
  const std::string blanks[] = {" ", "\n", "\t", "\r\n", "   ", " \t \r\n", std::string(70, ' ')};
  std::uint32_t seed = 18;
  const auto random = [&seed](std::uint32_t bound) {
    seed = seed * 1664525 + 1013904223;
    return (seed >> 8) % bound;
  };
  constexpr std::size_t kTakenTokens = 12;
  for (std::size_t lead = 0; lead < 64; ++lead) {
    for (int round = 0; round < 40; ++round) {
      // A run of taken tokens, then now and then one refused, and the rest.
      std::string text(lead % 3 == 0 ? 0 : lead, '1');
      if (!text.empty()) text += ' ';
      std::string names;
      while (text.size() < 64 * kIntegerRunBlocks + 200) {
        const bool refuse = random(round % 4 == 0 ? 8 : 400) == 0;
        const std::size_t t =
            refuse ? kTakenTokens + random(std::size(tokens) - kTakenTokens) : random(kTakenTokens);
        text += tokens[t];
        text += blanks[random(std::size(blanks))];
        if (names.size() < 200) names.append(tokens[t], 0, 8).append("|");
      }
      for (std::size_t blocks :
           {std::size_t{1}, std::size_t{2}, std::size_t{5}, kIntegerRunBlocks}) {
        const PlainForm want = PlainCanonical(text, blocks);
        std::vector<unsigned char> canonical(64 * kIntegerRunBlocks + kIntegerRunSlack);
        IntegerRunBlocks runs = {};
        const CanonicalIntegers got = Canonical(text, blocks, canonical.data(), runs);
        std::string row = "lead ";
        row.append(std::to_string(lead)).append(", round ").append(std::to_string(round));
        row.append(", blocks ").append(std::to_string(blocks)).append(", tokens ").append(names);
        ASSERT_EQ(std::string(canonical.begin(),
                              canonical.begin() + static_cast<std::ptrdiff_t>(got.length)),
                  want.bytes)
            << row;
        ASSERT_EQ(got.tokens, want.ends.size()) << row;
        ASSERT_EQ(EndPositions(runs, got.blocks), want.ends) << row;
        ASSERT_EQ(got.stopped, want.stopped) << row;
      }
    }
  }
}

// A sign among blocks of digits and blanks only, which take a shorter route: at every offset,
// the last byte of a block among them, with what follows it in the next block.
TEST_P(IntegerRunsTest, SignsAmongDigitsAndBlanksOnly) {
  const char* const afterSign[] = {"5 ", "120\n", "0 ", "007 ", " ", "\t", "\n", "-5 "};
  for (std::size_t at = 0; at < 3 * 64; ++at) {
    for (const char* after : afterSign) {
      // Digits and blanks only, but for the sign at `at`, a token's first byte.
      std::string text;
      while (text.size() + 1 < at) text += text.size() % 7 == 5 ? "\n" : "09 ";
      text.resize(at, ' ');
      if (at > 0) text[at - 1] = ' ';
      text.append("-").append(after);
      while (text.size() < 4 * 64) text += "10 ";
      const PlainForm want = PlainCanonical(text, 4);
      std::vector<unsigned char> canonical(64 * kIntegerRunBlocks + kIntegerRunSlack);
      IntegerRunBlocks runs = {};
      const CanonicalIntegers got = Canonical(text, 4, canonical.data(), runs);
      const std::string row = "sign at " + std::to_string(at) + " before \"" + after + "\"";
      ASSERT_EQ(std::string(canonical.begin(),
                            canonical.begin() + static_cast<std::ptrdiff_t>(got.length)),
                want.bytes)
          << row;
      ASSERT_EQ(EndPositions(runs, got.blocks), want.ends) << row;
      ASSERT_EQ(got.stopped, want.stopped) << row;
    }
  }
}

// Pairs settled from two windows: only equal values, each side left right after the last pair
// settled, and, where nothing stops them, all but the pairs of the windows' last bytes.
TEST_P(IntegerRunsTest, SettlesTheEqualPairsAtTheStartOfBothWindows) {
  std::uint32_t seed = 24;
  const auto random = [&seed](std::uint32_t bound) {
    seed = seed * 1664525 + 1013904223;
    return (seed >> 8) % bound;
  };
  const char* const blanks[] = {" ", "\n", "\t", "\r\n", "  ", " \t\r\n"};
  struct Case {
    const char* name;
    // Pairs, and the first that differs (0 for none).
    int pairs;
    int differ;
    // Whether the output's values are zero-padded and its blanks varied.
    bool respelled;
    // What follows the value in the output's pair that differs; none for another value.
    const char* after = nullptr;
  };
  const Case cases[] = {
      {"respelled, all equal", 3000, 0, true},
      {"respelled, the first pair differs", 3000, 1, true},
      {"respelled, the second pair differs", 3000, 2, true},
      {"respelled, a pair deep in differs", 3000, 1777, true},
      {"respelled, short windows", 3, 0, true},
      // Bytes the form refuses right after digits: beyond where the form ends, they must not
      // read as the separator they are packed as.
      {"a byte 26 after the digits", 3000, 1500, true, "\x1a"},
      {"a control byte after the digits", 3000, 1200, true, "\x01"},
      {"a sign after the digits", 3000, 900, true, "-"},
      {"the same bytes", 3000, 0, false},
  };
  for (const Case& c : cases) {
    std::string output;
    std::string answer;
    std::vector<std::size_t> outEnds;
    std::vector<std::size_t> ansEnds;
    for (int i = 1; i <= c.pairs; ++i) {
      const std::uint32_t kind = random(10);
      std::string value(kind == 1 ? 1 : 0, '-');
      value.append(kind == 0   ? "0"
                   : kind == 1 ? std::to_string(1 + random(1000000))
                               : std::to_string(random(1000000000)));
      std::string received(c.respelled && kind != 1 ? random(4) : 0, '0');
      received.append(value);
      if (i == c.differ && c.after != nullptr) received.append(c.after);
      if (i == c.differ && c.after == nullptr) received.assign(1, value == "1" ? '2' : '1');
      output += received;
      outEnds.push_back(output.size());
      output += c.respelled ? blanks[random(std::size(blanks))] : " ";
      answer += value;
      ansEnds.push_back(answer.size());
      answer += ' ';
    }
    const SettledIntegers settled = SettleIntegerRuns(output, answer, GetParam());
    if (c.differ > 0) {
      EXPECT_EQ(settled.pairs, static_cast<std::uint64_t>(c.differ - 1)) << c.name;
    } else if (c.respelled) {
      // What is left is less than a block and its last token on either side.
      EXPECT_GT(settled.outputEnd + 64 + 20, output.size()) << c.name;
      EXPECT_GT(settled.answerEnd + 64 + 20, answer.size()) << c.name;
    } else {
      // Left to the shared run.
      EXPECT_EQ(settled.pairs, 0u) << c.name;
    }
    if (settled.pairs > 0) {
      EXPECT_EQ(settled.outputEnd, outEnds[settled.pairs - 1]) << c.name;
      EXPECT_EQ(settled.answerEnd, ansEnds[settled.pairs - 1]) << c.name;
    } else {
      EXPECT_EQ(settled.outputEnd, 0u) << c.name;
      EXPECT_EQ(settled.answerEnd, 0u) << c.name;
    }
  }
}

#endif  // CHECKLIB_X86_VECTORS

}  // namespace
}  // namespace checklib
