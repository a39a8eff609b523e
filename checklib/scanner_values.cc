// The scanner's reading of values: tokens that must follow, line ends, integers, reals. Apart
// from scanner.cc so that a checker that reads no numbers links none of the number code.
// Portable C++ over the platform layer.
#include "checklib/comments.h"
#include "checklib/messages.h"
#include "checklib/scanner.h"

namespace checklib {

// Takes one value at a time from the scanner's position: blanks are passed over, then bytes are
// consumed up to the next blank or the end of the data. The number readers hand each byte both to
// a ShownValue, kept for messages, and to a syntax checker or parser, so a token is judged only
// after it is consumed whole. Missing and malformed tokens are presentation errors; an integer
// outside its bounds is a wrong answer.
CHECKLIB_INLINE bool FileScanner::SkipToToken() { return !AtEndAfterBlanks(); }

CHECKLIB_INLINE ShortText FileScanner::ReadRequiredToken(const ShortText& what) {
  if (!SkipToToken()) ReportProblem(ResultPresentationError, ShortText(kUnexpectedEnd) + what);
  return ReadToken(CharSet{}, BlankChars);
}

CHECKLIB_INLINE void FileScanner::ExpectLineEnd() {
  SkipChars(CharSet{' ', '\t'});
  // The last line may lack a line end: the end of the data is accepted in its place.
  if (AtEnd()) return;
  if (current_ != '\r' && current_ != '\n')
    ReportProblem(ResultPresentationError, kExpectedLineEnd);
  SkipRestOfLine();
}

// Unlike the number readers, this reports nothing at the end of the data; the token then comes
// back with nothing appended.
CHECKLIB_INLINE ShownValue FileScanner::ReadShownToken() {
  ShownValue token;
  SkipChars(BlankChars);
  while (!AtEnd() && !IsBlank(current_)) token.Append(Advance());
  return token;
}

CHECKLIB_INLINE long long FileScanner::ReadInteger(long long min, long long max) {
  if (!SkipToToken()) {
    ReportProblem(ResultPresentationError, ShortText(kUnexpectedEnd) + kAnInteger);
  }
  ShownValue shown;
  IntegerSyntax syntax;
  bool tooLong = false;
  unsigned long long magnitude = 0;
  while (!AtEnd() && !IsBlank(current_)) {
    const unsigned char c = Advance();
    shown.Append(c);
    syntax.Add(c);
    // Signs and stray characters leave the magnitude alone; "12x" builds 12 here and is left to
    // the syntax check below.
    if (c < '0' || c > '9') continue;
    // Beyond 19 significant digits no 64-bit value is left to hold.
    if (magnitude > (~0ULL - 9) / 10) {
      tooLong = true;
    } else {
      // At most 1844674407370955160 gets here, and ten times that plus 9 still fits in 64 unsigned
      // bits. Leading zeros keep the magnitude at 0, so they never count as too long.
      magnitude = magnitude * 10 + (c - '0');
    }
  }
  const bool negative = shown.text[0] == '-';
  if (!syntax.Valid()) {
    ReportProblem(ResultPresentationError, ShortText(kExpectedInteger) + ShownText(shown, 150));
  }
  // The magnitude is compared as unsigned, so the most negative value is in range.
  const unsigned long long lowMagnitude = min < 0 ? 0ULL - static_cast<unsigned long long>(min) : 0;
  bool inRange = !tooLong;
  long long value = 0;
  if (inRange && negative) {
    inRange = min < 0 && magnitude <= lowMagnitude;
    value = inRange ? static_cast<long long>(0ULL - magnitude) : 0;
    // A zero with a minus sign is judged as plain 0: with bounds 0 to 10 the test above fails, as
    // min is not negative, and this one accepts it.
    if (magnitude == 0) inRange = min <= 0 && max >= 0;
  } else if (inRange) {
    inRange = max >= 0 && magnitude <= static_cast<unsigned long long>(max);
    value = inRange ? static_cast<long long>(magnitude) : 0;
  }
  // The branches above compare with one bound only: with bounds 5 to 10, a 3 passes there and
  // fails here.
  if (inRange) inRange = value >= min && value <= max;
  if (!inRange) {
    ReportProblem(ResultWrongAnswer, ShortText(kNumber) + ShownText(shown, 120) + kOutOfRange +
                                         "[" + DecimalText(min) + ", " + DecimalText(max) + "]");
  }
  return value;
}

// Checks the syntax alone and applies no bounds; the caller gets the token's text, not a number.
CHECKLIB_INLINE ShownValue FileScanner::ReadIntegerToken() {
  if (!SkipToToken()) {
    ReportProblem(ResultPresentationError, ShortText(kUnexpectedEnd) + kAnInteger);
  }
  ShownValue shown;
  IntegerSyntax syntax;
  while (!AtEnd() && !IsBlank(current_)) {
    const unsigned char c = Advance();
    shown.Append(c);
    syntax.Add(c);
  }
  if (!syntax.Valid()) {
    ReportProblem(ResultPresentationError, ShortText(kExpectedInteger) + ShownText(shown, 150));
  }
  return shown;
}

CHECKLIB_INLINE double FileScanner::ReadReal(ShownValue* shownOut) {
  if (!SkipToToken()) ReportProblem(ResultPresentationError, ShortText(kUnexpectedEnd) + kAReal);
  ShownValue shown;
  RealParser parser;
  while (!AtEnd() && !IsBlank(current_)) {
    const unsigned char c = Advance();
    shown.Append(c);
    parser.Add(c);
  }
  const RealValue value = parser.Finish();
  if (value.kind != RealKind::Number) {
    ReportProblem(ResultPresentationError, ShortText(kExpectedReal) + ShownText(shown, 150));
  }
  // Null means the caller does not want the token as written.
  if (shownOut != nullptr) *shownOut = shown;
  return value.value;
}

}  // namespace checklib
