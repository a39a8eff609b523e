// Comparing number tokens: integers of any length by their digits, reals within a tolerance.
// Portable C++ over the scanners.
#include "checklib/compare.h"
#include "checklib/compare_parts.h"
#include "checklib/numbers.h"

namespace checklib {
namespace detail {

// Decides whether one pair of number tokens agrees, a byte at a time, without holding either token
// whole. The public entry points at the end only pick a kind and hand over to CompareTokenRuns,
// which calls back into the pair functions with both scanners at a token's start. A pair function
// consumes both tokens to their ends even after a difference, so a malformed byte late in a token
// still counts and the caller's loop resumes at a blank. The answer is judged before the output,
// and the ordinal is left to the caller.
CHECKLIB_INLINE Comparison CompareIntegerPair(FileScanner& output, FileScanner& answer) {
  struct Side {
    explicit Side(FileScanner& side) : scanner(side) {}
    FileScanner& scanner;
    ShownValue shown;
    bool negative = false;
    bool digits = false;
    bool significant = false;
    bool malformed = false;
    // Takes one byte of the token before its significant digits: the sign and leading zeros.
    void SkipLeading() {
      if (InToken(scanner) && scanner.Current() == '-') {
        negative = true;
        shown.Append(scanner.Advance());
      }
      while (InToken(scanner) && scanner.Current() == '0') {
        digits = true;
        shown.Append(scanner.Advance());
      }
    }
    // Takes one byte of the significant part.
    unsigned char Take() {
      const unsigned char c = scanner.Advance();
      shown.Append(c);
      if (c >= '0' && c <= '9') {
        // Leading zeros are gone by now, so in a well-formed token this marks a value other than
        // zero.
        digits = significant = true;
      } else {
        malformed = true;
      }
      return c;
    }
  };
  Side out(output);
  Side ans(answer);
  out.SkipLeading();
  ans.SkipLeading();
  bool equal = true;
  while (InToken(output) && InToken(answer)) equal = out.Take() == ans.Take() && equal;
  // Whichever goes on has more significant digits (or is malformed).
  if (InToken(output) || InToken(answer)) equal = false;
  while (InToken(output)) out.Take();
  while (InToken(answer)) ans.Take();
  Comparison c;
  c.received = out.shown;
  c.expected = ans.shown;
  // A lone "-" has no digits and is malformed, while "000" is valid because SkipLeading counted
  // its zeros.
  if (ans.malformed || !ans.digits) {
    c.parting = Parting::AnswerMalformed;
  } else if (out.malformed || !out.digits) {
    c.parting = Parting::OutputMalformed;
  } else {
    // Zero has no sign: -0 equals 0.
    const bool sameSign = out.negative == ans.negative || !out.significant;
    // With 007 against 7 both sides reach the 7 together and are equal; with -7 against 7 the
    // digits match but the signs do not.
    c.parting = equal && sameSign ? Parting::Same : Parting::Differ;
  }
  return c;
}

CHECKLIB_INLINE Comparison CompareRealPair(FileScanner& output, FileScanner& answer,
                                           double tolerance) {
  Comparison c;
  RealParser outParser;
  RealParser ansParser;
  bool sameBytes = true;
  while (InToken(output) && InToken(answer)) {
    const unsigned char o = output.Advance();
    const unsigned char a = answer.Advance();
    outParser.Add(o);
    ansParser.Add(a);
    c.received.Append(o);
    c.expected.Append(a);
    sameBytes = sameBytes && o == a;
  }
  // Matters only for words: 1.5 against 1.50 clears this flag and is still compared by value.
  if (InToken(output) || InToken(answer)) sameBytes = false;
  while (InToken(output)) {
    const unsigned char o = output.Advance();
    outParser.Add(o);
    c.received.Append(o);
  }
  while (InToken(answer)) {
    const unsigned char a = answer.Advance();
    ansParser.Add(a);
    c.expected.Append(a);
  }
  const RealValue expected = ansParser.Finish();
  const RealValue received = outParser.Finish();
  if (expected.kind == RealKind::OutOfRange) {
    c.parting = Parting::AnswerMalformed;
  } else if (expected.kind == RealKind::NotANumber) {
    // A word where the answer has no number must be the same word.
    c.parting = sameBytes ? Parting::Same : Parting::Differ;
  } else if (received.kind != RealKind::Number) {
    // The answer is a number here, so a word or an out-of-range value in the output cannot match
    // it.
    c.parting = Parting::OutputMalformed;
  } else if (RealsWithin(received.value, expected.value, tolerance)) {
    c.parting = Parting::Same;
  } else {
    c.parting = Parting::Differ;
    c.error = RealError(received.value, expected.value);
  }
  return c;
}

// Called when the output has run out. Both parsers are fed since the token can be read only once;
// a word is accepted for reals, as in CompareRealPair, and plain bytes are never malformed.
CHECKLIB_INLINE bool AnswerTokenMalformed(FileScanner& answer, TokenKind kind, ShownValue& shown) {
  RealParser real;
  IntegerSyntax integer;
  while (InToken(answer)) {
    const unsigned char c = answer.Advance();
    shown.Append(c);
    real.Add(c);
    integer.Add(c);
  }
  if (kind == TokenKind::Integers) return !integer.Valid();
  return kind == TokenKind::Reals && real.Finish().kind == RealKind::OutOfRange;
}

}  // namespace detail

// The 0 fills the tolerance parameter, which integer comparison does not use.
CHECKLIB_INLINE Comparison CompareIntegers(FileScanner& output, FileScanner& answer) {
  return detail::CompareTokenRuns(output, answer, detail::TokenKind::Integers, 0);
}

CHECKLIB_INLINE Comparison CompareReals(FileScanner& output, FileScanner& answer,
                                        double tolerance) {
  return detail::CompareTokenRuns(output, answer, detail::TokenKind::Reals, tolerance);
}

}  // namespace checklib
