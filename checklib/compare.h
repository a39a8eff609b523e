// Comparing the rest of two scanners, the contestant's output against the jury's answer,
// token by token or line by line, without holding tokens or lines whole: equal runs of bytes
// are compared in bulk in the readers' buffers, and only where the bytes differ does the
// comparison go a token or a line at a time. Portable C++ over the scanners.
#ifndef CHECKLIB_COMPARE_H_
#define CHECKLIB_COMPARE_H_

#include <cstdint>

#include "checklib/numbers.h"
#include "checklib/scanner.h"
#include "checklib/text.h"

namespace checklib {

// Where two scanners part.
enum class Parting : std::uint8_t {
  // Nothing differs: both have ended (only blanks, or only empty lines, left).
  Same,
  Differ,
  // The output has no more tokens or lines where the answer has one.
  OutputEnded,
  // The output has more where the answer has ended.
  AnswerEnded,
  // A token is not of the kind compared (an integer, a real).
  OutputMalformed,
  AnswerMalformed,
};

struct Comparison {
  Parting parting = Parting::Same;
  // The token or line where they part, from 1.
  std::int64_t ordinal = 0;
  // What a comment shows of the values there (the expected one alone when the output ended).
  ShownValue received;
  ShownValue expected;
  // Reals: the error of a wrong value (RealError).
  double error = 0;
};

// Tokens (runs of bytes other than blanks) compared byte for byte; any blanks around them.
Comparison CompareTokens(FileScanner& output, FileScanner& answer);

// Lines compared after removing trailing spaces and tabs from both; CR LF, CR and LF are the
// same line end, and lines at the end of either file that are empty after the removal do not
// count.
Comparison CompareLines(FileScanner& output, FileScanner& answer);

// Tokens compared as integers of any length (an optional minus and digits): 007 equals 7 and
// -0 equals 0. A token of the answer that is not an integer is AnswerMalformed.
Comparison CompareIntegers(FileScanner& output, FileScanner& answer);

// Tokens compared as decimal reals within `tolerance` (RealsWithin). A token of the answer
// that is not a number must match exactly; one beyond the range of a double is AnswerMalformed.
// Where the answer has a number, an output token that is not one is OutputMalformed.
Comparison CompareReals(FileScanner& output, FileScanner& answer, double tolerance);

// The next token alone, compared byte for byte: Same when they are equal (or both have ended).
Comparison CompareNextToken(FileScanner& output, FileScanner& answer);

// The rest of the current line alone, trailing spaces and tabs aside; when they are the same,
// both line ends are consumed. Differ, or Same.
Comparison CompareNextLine(FileScanner& output, FileScanner& answer);

// The names a comparison's verdict speaks of: the unit ("Слово ", "Строка ", "Число ") and
// what a malformed token should have been ("целое число").
struct ComparedUnit {
  ShortText name;
  ShortText missing;
  ShortText kind;
};

// Ends the check with the verdict of a comparison: acceptance (the output must then be blank)
// for Same and AnswerEnded, which the final report turns into the extra-output presentation
// error; a wrong answer naming the ordinal and both values for Differ (with the error for
// reals) and for an output that ended early; a presentation error for a malformed output token
// and a check failure naming the answer for a malformed answer token.
[[noreturn]] void FinishComparison(const Comparison& comparison, const ComparedUnit& unit,
                                   FileScanner& output, FileScanner& answer);

}  // namespace checklib

#endif  // CHECKLIB_COMPARE_H_
