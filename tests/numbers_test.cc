/*
 * Checks how decimal tokens become doubles, how doubles are compared within a tolerance, and how
 * values are printed and fitted into comments. Parsing is tested in layers: ParseReal on whole
 * tokens, then the fast path against the byte-by-byte parser, then the digit conversion against
 * std::from_chars. The layers are compared for exact equality, because a result one rounding step
 * off is already wrong. Random cases come from fixed seeds, so a failing token comes back on the
 * next run.
 */
#include "checklib/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "checklib/comments.h"

namespace checklib {
namespace {

// Separates three results: a value, a well-formed number too large for a double, and a token that
// is no number. Too small is not out of range: "1e-400" is the number 0, while "1e400" is
// OutOfRange.
TEST(NumbersTest, RealFormats) {
  const struct {
    std::string token;
    RealKind kind;
    double value;
  } cases[] = {
      {"0", RealKind::Number, 0},
      {"-1.5", RealKind::Number, -1.5},
      {"+2", RealKind::Number, 2},
      {".5", RealKind::Number, 0.5},
      {"5.", RealKind::Number, 5},
      {"1e3", RealKind::Number, 1000},
      {"1E+3", RealKind::Number, 1000},
      {"2.5e-3", RealKind::Number, 0.0025},
      {"0.1", RealKind::Number, 0.1},
      {"00000000000000000000000000000000000001.5", RealKind::Number, 1.5},
      {"1.7976931348623157e308", RealKind::Number, 1.7976931348623157e308},
      {"4.9e-324", RealKind::Number, 4.9e-324},
      {"1e-400", RealKind::Number, 0},
      {"0e999999999999", RealKind::Number, 0},
      {"1e400", RealKind::OutOfRange, 0},
      {"1.8e308", RealKind::OutOfRange, 0},
      {"1" + std::string(309, '0'), RealKind::OutOfRange, 0},
      {"1e99999999999999999999", RealKind::OutOfRange, 0},
      {"", RealKind::NotANumber, 0},
      {"-", RealKind::NotANumber, 0},
      {".", RealKind::NotANumber, 0},
      {"e5", RealKind::NotANumber, 0},
      {"1e", RealKind::NotANumber, 0},
      {"1e+", RealKind::NotANumber, 0},
      {"1.2.3", RealKind::NotANumber, 0},
      {"--1", RealKind::NotANumber, 0},
      {"nan", RealKind::NotANumber, 0},
      {"inf", RealKind::NotANumber, 0},
      {"infinity", RealKind::NotANumber, 0},
      {"0x10", RealKind::NotANumber, 0},
      {"1,5", RealKind::NotANumber, 0},
      {"1 ", RealKind::NotANumber, 0},
  };
  for (const auto& c : cases) {
    const RealValue value = ParseReal(c.token);
    EXPECT_EQ(value.kind, c.kind) << c.token;
    // The value is compared only for numbers; the 0 in the other rows is a filler, not a promise
    // about what the parser leaves there.
    if (c.kind == RealKind::Number) {
      EXPECT_EQ(value.value, c.value) << c.token;
    }
  }
  // 0.0 and -0.0 compare equal, so the table could not notice a lost sign.
  EXPECT_TRUE(std::signbit(ParseReal("-0").value));
}

// Correct rounding: halfway cases decided by digits far beyond the seventeenth, and a long
// tail of zeros that must not count as a non-zero digit.
TEST(NumbersTest, RealsAreRoundedCorrectly) {
  // 2^53 + 1 lies halfway between two doubles; ties go to even, anything above rounds up.
  EXPECT_EQ(ParseReal("9007199254740993").value, 9007199254740992.0);
  // The 1 after a thousand zeros lifts the value just above the tie, so it must round up to
  // ...994. A parser that simply dropped late digits would give ...992.
  EXPECT_EQ(ParseReal("9007199254740993." + std::string(1000, '0') + "1").value,
            9007199254740994.0);
  // With the final 1 gone it is an exact tie again, and the even neighbour ...992 wins.
  EXPECT_EQ(ParseReal("9007199254740993." + std::string(1000, '0')).value, 9007199254740992.0);
  // The 1 stands at 10^-2001 and the exponent raises it by 2001, which gives exactly 1. Leading
  // zeros must not use up the room for significant digits.
  EXPECT_EQ(ParseReal("0." + std::string(2000, '0') + "1e2001").value, 1.0);
}

// The long path alone, fed a byte at a time.
RealValue LongPath(const std::string& token) {
  // The parser keeps its state between bytes, so each token needs a new one, and Finish comes
  // after the last byte. The cast keeps bytes above 127 from turning negative where char is
  // signed.
  RealParser parser;
  for (char c : token) parser.Add(static_cast<unsigned char>(c));
  return parser.Finish();
}

// The fast path takes only what one rounding settles, and gives what the long path gives.
TEST(NumbersTest, FastPathTakesOnlyWhatItRoundsExactly) {
  const struct {
    std::string token;
    // False means only that the fast path declines. The token may still be a good number, such as
    // "1e23", or none at all, such as "1e+".
    bool taken;
  } cases[] = {
      {"123.456789", true},
      {"1.234567890e+02", true},
      {"-0.000000", true},
      {"0e999999999999", false},  // an exponent that long is the long path's
      {".5", true},
      {"5.", true},
      {"+7E-22", true},
      {"9007199254740992", true},   // 2^53
      {"9007199254740993", false},  // above 2^53: the division would round twice
      {"1e22", true},
      {"1e23", false},  // 10^23 is no double
      {"1e-23", false},
      {"12345678901234567890", false},  // 20 digits
      {"0.0000000000000000000000001", false},
      {"1"
       "000000000000000000000000000000"
       "e-30",
       false},  // 31 digits, worth 1
      {"1e", false},
      {"1e+", false},
      {"1.2.3", false},
      {"-", false},
      {"nan", false},
  };
  for (const auto& c : cases) {
    double value = 0;
    EXPECT_EQ(ParseRealFast(c.token, &value), c.taken) << c.token;
    // A declined token has no fast value to compare.
    if (!c.taken) continue;
    const RealValue exact = LongPath(c.token);
    EXPECT_EQ(exact.kind, RealKind::Number) << c.token;
    EXPECT_EQ(value, exact.value) << c.token;
    // Needed for "-0.000000", whose sign the equality above cannot see.
    EXPECT_EQ(std::signbit(value), std::signbit(exact.value)) << c.token;
  }
  // Printed as contestants print: every digit count up to 19 and powers around the limits.
  std::mt19937_64 random(18);
  for (int i = 0; i < 20000; ++i) {
    // The remainder is below 10^19, so there are at most 19 digits; the next line keeps a
    // random-length beginning of them, at least one digit.
    std::string digits = std::to_string(random() % 10000000000000000000ull);
    digits.resize(1 + random() % digits.size());
    // The point may fall before the first digit or after the last, so tokens like ".57" and "57."
    // occur too.
    const int point = static_cast<int>(random() % (digits.size() + 1));
    std::string token = digits.substr(0, point);
    token += '.';
    token += digits.substr(point);
    if (random() % 2 == 0) {
      token += 'e';
      // Exponents run from -30 to 30, on both sides of the 10^22 limit that the table above shows.
      token += std::to_string(static_cast<int>(random() % 61) - 30);
    }
    double value = 0;
    // Declined tokens are passed over: this loop checks that what is taken is right, not how much
    // is taken.
    if (ParseRealFast(token, &value)) {
      EXPECT_EQ(value, LongPath(token).value) << token;
    }
  }
}

// The digits of a token and its explicit exponent move the value apart; however many digits,
// the exponent that makes up for them counts whole.
TEST(NumbersTest, CompensatingExponents) {
  // Ten million zeros make the digit count and the exponent both huge while their sum stays small.
  // In the first row the 1 stands at 10^-10000001, and e10000005 brings it to 10^4. Clamping the
  // exponent early would lose that.
  const std::string zeros(10000000, '0');
  const struct {
    const char* name;
    std::string token;
    RealKind kind;
    double value;
  } cases[] = {
      {"fraction digits against a positive exponent", "0." + zeros + "1e10000005", RealKind::Number,
       1e4},
      {"whole digits against a negative exponent", "1" + zeros + "e-10000005", RealKind::Number,
       1e-5},
      {"a fraction beyond the kept digits", "1" + zeros + ".5e-10000000", RealKind::Number, 1.0},
      {"an exponent that leaves the range", "1" + zeros + "e-9999000", RealKind::OutOfRange, 0},
      {"an exponent just within it", "0." + zeros + "1e9999700", RealKind::Number, 1e-301},
      {"an exponent beyond any count of digits", "0." + zeros + "1e99999999999999999999",
       RealKind::OutOfRange, 0},
      {"a negative one beyond any count", "1" + zeros + "e-99999999999999999999", RealKind::Number,
       0},
  };
  for (const auto& c : cases) {
    const RealValue value = ParseReal(c.token);
    // Reports the name, since the token itself is millions of characters long.
    EXPECT_EQ(value.kind, c.kind) << c.name;
    if (c.kind == RealKind::Number) {
      EXPECT_EQ(value.value, c.value) << c.name;
    }
  }
}

// The conversion used where the standard library has no floating-point from_chars, against
// the one that has it: the hard cases by name, then digit strings of every length and
// exponents across the whole range from a fixed seed.
TEST(NumbersTest, OwnConversionAgreesWithFromChars) {
  // The reference result: the digits and power are written as text, such as "1e-400", and read by
  // the standard library.
  const auto fromChars = [](const std::string& digits, int power) {
    const std::string text = digits + "e" + std::to_string(power);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
      // from_chars reports overflow and underflow with the same error and leaves the value alone,
      // so the size of the number decides. "1" with power 400 gives 401, infinity; with -400 it
      // gives -399, zero.
      return power + static_cast<int>(digits.size()) > 0 ? HUGE_VAL : 0.0;
    }
    return value;
  };
  const struct {
    const char* name;
    std::string digits;
    int power;
  } cases[] = {
      {"2^53 + 1, a tie to even", "9007199254740993", 0},
      {"just above the tie", "90071992547409930000000000001", -13},
      {"2^53 + 3, a tie to the even one above", "9007199254740995", 0},
      {"the largest double", "17976931348623157", 292},
      {"just below the halfway to 2^1024", "179769313486231580793728971405301", 276},
      {"the halfway to 2^1024", "179769313486231580793728971405303", 276},
      {"the smallest normal", "22250738585072014", -324},
      {"the largest subnormal", "22250738585072009", -324},
      {"the smallest subnormal", "49406564584124654", -340},
      {"half of it, a tie to zero",
       "24703282292062327208828439643411068618252990130716238221279284"
       "12",
       -385},
      {"just above half of it", "24703282292062328", -340},
      {"nearer a power of two's lower neighbour", "9007199254740991.25", 0},
      {"nearer the power of two", "9007199254740991.75", 0},
      {"and so below 2^-1000", "9332636185032188012802827466791767236436", -341},
      {"0.1", "1", -1},
      {"many digits of a third", std::string(800, '3') + "1", -801},
  };
  for (const auto& c : cases) {
    std::string digits;
    // The conversion takes bare digits and a power of ten, so the point some rows have for
    // readability is removed here and made up for in the power.
    for (char d : c.digits) {
      if (d != '.') digits += d;
    }
    // Each digit after the point lowers the power by one: "9007199254740991.25" has two, so power
    // 0 becomes -2. Rows without a point are handled apart, because npos is no position to
    // subtract.
    const int power = c.power - static_cast<int>(c.digits.find('.') == std::string::npos
                                                     ? 0
                                                     : c.digits.size() - c.digits.find('.') - 1);
    EXPECT_EQ(detail::DecimalToDouble(digits.data(), static_cast<int>(digits.size()), power),
              fromChars(digits, power))
        << c.name;
  }
  std::uint64_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift leaves 31 bits, so the int is never negative and the remainders below stay in
    // range.
    return static_cast<int>(seed >> 33);
  };
  for (int i = 0; i < 20000; ++i) {
    std::string digits(1, static_cast<char>('1' + next() % 9));
    // About a quarter of the strings get 1 to 60 digits in all, the others 15 to 22, around the 17
    // digits that tell doubles apart.
    const int length = next() % 4 == 0 ? next() % 60 : 14 + next() % 8;
    for (int k = 0; k < length; ++k) digits += static_cast<char>('0' + next() % 10);
    // Taking the length off makes the magnitude independent of it: the values reach from about
    // 10^-360 to 10^340, past both ends of the double range.
    const int power = next() % 700 - 360 - length;
    EXPECT_EQ(detail::DecimalToDouble(digits.data(), static_cast<int>(digits.size()), power),
              fromChars(digits, power))
        << digits << "e" << power;
  }
}

// An error passes if it is within the tolerance either absolutely or relative to the expected
// value. For 1000000 and 1e-6 the allowance is 1, so 1000001 passes and 1000001.1 does not. The
// first two rows fix the slack for rounding: a difference of 1.00000000003e-6 must pass,
// 1.0000001e-6 must not.
TEST(NumbersTest, ToleranceAtTheBoundary) {
  const struct {
    const char* received;
    const char* expected;
    double tolerance;
    bool within;
  } cases[] = {
      {"0.500001", "0.5", 1e-6, true},  // the doubles differ by 1.0000000000287557e-06
      {"0.5000010000001", "0.5", 1e-6, false},
      {"0.499999", "0.5", 1e-6, true},
      {"1000001", "1000000", 1e-6, true},  // relative
      {"1000001.1", "1000000", 1e-6, false},
      {"-1000001", "-1000000", 1e-6, true},
      {"1e-7", "0", 1e-6, true},
      {"0.0001", "0", 1e-4, true},
      {"0.00010001", "0", 1e-4, false},
      {"1.000000001", "1", 1e-9, true},
      {"1.000000002", "1", 1e-9, false},
      {"123456789.123456789", "123456789.123456789", 1e-9, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RealsWithin(ParseReal(c.received).value, ParseReal(c.expected).value, c.tolerance),
              c.within)
        << c.received << " against " << c.expected;
  }
}

// With a second argument the text is rounded to that many significant digits, which hides noise
// such as 0.10000000000000009. Integer tokens allow a minus and leading zeros but no plus, unlike
// reals, where "+2" is a number.
TEST(NumbersTest, Texts) {
  EXPECT_EQ(RealText(0.1).view(), "0.1");
  EXPECT_EQ(RealText(-3).view(), "-3");
  EXPECT_EQ(RealText(1e-6).view(), "1e-06");
  EXPECT_EQ(RealText(1.999999999946489e-06, 6).view(), "2e-06");
  EXPECT_EQ(RealText(0.10000000000000009, 6).view(), "0.1");
  EXPECT_TRUE(IsIntegerToken("-007"));
  EXPECT_FALSE(IsIntegerToken("+7"));
  EXPECT_FALSE(IsIntegerToken("-"));
  EXPECT_FALSE(IsIntegerToken(""));
}

TEST(CommentsTest, ValuesAreCutToFit) {
  ShownValue small;
  small.text = "12";
  ShownValue large;
  // More than is kept: the surplus is dropped and remembered in the cut flag, which later puts
  // "..." after the value.
  for (int i = 0; i < 300; ++i) large.Append('x');
  EXPECT_TRUE(large.cut);
  EXPECT_EQ(MismatchComment("N: ", small, small), FromUtf8("N: 12 вместо 12"));
  // A short value leaves its room to the long one, which shows all that was kept of it.
  EXPECT_EQ(MismatchComment("N: ", small, large),
            FromUtf8("N: 12 вместо " + std::string(200, 'x') + "..."));
  // Two long values cannot both be shown whole in 255 bytes, so they are shortened while the tail
  // stays complete.
  const ShortText bothLong = MismatchComment("N: ", large, large, ", tail");
  EXPECT_EQ(bothLong.size(), 255);
  // The last nine bytes are the three dots of the second value and the six of ", tail".
  EXPECT_EQ(bothLong.view().substr(bothLong.size() - 9), "..., tail");
  // The limit includes the dots: 5 leaves two characters and "...". A text of exactly five is left
  // alone.
  EXPECT_EQ(ShownText(ShortText("abcdef"), 5).view(), "ab...");
  EXPECT_EQ(ShownText(ShortText("abcde"), 5).view(), "abcde");
}

}  // namespace
}  // namespace checklib
