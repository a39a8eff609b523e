// Portable C++: no system calls. Parsing and printing go through <charconv>, which is exact and
// ignores the locale on every system.
#include "checklib/numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

namespace checklib {

void RealParser::Add(unsigned char byte) {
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

RealValue RealParser::Finish() const {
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
  return {RealKind::Number, negative_ ? -value : value};
}

bool ParseRealFast(std::string_view token, double* value) {
  // The powers of ten a double holds exactly.
  static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = token.data();
  const char* const end = p + token.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  // One pass over the digits and the point, without a branch on which part a digit is in:
  // the point's place varies from number to number, and a mispredicted branch costs more
  // than the few operations done for every digit.
  std::uint64_t mantissa = 0;
  int significant = 0;
  int digits = 0;
  int points = 0;
  // The power of ten of the last digit taken, before the exponent.
  int scale = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) {
      if (*p != '.' || points != 0) break;
      points = 1;
      continue;
    }
    mantissa = mantissa * 10 + digit;
    significant += mantissa != 0;
    scale -= points;
    ++digits;
  }
  // Beyond 19 digits the mantissa has wrapped; it is not used then.
  if (digits == 0 || significant > 19) return false;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negativeExponent = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    if (p == end) return false;
    int exponent = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
      // Far beyond any exact power: the long path decides.
      if (exponent > 100000) return false;
      exponent = exponent * 10 + (*p - '0');
    }
    scale += negativeExponent ? -exponent : exponent;
  }
  if (p != end) return false;
#if FLT_EVAL_METHOD != 0
  // Arithmetic held in a wider format rounds twice; only the long path is exact there.
  return false;
#endif
  if (mantissa == 0) {
    *value = negative ? -0.0 : 0.0;
    return true;
  }
  if (mantissa > (std::uint64_t{1} << 53) || scale < -22 || scale > 22) return false;
  // Both operands are exact, so the one rounding of the operation is the only one.
  const double exact = static_cast<double>(mantissa);
  const double magnitude = scale < 0 ? exact / kExactPowers[-scale] : exact * kExactPowers[scale];
  *value = negative ? -magnitude : magnitude;
  return true;
}

RealValue ParseReal(std::string_view token) {
  double value = 0;
  if (ParseRealFast(token, &value)) return {RealKind::Number, value};
  RealParser parser;
  for (char c : token) parser.Add(static_cast<unsigned char>(c));
  return parser.Finish();
}

bool IsIntegerToken(std::string_view token) {
  IntegerSyntax syntax;
  for (char c : token) syntax.Add(static_cast<unsigned char>(c));
  return syntax.Valid();
}

bool RealsWithin(double received, double expected, double tolerance) {
  const double difference = std::fabs(received - expected);
  const double relative = tolerance * std::fabs(expected);
  const double bound = relative > tolerance ? relative : tolerance;
  // Both numbers were rounded to the nearest double when read: allow for that. Scaling by a
  // power of two rounds as ldexp does, and where fmax would treat a NaN otherwise the
  // difference is a NaN, never within; neither is a call into the maths library.
  const double larger =
      std::fabs(received) > std::fabs(expected) ? std::fabs(received) : std::fabs(expected);
  return difference <= bound + larger * 0x1p-50;
}

double RealError(double received, double expected) {
  const double difference = std::fabs(received - expected);
  return std::fabs(expected) > 1 ? difference / std::fabs(expected) : difference;
}

ShortText RealText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return ShortText(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

ShortText RealText(double value, int digits) {
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
  return ShortText(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

}  // namespace checklib
