// Portable C++: no system calls. Parsing and printing go through <charconv>, which is exact and
// ignores the locale on every system.
#include "checklib/numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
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
#if defined(__cpp_lib_to_chars)
  double value = 0;
  const auto [end, error] = std::from_chars(text, text + size, value);
  if (error == std::errc::result_out_of_range) {
    if (magnitude > 0) return {RealKind::OutOfRange, 0};
    value = 0;
  } else if (error != std::errc() || end != text + size) {
    return {RealKind::NotANumber, 0};
  }
#else
  // A standard library without from_chars for doubles (libc++ before 20): the C library's
  // strtod, correctly rounded where such libraries run. The text has no decimal point, so the
  // locale cannot change how it reads.
  text[size] = '\0';
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end != text + size) return {RealKind::NotANumber, 0};
  if (value > DBL_MAX) return {RealKind::OutOfRange, 0};
#endif
  return {RealKind::Number, negative_ ? -value : value};
}

RealValue ParseReal(std::string_view token) {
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
  const double bound = std::fmax(tolerance, tolerance * std::fabs(expected));
  // Both numbers were rounded to the nearest double when read: allow for that.
  const double slack = std::ldexp(std::fmax(std::fabs(received), std::fabs(expected)), -50);
  return difference <= bound + slack;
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
