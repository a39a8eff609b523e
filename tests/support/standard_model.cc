/*
 * Predicts from the bytes of the two files alone what a standard checker should report: a verdict
 * number with its comment, or a check failure when the answer itself is unusable. PredictStandard
 * picks the model. The word, line and number models walk the answer in order and stop at the first
 * difference, so surplus output counts only once the whole answer has matched. Comments are built
 * in CP866 and fitted into 255 bytes by the helpers that quote values.
 */
#include "standard_model.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cp866.h"

namespace testing_support {
namespace {

// Only these four bytes separate words; a form feed or vertical tab, which isspace would accept,
// stays part of a word.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The data of a file: everything before the first byte 26.
std::string Data(const std::string& bytes) { return bytes.substr(0, bytes.find('\x1a')); }

std::vector<std::string> Tokens(const std::string& bytes) {
  std::vector<std::string> tokens;
  std::string token;
  for (char c : Data(bytes)) {
    if (!Blank(c)) {
      token += c;
    } else if (!token.empty()) {
      tokens.push_back(token);
      token.clear();
    }
  }
  if (!token.empty()) tokens.push_back(token);
  return tokens;
}

// Lines as read (without their line ends), the last one only when something follows the last
// line end.
std::vector<std::string> Lines(const std::string& bytes) {
  const std::string data = Data(bytes);
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i] == '\r' || data[i] == '\n') {
      lines.push_back(line);
      line.clear();
      // CR LF is one line end, while a lone CR or LF also ends a line: LF CR therefore makes two,
      // with an empty line between.
      if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
    } else {
      line += data[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string WithoutTrailingBlanks(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  return line;
}

// A comment holds at most 200 bytes of a value as read; a value that is cut ends in "...".
constexpr size_t kKept = 200;

size_t Need(const std::string& value) { return value.size() <= kKept ? value.size() : kKept + 3; }

// `room` includes the dots and must be at least 3, or the unsigned subtraction wraps. A value of
// 150 bytes in a room of 100 gives 97 bytes and the dots; one of 300 in a room of 255 gives 200
// and the dots.
std::string Show(const std::string& value, size_t room) {
  if (value.size() <= kKept && value.size() <= room) return value;
  return value.substr(0, std::min(room - 3, kKept)) + "...";
}

// Splits what is left of 255 bytes between the two values, half each, and hands the room one does
// not need to the other. With a lead of 9 bytes and no tail, 238 remain, 119 each: two values of
// 300 bytes show 116 bytes and the dots apiece, while a received value of 10 bytes leaves 228,
// enough for the 203 of the expected one.
std::string Mismatch(const std::string& lead, const std::string& received,
                     const std::string& expected, const std::string& tail = "") {
  const std::string instead = Cp866(" вместо ");
  const size_t room = 255 - lead.size() - instead.size() - tail.size();
  size_t receivedRoom = room / 2;
  size_t expectedRoom = room - receivedRoom;
  if (Need(received) < receivedRoom) expectedRoom = room - Need(received);
  if (Need(expected) < expectedRoom) receivedRoom = room - Need(expected);
  return lead + Show(received, receivedRoom) + instead + Show(expected, expectedRoom) + tail;
}

ModelVerdict Verdict(int number, const std::string& comment) {
  return ModelVerdict{false, number, comment};
}
ModelVerdict Failure(const std::string& comment) { return ModelVerdict{true, 5, comment}; }

const std::string kExtra = Cp866("Лишняя информация в выходном файле");

// For the unit "слова" and ordinal 1 the text takes 52 bytes, so 203 remain, just enough for 200
// bytes and the dots; a two-digit ordinal leaves 202, and a long value then shows 199.
ModelVerdict Shorter(const std::string& unit, size_t ordinal, const std::string& expected) {
  const std::string text = Cp866("Выходной файл короче ответа: нет " + unit + " ") +
                           std::to_string(ordinal) + Cp866(", ожидалось ");
  return Verdict(1, text + Show(expected, 255 - text.size()));
}

ModelVerdict ModelTokens(const std::string& output, const std::string& answer) {
  const auto out = Tokens(output);
  const auto ans = Tokens(answer);
  for (size_t i = 0; i < ans.size(); ++i) {
    if (i >= out.size()) return Shorter("слова", i + 1, ans[i]);
    if (out[i] != ans[i]) {
      return Verdict(1, Mismatch(Cp866("Слово ") + std::to_string(i + 1) + ": ", out[i], ans[i]));
    }
  }
  return out.size() > ans.size() ? Verdict(2, kExtra) : Verdict(0, "");
}

ModelVerdict ModelLines(const std::string& output, const std::string& answer) {
  auto out = Lines(output);
  auto ans = Lines(answer);
  const auto dropEmptyEnd = [](std::vector<std::string>& lines) {
    while (!lines.empty() && WithoutTrailingBlanks(lines.back()).empty()) lines.pop_back();
  };
  // After this each list is empty or ends in a line that is not blank, so the search for a missing
  // line must stop and surplus lines hold real text.
  dropEmptyEnd(out);
  dropEmptyEnd(ans);
  for (size_t i = 0; i < ans.size(); ++i) {
    if (i >= out.size()) {
      // The first line that is not empty is the one named.
      size_t missing = i;
      while (WithoutTrailingBlanks(ans[missing]).empty()) ++missing;
      return Shorter("строки", missing + 1, ans[missing]);
    }
    if (WithoutTrailingBlanks(out[i]) != WithoutTrailingBlanks(ans[i])) {
      return Verdict(1, Mismatch(Cp866("Строка ") + std::to_string(i + 1) + ": ", out[i], ans[i]));
    }
  }
  return out.size() > ans.size() ? Verdict(2, kExtra) : Verdict(0, "");
}

// An optional minus and at least one digit: "-0" and "007" pass; "+5", "-" and the empty word do
// not.
bool IsInteger(const std::string& token) {
  const size_t start = !token.empty() && token[0] == '-' ? 1 : 0;
  if (start == token.size()) return false;
  for (size_t i = start; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return false;
  }
  return true;
}

// Sign and digits without leading zeros; zero has no sign.
std::string IntegerValue(const std::string& token) {
  // Expects a token that IsInteger has passed, since token[0] needs a character. "-007" becomes
  // "-7"; in "-000" no other digit is found, so erase takes everything and the result is "0".
  // Comparing text lets numbers of any length through without overflow.
  const bool negative = token[0] == '-';
  std::string digits = token.substr(negative ? 1 : 0);
  digits.erase(0, digits.find_first_not_of('0'));
  return digits.empty() ? "0" : (negative ? "-" : "") + digits;
}

std::string Malformed(size_t ordinal, const std::string& kind, const std::string& token,
                      size_t room) {
  const std::string text =
      Cp866("Число ") + std::to_string(ordinal) + ": " + Cp866("ожидалось " + kind + ", получено ");
  return text + Show(token, room == 0 ? 255 - text.size() : room);
}

ModelVerdict ModelIntegers(const std::string& output, const std::string& answer) {
  const auto out = Tokens(output);
  const auto ans = Tokens(answer);
  for (size_t i = 0; i < ans.size(); ++i) {
    // The answer is judged before the output, so a bad answer word is a check failure even when
    // the output has already ended.
    if (!IsInteger(ans[i])) return Failure(Malformed(i + 1, "целое число", ans[i], 100));
    if (i >= out.size()) return Shorter("числа", i + 1, ans[i]);
    if (!IsInteger(out[i])) return Verdict(2, Malformed(i + 1, "целое число", out[i], 0));
    if (IntegerValue(out[i]) != IntegerValue(ans[i])) {
      return Verdict(1, Mismatch(Cp866("Число ") + std::to_string(i + 1) + ": ", out[i], ans[i]));
    }
  }
  return out.size() > ans.size() ? Verdict(2, kExtra) : Verdict(0, "");
}

enum class Real { Number, NotANumber, TooLarge };

// The decimal grammar: [+-] (digits [. [digits]] | . digits) [(e|E) [+-] digits].
Real ParseDecimal(const std::string& token, double* value) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t start = i;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i;
    return i - start;
  };
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < token.size() && token[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return Real::NotANumber;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    if (digits() == 0) return Real::NotANumber;
  }
  if (i != token.size()) return Real::NotANumber;
  // strtod alone would also take "inf", "nan" and hexadecimal, so the grammar has to be checked
  // first. ERANGE can mean underflow too, hence the test for infinity: "1e400" is too large,
  // "1e-400" is still a number.
  errno = 0;
  *value = std::strtod(token.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(*value)) return Real::TooLarge;
  return Real::Number;
}

// Returns false, with `verdict` untouched, when a difference lies too near the bound to call.
bool ModelReals(const std::string& output, const std::string& answer, double tolerance,
                ModelVerdict* verdict) {
  const auto out = Tokens(output);
  const auto ans = Tokens(answer);
  for (size_t i = 0; i < ans.size(); ++i) {
    const std::string lead = Cp866("Число ") + std::to_string(i + 1) + ": ";
    double expected = 0;
    const Real kind = ParseDecimal(ans[i], &expected);
    if (kind == Real::TooLarge) {
      *verdict = Failure(Malformed(i + 1, "вещественное число", ans[i], 100));
      return true;
    }
    if (i >= out.size()) {
      *verdict = Shorter("числа", i + 1, ans[i]);
      return true;
    }
    // An answer word that is no number must be repeated byte for byte.
    if (kind == Real::NotANumber) {
      if (out[i] != ans[i]) {
        *verdict = Verdict(1, Mismatch(lead, out[i], ans[i]));
        return true;
      }
      continue;
    }
    double received = 0;
    if (ParseDecimal(out[i], &received) != Real::Number) {
      *verdict = Verdict(2, Malformed(i + 1, "вещественное число", out[i], 0));
      return true;
    }
    const long double difference = std::fabs(static_cast<long double>(received) - expected);
    // Absolute or relative error, whichever allows more: with a tolerance of 1e-4 an expected 0.5
    // allows 0.0001 and an expected 200 allows 0.02.
    const long double bound = std::max<long double>(tolerance, tolerance * std::fabs(expected));
    // Both numbers were rounded when read: within a few units of their last place of the
    // bound, the exact decimal difference decides, which this arithmetic cannot tell.
    const long double hair =
        std::max(std::fabs(received), std::fabs(expected)) * 1e-14L + bound * 1e-12L;
    if (std::fabs(difference - bound) <= hair) return false;
    if (difference > bound) {
      // The same measure as the bound, divided by the expected size only above 1: 200.05 for 200
      // gives 0.05 / 200, printed as 0.00025.
      const double error =
          std::fabs(received - expected) / (std::fabs(expected) > 1 ? std::fabs(expected) : 1);
      char text[64];
      std::snprintf(text, sizeof text, "%.6g", error);
      *verdict = Verdict(1, Mismatch(lead, out[i], ans[i], Cp866(", погрешность ") + text));
      return true;
    }
  }
  *verdict = out.size() > ans.size() ? Verdict(2, kExtra) : Verdict(0, "");
  return true;
}

std::string Upper(std::string token) {
  for (char& c : token) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return token;
}

ModelVerdict ModelYesNo(const std::string& output, const std::string& answer) {
  const auto out = Tokens(output);
  const auto ans = Tokens(answer);
  const std::string neither = Cp866("Ожидалось YES или NO, получено ");
  const auto yesNo = [](const std::string& token) {
    return token.size() <= kKept && (Upper(token) == "YES" || Upper(token) == "NO");
  };
  // Only the answer's first word counts; an empty answer becomes an empty word, which fails the
  // next test.
  const std::string expected = ans.empty() ? "" : ans[0];
  if (!yesNo(expected)) return Failure(neither + Show(expected, 100));
  if (out.empty()) return Shorter("слова", 1, expected);
  if (!yesNo(out[0])) return Verdict(2, neither + Show(out[0], 150));
  if (Upper(out[0]) != Upper(expected)) return Verdict(1, Mismatch("", out[0], expected));
  return out.size() > 1 ? Verdict(2, kExtra) : Verdict(0, "");
}

}  // namespace

const char* StandardCheckerName(StandardChecker checker) {
  switch (checker) {
    case StandardChecker::Tokens:
      return "checklib-tokens";
    case StandardChecker::Lines:
      return "checklib-lines";
    case StandardChecker::Integers:
      return "checklib-integers";
    case StandardChecker::Reals4:
      return "checklib-reals4";
    case StandardChecker::Reals6:
      return "checklib-reals6";
    case StandardChecker::Reals9:
      return "checklib-reals9";
    case StandardChecker::YesNo:
      return "checklib-yes-no";
  }
  return "";
}

// Fills `verdict` and returns true, except when the reals model declines or `checker` is no listed
// value.
bool PredictStandard(StandardChecker checker, const std::string& output, const std::string& answer,
                     ModelVerdict* verdict) {
  switch (checker) {
    case StandardChecker::Tokens:
      *verdict = ModelTokens(output, answer);
      return true;
    case StandardChecker::Lines:
      *verdict = ModelLines(output, answer);
      return true;
    case StandardChecker::Integers:
      *verdict = ModelIntegers(output, answer);
      return true;
    case StandardChecker::Reals4:
      return ModelReals(output, answer, 1e-4, verdict);
    case StandardChecker::Reals6:
      return ModelReals(output, answer, 1e-6, verdict);
    case StandardChecker::Reals9:
      return ModelReals(output, answer, 1e-9, verdict);
    case StandardChecker::YesNo:
      *verdict = ModelYesNo(output, answer);
      return true;
  }
  return false;
}

}  // namespace testing_support
