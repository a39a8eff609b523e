// The fast reading of decimals where they lie: runs of digits eight at a time, and the nearest
// double of a short decimal, both against the long exact path on hard cases and random tokens.
#include "checklib/decimal_scan.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "checklib/numbers.h"

namespace checklib::detail {
namespace {

// The long path alone, fed a byte at a time.
RealValue LongPath(const std::string& token) {
  RealParser parser;
  for (char c : token) parser.Add(static_cast<unsigned char>(c));
  return parser.Finish();
}

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// The fast path on `token` in both of its forms: alone, where no byte past the token is read,
// and as a window holds it, a blank and then more bytes after it. Both must agree.
bool FastBothWays(const std::string& token, const std::string& after, double* value) {
  double alone = 0;
  const bool takenAlone = ScanRealFast<false>(Bytes(token), Bytes(token) + token.size(), &alone);
  const std::string window = token + " " + after + std::string(8, '7');
  double inWindow = 0;
  const bool takenInWindow =
      ScanRealFast<true>(Bytes(window), Bytes(window) + token.size(), &inWindow);
  EXPECT_EQ(takenAlone, takenInWindow) << token;
  if (takenAlone && takenInWindow) {
    EXPECT_EQ(std::memcmp(&alone, &inWindow, sizeof alone), 0) << token;
  }
  *value = alone;
  return takenAlone;
}

// Every count of leading digits, each byte that borders the digits, and a token that ends
// inside a run of digits, where the bytes past its end must not count.
TEST(DecimalScanTest, LeadingDigits) {
  const struct {
    const char* name;
    std::string bytes;
    std::size_t end;
    int count;
    std::uint32_t value;
  } cases[] = {
      {"none", "x1234567", 8, 0, 0},
      {"one", "7 234567", 8, 1, 7},
      {"seven", "1234567.", 8, 7, 1234567},
      {"eight", "12345678", 8, 8, 12345678},
      {"eight then more", "123456789", 9, 8, 12345678},
      {"leading zeros", "00000042", 8, 8, 42},
      {"all zeros", "00000000", 8, 8, 0},
      {"all nines", "99999999", 8, 8, 99999999},
      {"the byte below zero", "12/45678", 8, 2, 12},
      {"the byte above nine", "123:5678", 8, 3, 123},
      {"a digit with the high bit",
       "12\xB3"
       "45678",
       8, 2, 12},
      {"the byte 0xFF",
       "1\xFF"
       "345678",
       8, 1, 1},
      {"a byte 26",
       "1234\x1a"
       "678",
       8, 4, 1234},
      {"the token ends inside digits", "12345678", 3, 3, 123},
      {"the token ends at once", "12345678", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const unsigned char* const p = Bytes(c.bytes);
    const DigitRun alone = LeadingDigits<false>(p, p + c.end);
    EXPECT_EQ(alone.count, c.count) << c.name;
    EXPECT_EQ(alone.value, c.value) << c.name;
    // The window form relies on a non-digit at the end, which only these rows have.
    if (c.end == c.bytes.size() || !std::isdigit(static_cast<unsigned char>(c.bytes[c.end]))) {
      const std::string padded = c.bytes + std::string(8, ' ');
      const DigitRun window = LeadingDigits<true>(Bytes(padded), Bytes(padded) + c.end);
      EXPECT_EQ(window.count, c.count) << c.name;
      EXPECT_EQ(window.value, c.value) << c.name;
    }
  }
}

// What the fast path takes, and that it gives the long path's double, bit for bit, there; and
// ParseReal's result on each token.
TEST(DecimalScanTest, HardCasesAgainstTheLongPath) {
  const struct {
    std::string token;
    bool taken;
  } cases[] = {
      // The usual forms.
      {"728.450075", true},
      {"728.4500754", true},
      {"7.284500754e+02", true},
      {"-0.000001", true},
      {"+.5", true},
      {"5.", true},
      {"1E-3", true},
      {"0", true},
      {"-0", true},
      {"-0.0e5", true},
      // Runs of digits across the 8-byte steps.
      {"12345678", true},
      {"123456789", true},
      {"1234567812345678", true},
      {"12345678.12345678", true},
      {"0.1234567812345678", true},
      {"00000000000000000001", false},  // 20 digits, leading zeros counted
      {"0000000000000000001", true},    // 19
      // Halfway between two doubles, where the one rounding goes to even.
      {"9007199254740993", true},  // 2^53 + 1, beyond the one division: the wide path's
      {"9007199254740995", true},  // 2^53 + 3, to the even one above
      {"9007199254740992", true},  // 2^53
      {"9007199254740991", true},
      {"4503599627370497.5", true},        // 2^52 + 1.5, 17 digits
      {"4503599627370497.500001", false},  // 22 digits
      {"0.1", true},
      {"0.3", true},
      {"2.2250738585072014e-10", false},  // 17 digits, above 2^53
      {"9007199254740.991", true},        // just below 2^53, with a point
      // 17 to 19 digits, within 10^22 either way.
      {"12345678901234567", true},
      {"1.2345678901234567", true},
      {"323.83276483316234", true},
      {"0.30000000000000004", true},
      {"1234567890123456789", true},
      {"9999999999999999999", true},
      {"9999999999999999999e22", true},
      {"9999999999999999999e-22", true},
      {"1844674407370955161", true},    // 2^64 / 10, 19 digits
      {"1844674407370955161e1", true},  // 2^64 - 6
      {"18446744073709551.61e3", true},
      {"9007199254740993e-22", true},
      {"9007199254740993e22", true},
      // Above a tie by less than the 64 bits kept of the quotient show: the remainder alone
      // rounds them up.
      {"9539105065349887916e-22", true},
      {"9924433553784472355e-22", true},
      {"9237153913664688837e-22", true},
      // Above a tie by the bits of the product below the 64 kept.
      {"3843330594216755189e22", true},
      {"5249156214582066142e17", true},
      {"9007199254740993e23", false},
      {"9007199254740993e-23", false},
      {"18446744073709551615", false},  // 2^64 - 1, 20 digits
      {"18446744073709551616", false},  // 2^64
      // The limits of the exact powers of ten.
      {"1e22", true},
      {"1e-22", true},
      {"9007199254740991e22", true},
      {"9007199254740991e-22", true},
      {"1e23", false},
      {"1e-23", false},
      {"123.456e20", true},                   // 10^17 after the point's shift
      {"0.000000000000000000000001", false},  // 25 digits
      {"1e+0000022", false},                  // 7 exponent digits: the long path's
      {"1e00022", true},
      // Subnormals and the range's ends are the long path's.
      {"4.9406564584124654e-324", false},
      {"2.2250738585072009e-308", false},
      {"1.7976931348623157e308", false},
      {"1e-400", false},
      {"1e400", false},
      // Not numbers: the long path says so.
      {"", false},
      {"-", false},
      {".", false},
      {"-.", false},
      {"e5", false},
      {"1e", false},
      {"1e+", false},
      {"1e-x", false},
      {"1.2.3", false},
      {"1..2", false},
      {"--1", false},
      {"1-", false},
      {"12a", false},
      {"nan", false},
      {"inf", false},
      {"0x10", false},
  };
  for (const auto& c : cases) {
    double value = 0;
    const bool taken = FastBothWays(c.token, "", &value);
    EXPECT_EQ(taken, c.taken) << c.token;
    const RealValue exact = LongPath(c.token);
    // ParseReal, which takes the 17 to 19 digits the fast path leaves by a short text, agrees
    // with the long path on every token.
    const RealValue parsed = ParseReal(c.token);
    EXPECT_EQ(parsed.kind, exact.kind) << c.token;
    EXPECT_EQ(std::memcmp(&parsed.value, &exact.value, sizeof exact.value), 0)
        << c.token << ": " << parsed.value << " against " << exact.value;
    if (!taken) continue;
    ASSERT_EQ(exact.kind, RealKind::Number) << c.token;
    EXPECT_EQ(std::memcmp(&value, &exact.value, sizeof value), 0)
        << c.token << ": " << value << " against " << exact.value;
  }
}

// Ties and their neighbours, where a rounding that is off by the least shows: for an odd h in
// [2^53, 2^54), h × 2^-k lies halfway between two doubles, and it is the decimal h × 5^k ×
// 10^-k, of 16 to 19 digits; one more or one less in the last digit must round away from it.
TEST(DecimalScanTest, TiesAndTheirNeighbours) {
  std::mt19937_64 random(53);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t h = (std::uint64_t{1} << 53) + (random() % (std::uint64_t{1} << 53) | 1);
    const int k = static_cast<int>(random() % 5);
    std::uint64_t m = h;
    for (int j = 0; j < k; ++j) m *= 5;
    // At most 19 digits.
    if (m >= 9999999999999999999u) continue;
    for (const std::uint64_t near : {m - 1, m, m + 1}) {
      const std::string digits = std::to_string(near);
      // The point k digits from the end, or the exponent form.
      const std::size_t point = digits.size() - static_cast<std::size_t>(k);
      const std::string token = random() % 2 == 0
                                    ? digits + "e-" + std::to_string(k)
                                    : digits.substr(0, point) + "." + digits.substr(point);
      double value = 0;
      ASSERT_TRUE(FastBothWays(token, "", &value)) << token;
      const RealValue exact = LongPath(token);
      ASSERT_EQ(std::memcmp(&value, &exact.value, sizeof value), 0)
          << token << ": " << value << " against " << exact.value;
    }
  }
}

// Random tokens as contestants print them and a few they should not: every digit count to 21,
// the point anywhere, signs, exponents around the limits; whatever the fast path takes must be
// the long path's double, and a token is taken in a window as alone whatever follows it.
TEST(DecimalScanTest, RandomTokensAgainstTheLongPath) {
  std::mt19937_64 random(18);
  int taken = 0;
  const int rounds = 200000;
  for (int i = 0; i < rounds; ++i) {
    std::string token;
    switch (random() % 8) {
      case 0:
        token += '-';
        break;
      case 1:
        token += '+';
        break;
    }
    const int digits = static_cast<int>(random() % 22);
    const int point = static_cast<int>(random() % (digits + 2)) - 1;
    for (int d = 0; d < digits; ++d) {
      if (d == point) token += '.';
      token += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
    }
    if (point == digits) token += '.';
    if (random() % 3 == 0) {
      token += random() % 2 == 0 ? 'e' : 'E';
      if (random() % 2 == 0) token += random() % 2 == 0 ? '-' : '+';
      token += std::to_string(random() % 40);
    }
    // Now and then a byte that makes it no number.
    if (random() % 16 == 0 && !token.empty())
      token[random() % token.size()] = "x./-e\x1a"[random() % 6];
    const std::string after = random() % 2 == 0 ? "123456789" : ".e-5";
    const RealValue exact = LongPath(token);
    const RealValue parsed = ParseReal(token);
    ASSERT_EQ(parsed.kind, exact.kind) << token;
    ASSERT_EQ(std::memcmp(&parsed.value, &exact.value, sizeof exact.value), 0)
        << token << ": " << parsed.value << " against " << exact.value;
    double value = 0;
    if (!FastBothWays(token, after, &value)) continue;
    ++taken;
    ASSERT_EQ(exact.kind, RealKind::Number) << token;
    ASSERT_EQ(std::memcmp(&value, &exact.value, sizeof value), 0)
        << token << ": " << value << " against " << exact.value;
  }
  // Most such tokens are the fast path's: a path that took none would pass the rest unseen.
  EXPECT_GT(taken, rounds / 3);
}

#ifdef CHECKLIB_X86_VECTORS
// Tokens of 16 bytes or fewer for the readings of 16 bytes at once: the hard ones, then random
// ones of every length, with signs, points, exponents and now and then a stray byte.
std::vector<std::string> SixteenByteTokens(std::mt19937_64& random) {
  const std::string fixed[] = {"728.450075",
                               "728.4500754",
                               "7.284500754e+02",
                               "-0.000001",
                               "+.5",
                               "5.",
                               "1E-3",
                               "0",
                               "-0",
                               "-0.0e5",
                               "1234567812345678",
                               "123456781234567.",
                               "9999999999999999",
                               ".123456789012345",
                               "-999999999999999",
                               "1e+9999",
                               "1e-999",
                               "1e1234",
                               "1e",
                               "1e+",
                               "e5",
                               ".",
                               "-.",
                               "+",
                               "1.2.3",
                               "1..2",
                               "--1",
                               "1-",
                               "12a",
                               "1e5.",
                               "1.e5",
                               "1e5e5",
                               "0x10",
                               "1\x1a",
                               "9.9e-22",
                               "1E+22",
                               "12345678901234e9",
                               "-1.5E-10"};
  // The readings take tokens of 1 to 16 bytes, as the window's walk gives them.
  std::vector<std::string> tokens;
  for (const std::string& token : fixed) {
    if (token.size() <= 16) tokens.push_back(token);
  }
  for (int i = 0; i < 200000; ++i) {
    std::string token;
    if (random() % 4 == 0) token += "-+"[random() % 2];
    const int digits = static_cast<int>(random() % 17);
    const int point = static_cast<int>(random() % (digits + 2)) - 1;
    for (int d = 0; d < digits; ++d) {
      if (d == point) token += '.';
      token += static_cast<char>('0' + random() % 10);
    }
    if (point == digits) token += '.';
    if (random() % 3 == 0) {
      token += "eE"[random() % 2];
      if (random() % 2 == 0) token += "-+"[random() % 2];
      token += std::to_string(random() % (random() % 2 == 0 ? 100 : 100000));
    }
    if (random() % 16 == 0 && !token.empty()) {
      token[random() % token.size()] = "x./-+eE \x1a\xb3"[random() % 10];
    }
    if (!token.empty() && token.size() <= 16) tokens.push_back(token);
  }
  return tokens;
}

// A token laid as a window holds it: digits, points and letters before it and after its blank,
// which no mask may let in.
struct WindowedToken {
  std::string window;
  std::size_t at = 0;
  int size = 0;

  const unsigned char* data() const { return Bytes(window) + at; }
};

WindowedToken InWindow(const std::string& token, std::mt19937_64& random) {
  const std::string before = random() % 2 == 0 ? "12345678901234567 " : ".e-5.e-5.e-5.e-5\n";
  return {before + token + " 9.e+-12345678901234567", before.size(),
          static_cast<int>(token.size())};
}

// The 16 bytes at once against ScanShortDecimal on hard and random tokens in windows: what the
// 16 bytes take must be the same parts.
TEST(DecimalScanTest, SixteenBytesAgainstTheDigitRuns) {
  std::mt19937_64 random(16);
  const std::vector<std::string> tokens = SixteenByteTokens(random);
  int taken = 0;
  for (const std::string& token : tokens) {
    const WindowedToken laid = InWindow(token, random);
    ShortDecimal wide;
    const bool tookWide = ScanSixteenBytesSse2(laid.data(), laid.size, &wide);
    ShortDecimal runs;
    const bool tookRuns = ScanShortDecimal<false>(Bytes(token), Bytes(token) + token.size(), &runs);
    if (!tookWide) continue;
    ++taken;
    ASSERT_TRUE(tookRuns) << token;
    ASSERT_EQ(wide.mantissa, runs.mantissa) << token;
    ASSERT_EQ(wide.scale, runs.scale) << token;
    ASSERT_EQ(wide.negative, runs.negative) << token;
  }
  EXPECT_GT(taken, static_cast<int>(tokens.size()) / 2);
}

// A pair read at once against each token read alone and approximated: taken where both are,
// with the same bits of both values; the pairs mix the tokens, so that either side fails alone.
TEST(DecimalScanTest, PairAgainstTwoSingleReadings) {
  std::mt19937_64 random(32);
  const std::vector<std::string> tokens = SixteenByteTokens(random);
  const auto alone = [](const WindowedToken& laid, double* value) {
    ShortDecimal decimal;
    return ScanSixteenBytesSse2(laid.data(), laid.size, &decimal) &&
           ApproximateDecimal(decimal, value);
  };
  int taken = 0;
  for (int i = 0; i < 300000; ++i) {
    const WindowedToken first = InWindow(tokens[random() % tokens.size()], random);
    // Now and then the same token on both sides, as an output that is the answer's bytes.
    const WindowedToken second =
        random() % 8 == 0 ? first : InWindow(tokens[random() % tokens.size()], random);
    double firstAlone = 0;
    double secondAlone = 0;
    const bool tookAlone = alone(first, &firstAlone) && alone(second, &secondAlone);
    double firstValue = 0;
    double secondValue = 0;
    const bool tookPair = ApproximatePairSse2(first.data(), first.size, second.data(), second.size,
                                              &firstValue, &secondValue);
    const std::string name = first.window.substr(first.at, first.size) + " and " +
                             second.window.substr(second.at, second.size);
    ASSERT_EQ(tookPair, tookAlone) << name;
    if (!tookPair) continue;
    ++taken;
    ASSERT_EQ(std::memcmp(&firstValue, &firstAlone, sizeof firstValue), 0) << name;
    ASSERT_EQ(std::memcmp(&secondValue, &secondAlone, sizeof secondValue), 0) << name;
  }
  EXPECT_GT(taken, 300000 / 4);
}
#endif

// A short decimal's parts as a test writes them.
ShortDecimal Decimal(bool negative, std::uint64_t mantissa, int scale) {
  ShortDecimal decimal;
  decimal.negative = negative;
  decimal.mantissa = mantissa;
  decimal.scale = scale;
  return decimal;
}

// Whether ClearlyWithin says within for the pair, and the exact verdict by the nearest doubles.
struct Verdicts {
  bool clearly = false;
  bool exact = false;
};

Verdicts BothVerdicts(const ShortDecimal& received, const ShortDecimal& expected,
                      double tolerance) {
  double receivedNear = 0;
  double expectedNear = 0;
  double receivedValue = 0;
  double expectedValue = 0;
  Verdicts verdicts;
  verdicts.clearly = ApproximateDecimal(received, &receivedNear) &&
                     ApproximateDecimal(expected, &expectedNear) &&
                     ClearlyWithin(receivedNear, expectedNear, tolerance);
  // The long path's doubles, the reference whatever the fast ones do.
  const auto text = [](const ShortDecimal& d) {
    return std::string(d.negative ? "-" : "") + std::to_string(d.mantissa) + "e" +
           std::to_string(d.scale);
  };
  receivedValue = LongPath(text(received)).value;
  expectedValue = LongPath(text(expected)).value;
  verdicts.exact = RealsWithin(receivedValue, expectedValue, tolerance);
  return verdicts;
}

// Pairs on the tolerance's bound and just either side of it, where an approximation off by
// more than its proven error would say within for a pair that is not: absolute and relative
// bounds and near 1 where they meet, both signs and both directions, the ends of the powers
// the approximation takes, 16 to 19 digits. ClearlyWithin must never say within where the
// exact verdict does not, and must say it for the pairs well inside.
TEST(DecimalScanTest, ClearlyWithinOnlyWhereTheExactVerdictIs) {
  const struct {
    const char* name;
    ShortDecimal received;
    ShortDecimal expected;
    double tolerance;
    bool clearly;  // what ClearlyWithin must say: true well inside, false on or beyond
  } cases[] = {
      // Absolute, below 1.
      {"on the bound above", Decimal(false, 500001, -6), Decimal(false, 5, -1), 1e-6, false},
      {"on the bound below", Decimal(false, 499999, -6), Decimal(false, 5, -1), 1e-6, false},
      {"beyond the bound", Decimal(false, 5000011, -7), Decimal(false, 5, -1), 1e-6, false},
      {"inside", Decimal(false, 5000009, -7), Decimal(false, 5, -1), 1e-6, true},
      {"inside, negative", Decimal(true, 5000009, -7), Decimal(true, 5, -1), 1e-6, true},
      {"the signs differ, on the bound", Decimal(true, 5, -7), Decimal(false, 5, -7), 1e-6, false},
      {"the signs differ", Decimal(true, 4, -7), Decimal(false, 4, -7), 1e-6, true},
      {"zeros", Decimal(true, 0, 0), Decimal(false, 0, 3), 1e-6, true},
      // Near 1, where the absolute and the relative bound meet.
      {"1 and 1 + tolerance", Decimal(false, 1000001, -6), Decimal(false, 1, 0), 1e-6, false},
      {"1 and 1 - tolerance", Decimal(false, 999999, -6), Decimal(false, 1, 0), 1e-6, false},
      // The relative bound of 1 + tolerance is above the tolerance.
      {"1 + tolerance and 1", Decimal(false, 1, 0), Decimal(false, 1000001, -6), 1e-6, true},
      {"just past 1", Decimal(false, 10000019, -7), Decimal(false, 1000001, -6), 1e-6, true},
      // Relative, beyond 1.
      {"relative bound", Decimal(false, 1000001, 0), Decimal(false, 1, 6), 1e-6, false},
      {"relative, inside", Decimal(false, 10000009, -1), Decimal(false, 1, 6), 1e-6, true},
      {"relative, beyond", Decimal(false, 10000011, -1), Decimal(false, 1, 6), 1e-6, false},
      // The ends of the powers, and 16 to 19 digits.
      {"large", Decimal(false, 1234567890123456789, 22), Decimal(false, 1234567890123456, 25), 1e-9,
       false},
      {"large, inside", Decimal(false, 1234567890123456789, 22),
       Decimal(false, 1234567890123456789, 22), 1e-9, true},
      {"small", Decimal(false, 1, -22), Decimal(false, 2, -22), 1e-22, false},
      {"small, inside", Decimal(false, 1, -22), Decimal(false, 2, -22), 2e-22, true},
      {"small, well inside", Decimal(false, 1, -22), Decimal(false, 3, -22), 1e-9, true},
      {"a power beyond 22", Decimal(false, 1, -23), Decimal(false, 1, -23), 1e-6, false},
      // A tolerance above both values, where the bound is more than the larger of them.
      {"on a bound above both", Decimal(true, 1, -1), Decimal(false, 4, -1), 0.5, false},
      {"inside a bound above both", Decimal(true, 1, -1), Decimal(false, 4, -1), 0.6, true},
      // No tolerance, or one the approximation leaves alone.
      {"a tolerance of zero, equal", Decimal(false, 5, -1), Decimal(false, 5, -1), 0, false},
      {"a negative tolerance", Decimal(false, 5, -1), Decimal(false, 5, -1), -1, false},
      {"a huge tolerance", Decimal(false, 5, -1), Decimal(false, 7, 3), 1e30, false},
  };
  for (const auto& c : cases) {
    const Verdicts verdicts = BothVerdicts(c.received, c.expected, c.tolerance);
    EXPECT_EQ(verdicts.clearly, c.clearly) << c.name;
    if (verdicts.clearly) {
      EXPECT_TRUE(verdicts.exact) << c.name;
    }
  }
}

// Random pairs of every size of mantissa and power the approximation takes, a few units of
// the last digit from the tolerance's bound, where its error shows, or half way to it, where a
// usual tolerance leaves it room: never within where the exact verdict is not, and within for
// nearly all of those half way.
TEST(DecimalScanTest, ClearlyWithinAtTheBoundAgainstTheExactVerdict) {
  std::mt19937_64 random(50);
  const double tolerances[] = {1e-4, 1e-6, 1e-9, 1e-15, 0.5};
  int halfWay = 0;
  int clearlyHalfWay = 0;
  int clearlyNear = 0;
  for (int i = 0; i < 300000; ++i) {
    const int which = static_cast<int>(random() % 5);
    const double tolerance = tolerances[which];
    const int digits = 1 + static_cast<int>(random() % 19);
    std::uint64_t mantissa = 1;
    for (int d = 1; d < digits; ++d) mantissa = mantissa * 10 + random() % 10;
    const int scale = static_cast<int>(random() % 45) - 22;
    const ShortDecimal expected = Decimal(random() % 2 == 0, mantissa, scale);
    // The bound in units of the mantissa's last digit: the relative one, or the absolute one
    // at this power.
    const double magnitude = static_cast<double>(mantissa) * std::pow(10.0, scale);
    const double units = magnitude > 1 ? tolerance * static_cast<double>(mantissa)
                                       : tolerance / std::pow(10.0, scale);
    if (!(units < 1e18)) continue;
    const bool near = random() % 2 == 0;
    const std::uint64_t offset =
        near ? static_cast<std::uint64_t>(std::llround(units)) + random() % 7 - 3
             : static_cast<std::uint64_t>(units / 2);
    const bool up = random() % 2 == 0;
    if (!up && offset > mantissa) continue;
    const std::uint64_t other = up ? mantissa + offset : mantissa - offset;
    if (other > 9999999999999999999u || other < mantissa / 2) continue;
    const ShortDecimal received = Decimal(expected.negative, other, scale);
    const Verdicts verdicts = BothVerdicts(received, expected, tolerance);
    ASSERT_TRUE(!verdicts.clearly || verdicts.exact)
        << mantissa << "e" << scale << " against " << other << "e" << scale << " within "
        << tolerance;
    if (near) {
      clearlyNear += verdicts.clearly;
    } else if (tolerance >= 1e-9 && units >= 2) {
      ++halfWay;
      clearlyHalfWay += verdicts.clearly;
    }
  }
  EXPECT_GT(clearlyHalfWay, halfWay * 99 / 100);
  // The pairs near the bound include some within it, a test of the bound's other side.
  EXPECT_GT(clearlyNear, 0);
}

}  // namespace
}  // namespace checklib::detail
