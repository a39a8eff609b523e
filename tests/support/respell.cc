#include "respell.h"

#include <vector>

namespace testing_support {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

std::string Pick(std::mt19937& random, const std::vector<std::string>& choices) {
  return choices[random() % choices.size()];
}

// A run of blanks that holds a line end where the original does, so that a line stays a line.
std::string Separator(std::mt19937& random, const std::string& blanks) {
  const bool lineEnd = blanks.find_first_of("\r\n") != std::string::npos;
  std::string run = Pick(random, {" ", "  ", "\t", " \t "});
  if (lineEnd) run += Pick(random, {"\n", "\r\n", "\r", "\n\n", " \r\n"});
  return random() % 3 == 0 ? blanks : run;
}

// An integer with zeros after its sign, now and then enough of them to pass 8 and 16 digits,
// or zero spelt with a minus.
std::string RespelledInteger(std::mt19937& random, const std::string& token) {
  const bool negative = token[0] == '-';
  const std::string digits = token.substr(negative ? 1 : 0);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return token;
  const std::string zeros(random() % 4 == 0 ? random() % 21 : random() % 4, '0');
  if (digits.find_first_not_of('0') == std::string::npos && random() % 2 == 0)
    return "-" + zeros + digits;
  return (negative ? "-" : "") + zeros + digits;
}

// A decimal (no exponent) printed otherwise: more zeros after its point, up to 16 to 19 digits
// in all, a digit far below any tolerance, zeros before it and an exponent of zero, or the
// exponent form with the point moved.
std::string RespelledReal(std::mt19937& random, const std::string& token) {
  std::size_t at = 0;
  std::string sign;
  if (token[0] == '-' || token[0] == '+') sign = token.substr(0, ++at);
  std::string whole;
  while (at < token.size() && Digit(token[at])) whole += token[at++];
  std::string fraction;
  const bool point = at < token.size() && token[at] == '.';
  if (point) {
    ++at;
    while (at < token.size() && Digit(token[at])) fraction += token[at++];
  }
  if (at != token.size() || whole.size() + fraction.size() == 0) return token;
  switch (random() % 6) {
    case 0:
      return sign + whole + "." + fraction + std::string(1 + random() % 3, '0');
    case 4: {
      const std::size_t digits = whole.size() + fraction.size();
      const std::size_t wanted = 16 + random() % 4;
      return sign + whole + "." + fraction +
             std::string(digits < wanted ? wanted - digits : 0, '0');
    }
    case 5:
      return sign + "00" + whole + "." + fraction + Pick(random, {"e+00", "E-0", "e0"});
    case 1:
      // 1e-13 or less off, within every tolerance of the checkers.
      return sign + (whole.empty() ? "0" : whole) + "." + fraction + "0000000000001";
    case 2: {
      // All digits after the point, and the exponent makes up for it.
      const std::string digits = whole + fraction;
      return sign + "0." + digits + Pick(random, {"e", "E", "e+"}) + std::to_string(whole.size());
    }
    default: {
      const std::string digits = whole + fraction;
      return sign + (digits.empty() ? "0" : digits) + "e-" + std::to_string(fraction.size());
    }
  }
}

}  // namespace

std::string Respelled(StandardChecker checker, const std::string& answer, std::mt19937& random) {
  const std::size_t end = answer.find('\x1a');
  const std::string data = answer.substr(0, end);
  std::string output;
  std::size_t at = 0;
  while (at < data.size()) {
    std::size_t next = at;
    if (Blank(data[at])) {
      while (next < data.size() && Blank(data[next])) ++next;
      const std::string blanks = data.substr(at, next - at);
      if (checker == StandardChecker::Lines) {
        // Lines: other spaces and tabs before a line end, and another line end.
        const std::size_t lineEnd = blanks.find_first_of("\r\n");
        if (lineEnd == std::string::npos || random() % 3 == 0) {
          output += blanks;
        } else {
          output += blanks.substr(0, lineEnd) + Pick(random, {"", " ", "\t", "  \t"});
          std::string rest = blanks.substr(lineEnd);
          // One line end respelled: LF, CR or CR LF for another of them, but never a CR
          // that the LF after it would join.
          const std::size_t length = rest.compare(0, 2, "\r\n") == 0 ? 2 : 1;
          rest.erase(0, length);
          const bool lfNext = !rest.empty() && rest[0] == '\n';
          output +=
              (lfNext ? Pick(random, {"\n", "\r\n"}) : Pick(random, {"\n", "\r\n", "\r"})) + rest;
        }
      } else {
        output += Separator(random, blanks);
      }
    } else {
      while (next < data.size() && !Blank(data[next])) ++next;
      const std::string token = data.substr(at, next - at);
      if (checker == StandardChecker::Integers) {
        output += RespelledInteger(random, token);
      } else if (checker == StandardChecker::Reals4 || checker == StandardChecker::Reals6 ||
                 checker == StandardChecker::Reals9) {
        output += RespelledReal(random, token);
      } else {
        output += token;
      }
    }
    at = next;
  }
  if (end != std::string::npos) output += answer.substr(end);
  return output;
}

}  // namespace testing_support
