// The reals read a stretch at a time against the pair reading they stand in for: the tokens
// found, their values bit for bit, what they leave to the walk, the pairs compared four at a
// time against ClearlyWithin, and the shapes kept from one window to the next.
#include "checklib/real_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "checklib/decimal_scan.h"
#include "checklib/vector_level.h"

namespace checklib {
namespace {

// The library's internal parts, which these tests reach.
using namespace detail;

// The stretches have an x86 realisation only; elsewhere the walk a pair at a time is all there
// is.
#ifdef CHECKLIB_X86_VECTORS

// The stretches run at the AVX2 and AVX-512 levels, each tested where the processor has it,
// called at that level whatever level the run forces: the level of the test that runs.
VectorLevel RunLevel = VectorLevel::Avx2;

class RealRunsTest : public testing::TestWithParam<VectorLevel> {
 protected:
  void SetUp() override {
    if (GetParam() > SupportedVectorLevel()) {
      GTEST_SKIP() << "needs the " << VectorLevelName(GetParam()) << " level";
    }
    RunLevel = GetParam();
  }
};

INSTANTIATE_TEST_SUITE_P(Levels, RealRunsTest,
                         testing::Values(VectorLevel::Avx2, VectorLevel::Avx512),
                         [](const testing::TestParamInfo<VectorLevel>& info) {
                           return std::string(VectorLevelName(info.param));
                         });

bool IsRunBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A token as a window holds it: its first byte and the blank after it (the window's end where
// the window cuts it).
struct Span {
  std::size_t start;
  std::size_t end;
  std::size_t size() const { return end - start; }
};

// The window's bytes in an allocation of their own, so that a read past them is the
// sanitizer's to report, its tokens, and a copy with the room the pair reading needs around
// each of them: 17 bytes before the window and 16 after it, digits and letters that no mask
// may let in.
class Window {
 public:
  explicit Window(std::string_view text)
      : size_(text.size()), bytes_(new unsigned char[text.size() + 1]) {
    std::memcpy(bytes_.get(), text.data(), size_);
    padded_.assign("12345678901234567").append(text).append("9.e+-12345678901");
    for (std::size_t i = 0; i < size_;) {
      while (i < size_ && IsRunBlank(bytes_[i])) ++i;
      if (i == size_) break;
      const std::size_t start = i;
      while (i < size_ && !IsRunBlank(bytes_[i])) ++i;
      tokens_.push_back({start, i});
    }
  }

  const unsigned char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  const std::vector<Span>& tokens() const { return tokens_; }
  std::string Text(Span token) const {
    return std::string(reinterpret_cast<const char*>(data()) + token.start, token.size());
  }

  // The pair reading's verdict on the token, and its value where it takes it.
  bool PairValue(Span token, double* value) const {
    if (token.size() == 0 || token.size() > 16) return false;
    const auto* const at =
        reinterpret_cast<const unsigned char*>(padded_.data()) + 17 + token.start;
    const int size = static_cast<int>(token.size());
    double again = 0;
    return ApproximatePairSse2(at, size, at, size, value, &again);
  }

 private:
  std::size_t size_;
  std::unique_ptr<unsigned char[]> bytes_;
  std::string padded_;
  std::vector<Span> tokens_;
};

// Where the run's count is read into: filled with bytes no reading gives first, so that a value
// or position it never wrote does not pass for one.
std::unique_ptr<RealRun> FreshRun() {
  auto run = std::make_unique<RealRun>();
  std::memset(run.get(), 0xA5, sizeof(RealRun));
  return run;
}

std::size_t ReadRun(const Window& window, std::size_t tokens, RealRun& run) {
  return ReadRealRun(window.data(), window.size(), tokens, run, RunLevel);
}

// The 16 bytes from a token's start as the run tells their shape: digits all alike.
std::string PatternAt(const Window& window, const Span& token) {
  std::string bytes(reinterpret_cast<const char*>(window.data()) + token.start, 16);
  for (char& c : bytes) c = c >= '0' && c <= '9' ? '9' : c;
  return bytes;
}

// Whether the first and second tokens of a window of them look their shapes up in the same
// slot of the table while their patterns differ, so that each puts the other's out.
bool ShareASlot(const std::string& first, const std::string& second) {
  std::string text = first + " " + second + " " + first + " " + second;
  text.append(64 + 16, ' ');
  const Window window(text);
  const Span a = window.tokens()[0];
  const Span b = window.tokens()[1];
  return PatternAt(window, a) != PatternAt(window, b) &&
         RealShapeSlotAvx2(window.data() + a.start) == RealShapeSlotAvx2(window.data() + b.start);
}

// An exponent form with more mantissa digits than the run's shapes hold, which the pair reading
// takes up to 14 of.
bool LongExponentForm(const std::string& token) {
  const std::size_t letter = token.find_first_of("eE");
  if (letter == std::string::npos) return false;
  int digits = 0;
  for (std::size_t i = 0; i < letter; ++i) digits += token[i] >= '0' && token[i] <= '9';
  return digits > 12;
}

// An exponent of more digits than the run's shapes hold, which the pair reading takes up to 4 of.
bool LongExponent(const std::string& token) {
  const std::size_t letter = token.find_first_of("eE");
  if (letter == std::string::npos) return false;
  std::size_t digits = 0;
  for (std::size_t i = letter + 1; i < token.size(); ++i)
    digits += token[i] >= '0' && token[i] <= '9';
  return digits > 3;
}

// Whether the run takes the token, alone in a window: the pair reading does, and it is not past
// the run's shapes.
bool RunTakes(const std::string& token) {
  std::string text = token;
  text.append(64 + 17, ' ');
  const Window window(text);
  double value = 0;
  return window.PairValue(window.tokens()[0], &value) && !LongExponentForm(token) &&
         !LongExponent(token);
}

// What a check of one window found, for the tests that count it.
struct RunOutcome {
  std::size_t read = 0;
  // Whether the run read every token it may reach.
  bool whole = false;
};

// The run on `window` with `limit` against the pair reading of each token: the count within
// what the header's contract allows, each token read the window's i-th with the pair reading's
// value, bit for bit, and the first one not read one the run leaves to the walk.
void CheckRun(const Window& window, std::size_t limit, const std::string& row,
              RunOutcome* outcome = nullptr) {
  const auto run = FreshRun();
  const std::size_t count = ReadRun(window, limit, *run);
  const std::vector<Span>& tokens = window.tokens();
  // The tokens the run may reach: those that start in the whole blocks it reads, 17 bytes or
  // more before the window's end, up to the limit and the first of more than 16 bytes.
  const std::size_t size = window.size();
  const std::size_t blocks = size / 64 < kRealRunBlocks ? size / 64 : kRealRunBlocks;
  std::size_t reachable = 0;
  while (size >= 64 + 17 && reachable < tokens.size() && reachable < limit &&
         tokens[reachable].start < 64 * blocks && tokens[reachable].start + 17 <= size &&
         tokens[reachable].size() <= 16) {
    ++reachable;
  }
  ASSERT_LE(count, reachable) << row;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name =
        row + ", token " + std::to_string(i) + " \"" + window.Text(tokens[i]) + "\"";
    ASSERT_EQ(run->starts[i], tokens[i].start) << name;
    ASSERT_EQ(RealRunTokenEnd(window.data(), *run, i), tokens[i].end) << name;
    double value = 0;
    ASSERT_TRUE(window.PairValue(tokens[i], &value)) << name << ": the pair reading refuses it";
    ASSERT_EQ(std::memcmp(&run->values[i], &value, sizeof value), 0)
        << name << ": " << run->values[i] << " where the pair reading gives " << value;
  }
  if (outcome != nullptr) {
    outcome->read = count;
    outcome->whole = count == reachable;
  }
  if (count == reachable) return;
  const std::string refused = window.Text(tokens[count]);
  const std::string name = row + ", token " + std::to_string(count) + " \"" + refused + "\"";
  double value = 0;
  // Every token the pair reading takes is read, shapes that share a slot among them, but for the
  // forms past the run's shapes.
  ASSERT_TRUE(!window.PairValue(tokens[count], &value) || LongExponentForm(refused) ||
              LongExponent(refused))
      << name << " is one the run should read";
}

// A random token of one of the forms an output holds, or, where `edges`, of the forms at the
// edges of what the readings take and past them.
std::string RandomToken(std::mt19937_64& random, bool edges) {
  const auto pick = [&random](int n) { return static_cast<int>(random() % n); };
  const auto digit = [&]() { return static_cast<char>('0' + pick(10)); };
  std::string token;
  // Fixed point, its point anywhere or nowhere, now and then leading zeros and a sign.
  const auto fixed = [&](int digits) {
    if (pick(4) == 0) token += "+-"[pick(2)];
    const int point = pick(digits + 3) - 1;
    const bool zeros = pick(4) == 0;
    for (int d = 0; d < digits; ++d) {
      if (d == point) token += '.';
      token += zeros && d < digits / 2 ? '0' : digit();
    }
    if (point == digits) token += '.';
  };
  // An exponent of `digits` digits (more where its value needs them): a small one, or one that
  // makes the power of ten 10^22 or 10^-22, the last the readings take, or one past them, or
  // any.
  const auto exponent = [&](int digits, bool small) {
    const std::size_t point = token.find('.');
    const int fraction =
        point == std::string::npos ? 0 : static_cast<int>(token.size() - point - 1);
    const int kind = small ? 0 : pick(3);
    const int power = pick(2) == 0 ? 22 + pick(2) : -22 - pick(2);
    int value = kind == 0 ? pick(8) : kind == 1 ? power + fraction : pick(100000);
    token += "eE"[pick(2)];
    if (value < 0) {
      token += '-';
      value = -value;
    } else if (pick(3) > 0) {
      token += "+-"[pick(2)];
      if (kind == 1 && token.back() == '-') token.back() = '+';
    }
    const std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits) token.append(digits - text.size(), '0');
    token += text;
  };
  if (!edges) {
    // At most 12 digits and 16 bytes, with an exponent at most 10 and 2.
    if (pick(3) > 0) {
      fixed(1 + pick(12));
    } else {
      fixed(1 + pick(10));
      exponent(1 + pick(2), true);
    }
    return token;
  }
  const int form = pick(6);
  if (form == 0) {
    fixed(pick(17));
  } else if (form == 1) {
    // A mantissa of up to 13 digits, most often at the run's limit of 12, and an exponent of
    // 0 to 5 digits.
    fixed(pick(3) == 0 ? 12 + pick(2) : 1 + pick(13));
    exponent(pick(3) == 0 ? pick(6) : 1 + pick(2), false);
  } else if (form == 2) {
    // Exactly 16 or 17 bytes, with or without an exponent: the length the run takes last, and
    // the first it leaves.
    const std::size_t size = 16 + static_cast<std::size_t>(pick(2));
    const bool withExponent = pick(2) == 0;
    if (pick(2) == 0) token += "+-"[pick(2)];
    token += digit();
    if (pick(2) == 0) token += '.';
    const std::size_t room = withExponent ? size - 3 : size;
    while (token.size() < room) token += digit();
    if (withExponent) {
      token += "eE"[pick(2)];
      token += static_cast<char>('0' + pick(2));
      token += digit();
    }
  } else if (form == 3) {
    static const char* const odd[] = {"-",      "+",   ".",    "e5",    "E",    "-.",
                                      ".e1",    "1e",  "1e+",  "1.5e-", "\x1a", "1\x1a",
                                      "5.\x1a", "0x1", "1,5",  "\xb3",  "--1",  "1..2",
                                      "1e5.5",  "nan", "-inf", "1e1e1", "+-1",  "1.5e+-3"};
    token = odd[pick(static_cast<int>(std::size(odd)))];
    // Sixteen bytes 0: the pattern of a slot that was never filled in.
    if (pick(10) == 0) token.assign(16, '\0');
    if (pick(10) == 0) token.assign(static_cast<std::size_t>(17 + pick(30)), '1');
  } else {
    // A common token with one byte other than the form has it.
    fixed(1 + pick(12));
    if (pick(2) == 0) exponent(1 + pick(2), true);
    static const char others[] = {'x', '.', '/', '-', '+', 'e', 'E', '\x1a', '\xb3', '\0', ':'};
    token[static_cast<std::size_t>(pick(static_cast<int>(token.size())))] =
        others[pick(static_cast<int>(std::size(others)))];
  }
  return token.empty() ? "." : token;
}

void AppendBlanks(std::mt19937_64& random, std::string& text) {
  static const char blanks[] = {' ', '\t', '\r', '\n'};
  const int count =
      random() % 8 == 0 ? 1 + static_cast<int>(random() % 70) : 1 + static_cast<int>(random() % 3);
  for (int i = 0; i < count; ++i) text += blanks[random() % 4];
}

// Random windows of tokens of many forms between runs of the four blanks, the first token at
// every offset of a block, windows of less than the run reads, a few blocks and several KiB,
// and every limit: the run against the pair reading, with the table forgotten before some
// windows and kept across others.
TEST_P(RealRunsTest, RunAgreesWithThePairReading) {
  std::mt19937_64 random(18);
  const std::size_t sizes[] = {0, 50, 79, 80, 81, 100, 143, 144, 145, 300, 1000, 4000, 9000};
  const std::size_t limits[] = {16, 17, 31, 32, 33, 64, 100, 128, 200, 255, 256};
  std::size_t windows = 0;
  std::size_t whole = 0;
  std::size_t read = 0;
  ForgetRealShapes();
  for (std::size_t lead = 0; lead < 64; ++lead) {
    for (int round = 0; round < 12; ++round) {
      // Some rounds with many odd tokens; the others with one now and then, whose runs go far.
      const bool many = round % 3 == 0;
      std::string text;
      for (std::size_t i = 0; i < lead; ++i) text += " \t\r\n"[random() % 4];
      while (text.size() < 9000 + 64) {
        text += RandomToken(random, random() % (many ? 3 : 100) == 0);
        AppendBlanks(random, text);
      }
      for (std::size_t size : sizes) {
        if (random() % 3 == 0) ForgetRealShapes();
        const Window window(std::string_view(text).substr(0, size));
        const std::size_t limit = limits[random() % std::size(limits)];
        const std::string row = "lead " + std::to_string(lead) + ", round " +
                                std::to_string(round) + ", size " + std::to_string(size) +
                                ", limit " + std::to_string(limit);
        RunOutcome outcome;
        ASSERT_NO_FATAL_FAILURE(CheckRun(window, limit, row, &outcome));
        ++windows;
        whole += outcome.whole;
        read += outcome.read;
      }
    }
  }
  // The runs go far enough to mean something: most windows are read to the limit or the end of
  // the blocks, the others to a token the run leaves.
  EXPECT_GT(whole, windows / 2);
  EXPECT_GT(read, windows * 4);
}

// The pairs of ClearlyWithin's edges and random pairs near the tolerance's bound, in every
// position of every count from 0 to 9, so that every length of the last group is reached: the
// count is that of the pairs before the first ClearlyWithin refuses, or all of them.
TEST_P(RealRunsTest, CountAgreesWithClearlyWithinPairByPair) {
  const double tolerances[] = {0,    1e-22, 2e-22, 1e-15, 1e-9,
                               1e-6, 1e-4,  0.5,   0.6,   std::nextafter(0x1p64, 0.0)};
  struct Pair {
    double received;
    double expected;
  };
  // The edges: on the bounds and either side of them, absolute and relative, near 1, zeros of
  // both signs, both signs of the pair, the smallest and largest values a reading gives.
  std::vector<Pair> pool = {
      {0.500001, 0.5},
      {0.499999, 0.5},
      {0.5000011, 0.5},
      {0.5000009, 0.5},
      {-0.5000009, -0.5},
      {-5e-7, 5e-7},
      {-4e-7, 4e-7},
      {-0.0, 0.0},
      {0.0, -0.0},
      {0.0, 0.0},
      {1.000001, 1.0},
      {0.999999, 1.0},
      {1.0, 1.000001},
      {1.0000019, 1.000001},
      {1000001.0, 1e6},
      {1000000.9, 1e6},
      {1000001.1, 1e6},
      {1e-22, 2e-22},
      {1e-22, 3e-22},
      {1e-22, 1e-22},
      {1.2345678901234568e40, 1.234567890123456e40},
      {1.2345678901234568e40, 1.2345678901234568e40},
      {-0.1, 0.4},
      {0.1, -0.4},
      {0.5, 0.5},
      {-0.5, 0.5},
      {0.5, 7e3},
      {1.8446744073709552e41, 1.8446744073709552e41},
      {1.8446744073709552e41, -1.8446744073709552e41},
  };
  std::mt19937_64 random(64);
  // Pairs a few units of the bound's last bits from it, either side, of many magnitudes.
  for (int i = 0; i < 4000; ++i) {
    const double tolerance = tolerances[random() % std::size(tolerances)];
    const double expected = (random() % 2 == 0 ? 1 : -1) *
                            std::ldexp(1.0 + static_cast<double>(random() % 1000000) / 1e6,
                                       static_cast<int>(random() % 120) - 70);
    const double bound = tolerance * std::fmax(1.0, std::fabs(expected));
    const double step = std::ldexp(1.0, -(40 + static_cast<int>(random() % 12)));
    const double offset = bound * (1 + (random() % 2 == 0 ? step : -step));
    pool.push_back({expected + (random() % 2 == 0 ? offset : -offset), expected});
  }
  for (double tolerance : tolerances) {
    // The pool split by ClearlyWithin's verdict at this tolerance.
    std::vector<Pair> within;
    std::vector<Pair> refused;
    for (const Pair& pair : pool) {
      (ClearlyWithin(pair.received, pair.expected, tolerance) ? within : refused).push_back(pair);
    }
    ASSERT_FALSE(refused.empty()) << tolerance;
    for (std::size_t count = 0; count <= 9; ++count) {
      for (std::size_t first = 0; first <= count; ++first) {
        for (int round = 0; round < 200; ++round) {
          // Within before `first` where the tolerance has any, then any pair, the lanes past
          // the count too, which must decide nothing.
          double received[16];
          double expected[16];
          for (std::size_t i = 0; i < count + 4; ++i) {
            const bool inside = i < first && !within.empty();
            const std::vector<Pair>& from =
                inside ? within : (i < count && random() % 2 == 0 ? refused : pool);
            const Pair& pair = from[random() % from.size()];
            received[i] = pair.received;
            expected[i] = pair.expected;
          }
          std::size_t want = 0;
          while (want < count && ClearlyWithin(received[want], expected[want], tolerance)) ++want;
          ASSERT_EQ(CountClearlyWithinAvx2(received, expected, count, tolerance), want)
              << "tolerance " << tolerance << ", count " << count << ", first refused " << want
              << ": " << received[want] << " against " << expected[want];
        }
      }
    }
  }
}

// An answer's values and an output that spells each the same value its own way, and what one
// case changes in them.
struct RespelledPairs {
  std::string output;
  std::string answer;
  // The blank after each token.
  std::vector<std::size_t> outEnds;
  std::vector<std::size_t> ansEnds;
};

struct Respelling {
  const char* name;
  int pairs;
  // The output's spelling of the answer's value, which is "%.6f".
  const char* format;
  // The pair changed, or -1: its output value out of tolerance where `token` is null, else
  // `token` put on the output's side, or on the answer's where `onAnswer`.
  int changed = -1;
  const char* token = nullptr;
  bool onAnswer = false;
  // The pairs before `sameBefore` and from `sameFrom` on are the answer's bytes.
  int sameBefore = 0;
  int sameFrom = 1 << 30;
  double tolerance = 1e-4;
};

RespelledPairs Respell(const Respelling& c, std::mt19937_64& random) {
  static const char* const outBlanks[] = {" ", "\t", "\r\n", "\n", " \t", "\r\n\r\n"};
  RespelledPairs pairs;
  for (int i = 0; i < c.pairs; ++i) {
    // Values of both signs from 10^-3 to 10^3, so that an exponent form has both of its signs.
    const double magnitude = std::pow(10.0, static_cast<double>(random() % 6000) / 1000 - 3);
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", random() % 3 == 0 ? -magnitude : magnitude);
    std::string answer = text;
    double value = std::strtod(answer.c_str(), nullptr);
    if (i == c.changed && c.token == nullptr) value += 1;
    std::snprintf(text, sizeof text, c.format, value);
    std::string output = text;
    const bool same = i < c.sameBefore || i >= c.sameFrom;
    if (same) output = answer;
    if (i == c.changed && c.token != nullptr) (c.onAnswer ? answer : output) = c.token;
    pairs.answer += answer;
    pairs.ansEnds.push_back(pairs.answer.size());
    pairs.answer += i % 10 == 9 ? "\n" : " ";
    pairs.output += output;
    pairs.outEnds.push_back(pairs.output.size());
    pairs.output += same ? (i % 10 == 9 ? "\n" : " ") : outBlanks[random() % std::size(outBlanks)];
  }
  return pairs;
}

// Answers respelled as outputs are, a pair out of tolerance or a token the run does not take on
// either side at the first pairs, at the stretches' edges (16, 16 + 32, ...) and deep in, the
// same bytes, short windows, tolerances the comparison leaves alone: exactly the pairs before
// the first such, and each side left right after the last of them. A stop before that, where
// nothing changed, is two shapes of one output's spelling that share a slot.
TEST_P(RealRunsTest, SettlesThePairsWithinFromBothStarts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Respelling cases[] = {
      // Nothing changed: all but the last pairs, which the blocks do not hold whole.
      {"one more digit", 3000, "%.7f"},
      {"an exponent form of both signs", 3000, "%.6e"},
      {"an exponent form with a capital letter", 3000, "%.9E"},
      {"shortest form", 3000, "%g"},
      {"signs", 3000, "%+.6f"},
      // A pair out of tolerance: at the first pairs, at either side of each stretch's end, and
      // deep in.
      {"out of tolerance at 0", 3000, "%.7f", 0},
      {"out of tolerance at 1", 3000, "%.7f", 1},
      {"out of tolerance at 3", 3000, "%.6e", 3},
      {"out of tolerance at 4", 3000, "%.6e", 4},
      {"out of tolerance at 15", 3000, "%.7f", 15},
      {"out of tolerance at 16", 3000, "%.7f", 16},
      {"out of tolerance at 17", 3000, "%.6e", 17},
      {"out of tolerance at 47", 3000, "%.7f", 47},
      {"out of tolerance at 48", 3000, "%g", 48},
      {"out of tolerance at 49", 3000, "%.7f", 49},
      {"out of tolerance at 111", 3000, "%.6e", 111},
      {"out of tolerance at 112", 3000, "%.7f", 112},
      {"out of tolerance at 240", 3000, "%.7f", 240},
      {"out of tolerance at 496", 3000, "%.6e", 496},
      {"out of tolerance at 751", 3000, "%.7f", 751},
      {"out of tolerance at 1777", 3000, "%+.6f", 1777},
      // A token the run leaves to the walk, on the output's side.
      {"a byte 26 at 0", 3000, "%.7f", 0, "\x1a"},
      {"a byte 26 after a value at 16", 3000, "%.7f", 16, "0.5\x1a"},
      {"a letter at 1", 3000, "%.7f", 1, "1.5x"},
      {"17 bytes at 15", 3000, "%.7f", 15, "0.000000000000001"},
      {"13 digits and an exponent at 17", 3000, "%.6e", 17, "1.000000000000e0"},
      {"an exponent out of range at 48", 3000, "%.6e", 48, "1e99"},
      {"a lone sign at 112", 3000, "%.7f", 112, "-"},
      {"a long token deep in", 3000, "%.7f", 1000, "0.10000000000000000000000000000001"},
      // And on the answer's.
      {"the answer's 17 bytes at 0", 3000, "%.7f", 0, "0.000000000000001", true},
      {"the answer's 17 bytes at 16", 3000, "%.7f", 16, "0.000000000000001", true},
      {"the answer's 13 digits and an exponent at 49", 3000, "%.6e", 49, "1.000000000000e0", true},
      {"the answer's byte 26 at 300", 3000, "%.7f", 300, "\x1a", true},
      // The same bytes, which the shared run takes.
      {"the same bytes", 3000, "%.6f", -1, nullptr, false, 3000},
      {"the same bytes for the first 64", 3000, "%.7f", -1, nullptr, false, 12},
      {"the same bytes from pair 100 on", 3000, "%.7f", -1, nullptr, false, 0, 100},
      // Windows too short for a stretch.
      {"short windows", 3, "%.7f"},
      {"a short output", 8, "%g"},
      // Tolerances the comparison leaves alone, and the largest it takes.
      {"a tolerance of zero", 3000, "%.7f", -1, nullptr, false, 0, 1 << 30, 0},
      {"a negative tolerance", 3000, "%.7f", -1, nullptr, false, 0, 1 << 30, -1},
      {"a tolerance that is no number", 3000, "%.7f", -1, nullptr, false, 0, 1 << 30, nan},
      {"a tolerance of 2^64", 3000, "%.7f", -1, nullptr, false, 0, 1 << 30, 0x1p64},
      {"the largest tolerance taken", 3000, "%.7f", 500, nullptr, false, 0, 1 << 30,
       std::nextafter(0x1p64, 0.0)},
  };
  std::mt19937_64 random(24);
  for (const Respelling& c : cases) {
    ForgetRealShapes();
    const RespelledPairs pairs = Respell(c, random);
    const SettledReals settled = SettleRealRuns(pairs.output, pairs.answer, c.tolerance, RunLevel);
    const bool tolerated = c.tolerance > 0 && c.tolerance < 0x1p64;
    const bool shortWindow = pairs.output.size() < 80 || pairs.answer.size() < 80;
    if (!tolerated || shortWindow ||
        std::memcmp(pairs.output.data(), pairs.answer.data(), 64) == 0) {
      EXPECT_EQ(settled.pairs, 0u) << c.name;
    } else if (c.changed >= 0 && c.tolerance < 1) {
      EXPECT_EQ(settled.pairs, static_cast<std::uint64_t>(c.changed)) << c.name;
    } else if (c.sameFrom < c.pairs) {
      // Stopped where a stretch starts on the same 64 bytes, at or past the first of them.
      EXPECT_GE(settled.pairs, static_cast<std::uint64_t>(c.sameFrom)) << c.name;
      EXPECT_EQ(std::memcmp(pairs.output.data() + settled.outputEnd,
                            pairs.answer.data() + settled.answerEnd, 64),
                0)
          << c.name;
    } else {
      // What is left on the side that ran out is less than its last blocks, the 16 bytes after
      // them and a token.
      EXPECT_TRUE(settled.outputEnd + 64 + 16 + 20 > pairs.output.size() ||
                  settled.answerEnd + 64 + 16 + 20 > pairs.answer.size())
          << c.name << ": " << settled.pairs << " pairs settled";
    }
    ASSERT_LE(settled.pairs, static_cast<std::uint64_t>(c.pairs)) << c.name;
    if (settled.pairs > 0) {
      EXPECT_EQ(settled.outputEnd, pairs.outEnds[settled.pairs - 1]) << c.name;
      EXPECT_EQ(settled.answerEnd, pairs.ansEnds[settled.pairs - 1]) << c.name;
    } else {
      EXPECT_EQ(settled.outputEnd, 0u) << c.name;
      EXPECT_EQ(settled.answerEnd, 0u) << c.name;
    }
  }
}

// A pair within the relative bound of its received value but not of its expected one, at every
// place of a stretch: the bound is the answer's, so the pairs before it are settled and it is
// not, whichever side's stretch is the longer.
TEST_P(RealRunsTest, TheBoundIsTheAnswersWhereThePairsParted) {
  // 1.0000005 apart: past 1e-6 of the answer's 1e6, within 1e-6 of the output's value.
  const std::string received = "1000001.0000005";
  const std::string expected = "1000000";
  for (const std::size_t at : {0, 1, 3, 4, 5, 15, 16, 17, 47, 48, 200, 700}) {
    std::string output;
    std::string answer;
    for (std::size_t i = 0; i < 800; ++i) {
      output += (i == at ? received : "1.25000001") + (i % 7 == 6 ? "\n" : " ");
      answer += (i == at ? expected : "1.25") + " ";
    }
    ForgetRealShapes();
    const SettledReals settled = SettleRealRuns(output, answer, 1e-6, RunLevel);
    EXPECT_EQ(settled.pairs, at) << "at " << at;
  }
}

// Tokens of every shape: every length to 16, the point in every place or none, with and
// without a sign, and exponent forms with every count of mantissa digits the run holds.
std::vector<std::string> EveryShape() {
  std::vector<std::string> shapes;
  const std::string digits = "7350918264735091";
  for (const std::string sign : {"", "-", "+"}) {
    for (std::size_t length = sign.size() + 1; length <= 16; ++length) {
      const std::size_t body = length - sign.size();
      shapes.push_back(sign + digits.substr(0, body));
      // The point before each digit of the others, or after the last.
      for (std::size_t point = 0; body > 1 && point < body; ++point) {
        shapes.push_back(sign + digits.substr(0, point) + "." +
                         digits.substr(point, body - 1 - point));
      }
    }
    for (std::size_t mantissa = 1; mantissa <= 12; ++mantissa) {
      // Small exponents, and those that make the powers of ten 10^22 and 10^-22, the last the
      // run takes.
      const std::string largest = "e+" + std::to_string(21 + mantissa);
      const std::string smallest = "E-00" + std::to_string(23 - mantissa + 100).substr(1);
      for (const std::string& exponent :
           {std::string("e5"), std::string("E-7"), std::string("e+12"), largest, smallest}) {
        const std::string point = mantissa > 1 ? "." : "";
        const std::string token =
            sign + digits.substr(0, 1) + point + digits.substr(1, mantissa - 1) + exponent;
        if (token.size() <= 16) shapes.push_back(token);
      }
    }
  }
  return shapes;
}

// A window of the tokens one after another, in the order given.
Window WindowOf(const std::vector<std::string>& tokens) {
  std::string text;
  for (const std::string& token : tokens) text.append(token).append(" ");
  text.append(64 + 16, ' ');
  return Window(text);
}

// Windows that alternate many shapes, with the table forgotten first and with it full of the
// shapes before: each token read by its own shape, whatever another's held its slot.
TEST_P(RealRunsTest, ShapesAlternatingInOneWindow) {
  const std::vector<std::string> shapes = EveryShape();
  // Now and then a shape just past those the run takes: a power of ten of 10^23 or 10^-23, an
  // exponent of 5 digits, 13 mantissa digits, 17 bytes.
  const char* const justPast[] = {"1e23",
                                  "7.5e24",
                                  "-1e23",
                                  "1.5e-22",
                                  "1e-23",
                                  "-12.5E-0021",
                                  "1e00005",
                                  "-1.5E+00002",
                                  "1.234567890123e5",
                                  "-1.234567890123E-5",
                                  "12345678901234567",
                                  "-1.5555555555e10",
                                  "+1.234567890123456"};
  std::mt19937_64 random(4);
  std::size_t read = 0;
  for (int round = 0; round < 400; ++round) {
    if (round % 2 == 0) ForgetRealShapes();
    std::vector<std::string> tokens;
    for (int i = 0; i < 40; ++i) {
      tokens.push_back(random() % 20 == 0 ? justPast[random() % std::size(justPast)]
                                          : shapes[random() % shapes.size()]);
    }
    RunOutcome outcome;
    ASSERT_NO_FATAL_FAILURE(
        CheckRun(WindowOf(tokens), kRealRunTokens, "round " + std::to_string(round), &outcome));
    read += outcome.read;
  }
  EXPECT_GT(read, 400u * 8);
}

// Pairs of shapes whose slot is the same, each read after the other has held the slot, and in
// groups of four together, which are read apart: the pattern of 16 bytes keeps them apart. The
// search reads every pair it tries, so that a shape taken for another's is caught there as well.
TEST_P(RealRunsTest, ShapesThatShareASlotAreNotTakenForEachOther) {
  const std::vector<std::string> shapes = EveryShape();
  std::size_t collisions = 0;
  for (std::size_t a = 0; a < shapes.size(); ++a) {
    for (std::size_t b = a + 1; b < shapes.size(); ++b) {
      const std::string& first = shapes[a];
      const std::string& second = shapes[b];
      const std::string row = "\"" + first + "\" and \"" + second + "\"";
      ASSERT_NO_FATAL_FAILURE(CheckRun(WindowOf({first, second, first, second}), 4, row));
      if (!ShareASlot(first, second)) continue;
      ++collisions;
      // Together in one group, which is read apart.
      RunOutcome together;
      ASSERT_NO_FATAL_FAILURE(
          CheckRun(WindowOf({first, second, first, second}), kRealRunTokens, row, &together));
      EXPECT_TRUE(together.whole || !RunTakes(first) || !RunTakes(second)) << row;
      // Each in groups of its own, the slot handed from one to the other and back.
      std::vector<std::string> tokens;
      for (int group = 0; group < 6; ++group) {
        for (int i = 0; i < 4; ++i) tokens.push_back(group % 2 == 0 ? first : second);
      }
      RunOutcome outcome;
      ASSERT_NO_FATAL_FAILURE(CheckRun(WindowOf(tokens), kRealRunTokens, row, &outcome));
      if (RunTakes(first) && RunTakes(second)) {
        EXPECT_EQ(outcome.read, tokens.size()) << row;
      }
    }
  }
  // The search reached collisions.
  EXPECT_GT(collisions, 0u);
}

// The two signs of one shape, of the mantissa and of the exponent as an exponent form prints
// both, are different shapes: their slots must differ, or a column of such values would end
// every stretch at its first pair. One family may share a slot by chance, as any two shapes
// may; not all of them.
TEST_P(RealRunsTest, TheSignsOfOneShapeHaveSlotsOfTheirOwn) {
  const char* const families[][2] = {
      {"-1.5", "+1.5"},
      {"-0.250000", "+0.250000"},
      {"-12345.678", "+12345.678"},
      {"1.5e-05", "1.5e+05"},
      {"1.234567e-02", "1.234567e+02"},
      {"-1.234567e-02", "-1.234567e+02"},
      {"1.23e-5", "1.23e+5"},
      {"1.000000000E-10", "1.000000000E+10"},
      {"-7e-1", "+7e-1"},
      {"5e-3", "5e+3"},
      {"-3.14159", "+3.14159"},
      {"2.5E-07", "2.5E+07"},
  };
  int shared = 0;
  std::string which;
  for (const auto& family : families) {
    if (ShareASlot(family[0], family[1])) {
      ++shared;
      which.append(" ").append(family[0]);
    }
  }
  EXPECT_LE(shared, 1) << which;
}

// After the table is forgotten, a slot never filled in since matches only the pattern of 16
// bytes 0, which it must not take; the tokens before it are read as ever.
TEST_P(RealRunsTest, ForgottenShapesTakeNothing) {
  for (std::size_t before = 0; before < 9; ++before) {
    ForgetRealShapes();
    std::vector<std::string> tokens(before, "2.5");
    tokens.push_back(std::string(16, '\0'));
    tokens.push_back("1.5");
    const Window window = WindowOf(tokens);
    RunOutcome outcome;
    const std::string row = std::to_string(before) + " before";
    ASSERT_NO_FATAL_FAILURE(CheckRun(window, kRealRunTokens, row, &outcome));
    EXPECT_EQ(outcome.read, before) << row;
  }
}

// Windows of tokens of one and two digits between single blanks, up to 32 starts a block, at
// every offset of a block and limit: every start listed, those past 16 in a block among them.
TEST_P(RealRunsTest, DenseWindowsListEveryStart) {
  std::mt19937_64 random(32);
  for (std::size_t offset = 0; offset < 64; ++offset) {
    for (const std::size_t limit : {std::size_t{16}, std::size_t{100}, kRealRunTokens}) {
      std::string text(offset, ' ');
      while (text.size() < 2000) {
        text += std::to_string(random() % (random() % 4 == 0 ? 100 : 10));
        text += random() % 16 == 0 ? '\n' : ' ';
      }
      const std::string row =
          "offset " + std::to_string(offset) + ", limit " + std::to_string(limit);
      RunOutcome outcome;
      ASSERT_NO_FATAL_FAILURE(CheckRun(Window(text), limit, row, &outcome));
      EXPECT_TRUE(outcome.whole) << row;
    }
  }
}

// The shapes a window's tokens bring, whichever token of a group brings one, kept in their own
// slots as the run meets them: after one run over a window whose patterns share no slot, with
// the table forgotten first, every token's shape is kept where its slot is.
TEST_P(RealRunsTest, EveryShapeMetIsKeptInItsSlot) {
  const char* const kinds[] = {"1.5", "12.25", "-3.125", "400", "7e5", "-0.5e-3", "+9.75"};
  std::mt19937_64 random(7);
  int checked = 0;
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> tokens;
    for (int i = 0; i < 40; ++i) tokens.push_back(kinds[random() % std::size(kinds)]);
    const Window window = WindowOf(tokens);
    std::map<std::size_t, std::string> patterns;
    bool shared = false;
    for (const Span& token : window.tokens()) {
      std::string& kept = patterns[RealShapeSlotAvx2(window.data() + token.start)];
      const std::string pattern = PatternAt(window, token);
      shared = shared || (!kept.empty() && kept != pattern);
      kept = pattern;
    }
    if (shared) continue;
    ForgetRealShapes();
    const auto run = FreshRun();
    const std::string row = "round " + std::to_string(round);
    ASSERT_EQ(ReadRun(window, kRealRunTokens, *run), window.tokens().size()) << row;
    for (const Span& token : window.tokens()) {
      ASSERT_TRUE(RealShapeKeptAvx2(window.data() + token.start))
          << row << ", \"" << window.Text(token) << "\" at " << token.start;
    }
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

#endif  // CHECKLIB_X86_VECTORS

}  // namespace
}  // namespace checklib
