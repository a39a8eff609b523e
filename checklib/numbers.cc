// Portable C++: no system calls. Parsing and printing go through <charconv>, which is exact and
// ignores the locale on every system.
#include "checklib/numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "checklib/decimal_scan.h"

namespace checklib {
namespace detail {

// A non-negative integer of up to kLimbs 32-bit limbs, least significant first: enough for
// every product DecimalToDouble compares.
struct BigNumber {
  static constexpr int kLimbs = 160;
  std::uint32_t limbs[kLimbs] = {};
  int size = 0;

  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < size; ++i) {
      carry += std::uint64_t{limbs[i]} * factor;
      limbs[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0 && size < kLimbs) limbs[size++] = static_cast<std::uint32_t>(carry);
  }
  void MultiplyByPowerOfTen(int power) {
    for (; power >= 9; power -= 9) MultiplyAdd(1000000000, 0);
    for (; power > 0; --power) MultiplyAdd(10, 0);
  }
  void ShiftLeft(int bits) {
    if (size == 0) return;
    const int words = bits / 32;
    const int rest = bits % 32;
    int top = size + words + 1;
    if (top > kLimbs) top = kLimbs;
    for (int i = top - 1; i >= 0; --i) {
      const int from = i - words;
      const std::uint64_t high = from >= 0 && from < size ? limbs[from] : 0;
      const std::uint64_t low = from >= 1 && from - 1 < size ? limbs[from - 1] : 0;
      limbs[i] = static_cast<std::uint32_t>(((high << 32 | low) << rest) >> 32);
    }
    size = top;
    while (size > 0 && limbs[size - 1] == 0) --size;
  }
  friend int Compare(const BigNumber& a, const BigNumber& b) {
    if (a.size != b.size) return a.size < b.size ? -1 : 1;
    for (int i = a.size - 1; i >= 0; --i) {
      if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
    }
    return 0;
  }
};

// The decimal digits × 10^power against mantissa × 2^exponent, both exact: -1, 0 or 1.
CHECKLIB_INLINE int CompareExact(const BigNumber& digitsScaled, const BigNumber& powerOfTen,
                                 std::uint64_t mantissa, int exponent) {
  BigNumber left = digitsScaled;
  BigNumber right = powerOfTen;
  right.MultiplyAdd(static_cast<std::uint32_t>(mantissa >> 32), 0);
  BigNumber low = powerOfTen;
  low.MultiplyAdd(static_cast<std::uint32_t>(mantissa), 0);
  right.ShiftLeft(32);
  // right = powerOfTen × mantissa, added limb by limb.
  std::uint64_t carry = 0;
  const int size = right.size > low.size ? right.size : low.size;
  for (int i = 0; i < size || carry != 0; ++i) {
    if (i >= BigNumber::kLimbs) break;
    carry += std::uint64_t{i < right.size ? right.limbs[i] : 0u} +
             std::uint64_t{i < low.size ? low.limbs[i] : 0u};
    right.limbs[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
    if (i >= right.size) right.size = i + 1;
  }
  while (right.size > 0 && right.limbs[right.size - 1] == 0) --right.size;
  if (exponent >= 0) {
    right.ShiftLeft(exponent);
  } else {
    left.ShiftLeft(-exponent);
  }
  return Compare(left, right);
}

CHECKLIB_INLINE double DecimalToDouble(const char* digits, int count, int power) {
  if (count == 0) return 0;
  // A first guess within a few units in the last place, from the leading digits.
  std::uint64_t leading = 0;
  int used = 0;
  for (; used < count && used < 19; ++used) {
    leading = leading * 10 + static_cast<std::uint64_t>(digits[used] - '0');
  }
  const int rest = power + count - used;
  double guess = static_cast<double>(leading);
  guess *= std::pow(10.0, rest / 2);
  guess *= std::pow(10.0, rest - rest / 2);
  if (!(guess <= std::numeric_limits<double>::max())) guess = std::numeric_limits<double>::max();
  // The exact value's two factors: the digits, times 10^power when that is a whole number,
  // and the power of ten that divides them otherwise.
  BigNumber scaled;
  for (int i = 0; i < count; ++i)
    scaled.MultiplyAdd(10, static_cast<std::uint32_t>(digits[i] - '0'));
  BigNumber divisor;
  divisor.limbs[0] = 1;
  divisor.size = 1;
  if (power >= 0) {
    scaled.MultiplyByPowerOfTen(power);
  } else {
    divisor.MultiplyByPowerOfTen(-power);
  }
  // Moves to the neighbour on the far side of a halfway point until the value lies between the
  // two halfway points around the guess; a tie goes to the even mantissa.
  for (;;) {
    int exponent = 0;
    const double fraction = std::frexp(guess, &exponent);
    std::uint64_t mantissa = 0;
    int binary = -1074;
    if (guess != 0) {
      binary = exponent - 53 < -1074 ? -1074 : exponent - 53;
      mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, exponent - binary));
    }
    const bool odd = (mantissa & 1) != 0;
    const int above = CompareExact(scaled, divisor, 2 * mantissa + 1, binary - 1);
    if (above > 0 || (above == 0 && odd)) {
      guess = std::nextafter(guess, std::numeric_limits<double>::infinity());
      if (guess > std::numeric_limits<double>::max()) return guess;
      continue;
    }
    if (guess == 0) return 0;
    // Below a power of two the neighbour is half as far.
    const bool powerOfTwo = mantissa == (std::uint64_t{1} << 52) && binary > -1074;
    const int below = powerOfTwo ? CompareExact(scaled, divisor, 4 * mantissa - 1, binary - 2)
                                 : CompareExact(scaled, divisor, 2 * mantissa - 1, binary - 1);
    if (below < 0 || (below == 0 && odd)) {
      guess = std::nextafter(guess, 0.0);
      continue;
    }
    return guess;
  }
}

}  // namespace detail

CHECKLIB_INLINE void RealParser::Add(unsigned char byte) {
  const bool digit = byte >= '0' && byte <= '9';
  switch (part_) {
    case Part::Start:
      if (byte == '+' || byte == '-') {
        negative_ = byte == '-';
        part_ = Part::Sign;
        return;
      }
      [[fallthrough]];
    case Part::Sign:
    case Part::Whole:
      if (digit) {
        part_ = Part::Whole;
        anyDigit_ = true;
        if (kept_ == 0 && byte == '0') return;
        if (kept_ < kKeptDigits) {
          digits_[kept_++] = static_cast<char>(byte);
        } else {
          dropped_ = dropped_ || byte != '0';
          ++scale_;
        }
        return;
      }
      if (byte == '.') {
        part_ = Part::Point;
        return;
      }
      break;
    case Part::Point:
    case Part::Fraction:
      if (digit) {
        part_ = Part::Fraction;
        anyDigit_ = true;
        if (kept_ == 0 && byte == '0') {
          --scale_;
        } else if (kept_ < kKeptDigits) {
          digits_[kept_++] = static_cast<char>(byte);
          --scale_;
        } else {
          dropped_ = dropped_ || byte != '0';
        }
        return;
      }
      break;
    case Part::E:
      if (byte == '+' || byte == '-') {
        exponentNegative_ = byte == '-';
        part_ = Part::ExponentSign;
        return;
      }
      [[fallthrough]];
    case Part::ExponentSign:
    case Part::Exponent:
      if (digit) {
        part_ = Part::Exponent;
        exponentDigit_ = true;
        if (exponent_ < kExponentLimit) exponent_ = exponent_ * 10 + (byte - '0');
        return;
      }
      break;
    case Part::Bad:
      return;
  }
  if ((byte == 'e' || byte == 'E') && anyDigit_ &&
      (part_ == Part::Whole || part_ == Part::Point || part_ == Part::Fraction)) {
    part_ = Part::E;
    return;
  }
  part_ = Part::Bad;
}

CHECKLIB_INLINE RealValue RealParser::Finish() const {
  const bool complete = part_ == Part::Whole || part_ == Part::Point || part_ == Part::Fraction ||
                        (part_ == Part::Exponent && exponentDigit_);
  if (!complete || !anyDigit_) return {RealKind::NotANumber, 0};
  if (kept_ == 0) return {RealKind::Number, negative_ ? -0.0 : 0.0};
  // kept digits, a 1 standing for whatever non-zero digits were dropped, and the exponent.
  char text[kKeptDigits + 32];
  int size = 0;
  for (int i = 0; i < kept_; ++i) text[size++] = digits_[i];
  long long power = scale_ + (exponentNegative_ ? -exponent_ : exponent_);
  if (dropped_) {
    text[size++] = '1';
    --power;
  }
  // Far beyond the range either way: no need to ask.
  const long long magnitude = power + size;
  if (magnitude > 400) return {RealKind::OutOfRange, 0};
  if (magnitude < -400) return {RealKind::Number, negative_ ? -0.0 : 0.0};
#if defined(__cpp_lib_to_chars)
  text[size++] = 'e';
  size = static_cast<int>(std::to_chars(text + size, text + sizeof text, power).ptr - text);
  double value = 0;
  const auto [end, error] = std::from_chars(text, text + size, value);
  if (error == std::errc::result_out_of_range) {
    if (magnitude > 0) return {RealKind::OutOfRange, 0};
    value = 0;
  } else if (error != std::errc() || end != text + size) {
    return {RealKind::NotANumber, 0};
  }
#else
  // A standard library without floating-point from_chars (libc++ before 20).
  const double value = detail::DecimalToDouble(text, size, static_cast<int>(power));
  if (value > std::numeric_limits<double>::max()) return {RealKind::OutOfRange, 0};
#endif
  return {RealKind::Number, negative_ ? -value : value};
}

CHECKLIB_INLINE bool ParseRealFast(std::string_view token, double* value) {
  const auto* const first = reinterpret_cast<const unsigned char*>(token.data());
  detail::ShortDecimal decimal;
  return detail::ScanShortDecimal<false>(first, first + token.size(), &decimal) &&
         detail::ShortDecimalToDouble(decimal, value);
}

namespace detail {

CHECKLIB_INLINE bool ShortDecimalByText(const ShortDecimal& decimal, double* value) {
#if defined(__cpp_lib_to_chars)
  // At most 20 digits, then the exponent of at most 7 characters.
  char text[40];
  char* end = std::to_chars(text, text + 24, decimal.mantissa).ptr;
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, decimal.scale).ptr;
  double magnitude = 0;
  const auto [last, error] = std::from_chars(text, end, magnitude);
  if (error != std::errc() || last != end) return false;
  *value = decimal.negative ? -magnitude : magnitude;
  return true;
#else
  (void)decimal;
  (void)value;
  return false;
#endif
}

}  // namespace detail

CHECKLIB_INLINE RealValue ParseReal(std::string_view token) {
  const auto* const first = reinterpret_cast<const unsigned char*>(token.data());
  detail::ShortDecimal decimal;
  if (detail::ScanShortDecimal<false>(first, first + token.size(), &decimal)) {
    double value = 0;
    if (detail::ShortDecimalToDouble(decimal, &value) ||
        detail::WideDecimalToDouble(decimal, &value) ||
        detail::ShortDecimalByText(decimal, &value)) {
      return {RealKind::Number, value};
    }
  }
  RealParser parser;
  for (char c : token) parser.Add(static_cast<unsigned char>(c));
  return parser.Finish();
}

CHECKLIB_INLINE bool IsIntegerToken(std::string_view token) {
  IntegerSyntax syntax;
  for (char c : token) syntax.Add(static_cast<unsigned char>(c));
  return syntax.Valid();
}

CHECKLIB_INLINE bool RealsWithin(double received, double expected, double tolerance) {
  return RealsWithin(received, expected, tolerance, tolerance);
}

CHECKLIB_INLINE bool RealsWithin(double received, double expected, double absolute,
                                 double relative) {
  const double difference = std::fabs(received - expected);
  const double scaled = relative * std::fabs(expected);
  const double bound = scaled > absolute ? scaled : absolute;
  // Both numbers were rounded to the nearest double when read: allow for that. Scaling by a
  // power of two rounds as ldexp does, and where fmax would treat a NaN otherwise the
  // difference is a NaN, never within; neither is a call into the maths library.
  const double larger =
      std::fabs(received) > std::fabs(expected) ? std::fabs(received) : std::fabs(expected);
  return difference <= bound + larger * 0x1p-50;
}

CHECKLIB_INLINE double RealError(double received, double expected) {
  const double difference = std::fabs(received - expected);
  return std::fabs(expected) > 1 ? difference / std::fabs(expected) : difference;
}

CHECKLIB_INLINE ShortText RealText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return ShortText(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

CHECKLIB_INLINE ShortText RealText(double value, int digits) {
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
  return ShortText(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

}  // namespace checklib
