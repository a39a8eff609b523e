// Numbers as a checker reads, compares and shows them: decimal reals parsed correctly rounded
// and independent of the locale, integers of any length, tolerances, and numbers as text.
// Portable C++: no system calls.
#ifndef CHECKLIB_NUMBERS_H_
#define CHECKLIB_NUMBERS_H_

#include <cstdint>

#include "checklib/text.h"

namespace checklib {

// A value as printed, for a comment: the first kShownBytes bytes and whether more followed.
struct ShownValue {
  static constexpr int kShownBytes = 200;
  ShortText text;
  bool cut = false;

  void Append(unsigned char byte) {
    if (text.size() < kShownBytes) {
      text.Append(static_cast<char>(byte));
    } else {
      cut = true;
    }
  }
};

// What a token is as a decimal real number: an optional sign, digits with an optional fraction
// (".5" and "5." included) and an optional exponent; nothing else (no nan, inf or hexadecimal).
enum class RealKind : std::uint8_t {
  Number,
  // Not of that form: for a checker, a token that must match exactly.
  NotANumber,
  // Of that form, but beyond the range of a double (1e400): malformed.
  OutOfRange,
};

struct RealValue {
  RealKind kind = RealKind::NotANumber;
  double value = 0;
};

// Parses a decimal real token fed a byte at a time, of any length, in constant memory; the
// value is the double nearest to the exact decimal (ties to even). A value too small for a
// double is 0.
class RealParser {
 public:
  void Add(unsigned char byte);
  RealValue Finish() const;

 private:
  // Enough significant digits to round any decimal correctly: the rest only tells whether
  // anything but zeros was dropped.
  static constexpr int kKeptDigits = 800;
  // The explicit exponent stops growing here. The digits of a token move its value by at most
  // their count, which no file reaches, so a value beyond the limit is out of the range
  // whatever digits come with it, and one within it is exact.
  static constexpr long long kExponentLimit = 100000000000000000;

  enum class Part : std::uint8_t {
    Start,
    Sign,
    Whole,
    Point,
    Fraction,
    E,
    ExponentSign,
    Exponent,
    Bad
  };
  Part part_ = Part::Start;
  bool negative_ = false;
  bool anyDigit_ = false;
  bool exponentDigit_ = false;
  bool exponentNegative_ = false;
  bool dropped_ = false;
  int kept_ = 0;
  // The value is kept digits times ten to this, before the exponent.
  long long scale_ = 0;
  long long exponent_ = 0;
  char digits_[kKeptDigits] = {};
};

// Tells whether a token fed a byte at a time is an integer: an optional minus and one or more
// digits, of any length.
class IntegerSyntax {
 public:
  void Add(unsigned char byte) {
    const bool digit = byte >= '0' && byte <= '9';
    valid_ = valid_ && (digit || (first_ && byte == '-'));
    digits_ = digits_ || digit;
    first_ = false;
  }
  bool Valid() const { return valid_ && digits_; }

 private:
  bool first_ = true;
  bool valid_ = true;
  bool digits_ = false;
};

namespace detail {
// The double nearest to the decimal digits[0, count) × 10^power (ties to even), infinity
// beyond the range; the digits have no leading zero, count and |power| are at most about 1200.
// What the standard library's from_chars gives where it has one.
double DecimalToDouble(const char* digits, int count, int power);
}  // namespace detail

// Parses a whole token (the convenience form of RealParser); one of at most 19 digits without
// a byte at a time.
RealValue ParseReal(std::string_view token);

// The first fast exact path of ParseReal: true, with the nearest double in `value`, for a number of
// at most 19 significant digits whose value is below 2^53 and whose power of ten is at most 22
// either way, where one correctly rounded multiplication or division of exact doubles gives
// the result. False for anything else, which then needs the long path.
bool ParseRealFast(std::string_view token, double* value);

// Whether `token` is an integer: an optional minus and one or more digits.
bool IsIntegerToken(std::string_view token);

// Whether `received` is within `tolerance` of `expected`, absolutely or relatively:
// |received - expected| <= tolerance or |received - expected| <= tolerance * |expected|.
// A difference of exactly the tolerance as the numbers are printed in decimal is accepted:
// 0.500001 against 0.5 within 1e-6, although the nearest doubles differ by
// 1.0000000000287557e-06. The slack for that is a few units in the last place of the numbers,
// far below any tolerance a checker uses.
bool RealsWithin(double received, double expected, double tolerance);
// The same with an absolute and a relative tolerance of their own; a negative one is none.
bool RealsWithin(double received, double expected, double absolute, double relative);

// The error a checker reports: the absolute difference, or the relative one when the expected
// value is beyond 1 in magnitude.
double RealError(double received, double expected);

// The shortest decimal text that reads back as the same double ("0.1", "1e-06", "-3").
ShortText RealText(double value);
// The value rounded to `digits` significant digits ("2e-06" for 1.999999999946489e-06).
ShortText RealText(double value, int digits);

}  // namespace checklib

#endif  // CHECKLIB_NUMBERS_H_
