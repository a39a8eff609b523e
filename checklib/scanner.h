// The file scanner: reads one test file a character at a time, always holding the next unread
// character, and decides whether a reading problem is the contestant's or the jury's.
// Portable C++ over the platform layer.
#ifndef CHECKLIB_SCANNER_H_
#define CHECKLIB_SCANNER_H_

#include <cstdint>

#include "checklib/numbers.h"
#include "checklib/platform.h"
#include "checklib/strict_track.h"
#include "checklib/text.h"

namespace checklib {

class FileScanner {
 public:
  // Opens the file by its whole name; `name` keeps at most 255 characters of it. A missing
  // output file ends the check; a missing input or answer file reads as empty; a file that is
  // there but cannot be opened ends the check as a check failure.
  void Open(NativePath fileName, FileRole role);
  // Reads the standard input instead of a named file (the contestant's output under the
  // output-validator protocol); it is neither measured nor named, and byteSize stays 0.
  void OpenStandardInput(FileRole fileRole);
  // Releases the file; does nothing on a scanner that is closed or was never opened.
  void Close();

  // Ends the check: for the output file with the given result number, for the input or answer
  // file as a check failure naming the file.
  [[noreturn]] void ReportProblem(ResultNumber resultNumber, const ShortText& message) const;

  void SetAtEnd(bool atEnd) { current = atEnd ? EndMarker : ' '; }
  bool AtEnd() const { return current == EndMarker; }
  // The current character; at the end a check failure unless AllowReadPastEnd is set.
  unsigned char Current();
  // Returns the current character and moves to the next one.
  unsigned char Advance();
  void SkipChars(const CharSet& set);
  // Skips blanks, consuming them, and tells whether nothing else follows.
  bool AtEndAfterBlanks();

  // Collects up to 255 characters after skipping `skipSet`, stopping before a member of
  // `stopSet` or at the end; a longer token ends the check.
  ShortText ReadToken(const CharSet& skipSet, const CharSet& stopSet);
  // The rest of the current line without its line end, which is then consumed.
  ShortText ReadLineText();
  // Consumes the rest of the line and one line end: CR LF, CR or LF.
  void SkipRestOfLine();

  // ---- Values: a fault in the output ends the check as the contestant's (a presentation
  // error unless said otherwise), in the input or answer as a check failure naming the file ----

  // Skips blanks and tells whether a token follows.
  bool SkipToToken();
  // The next token (after blanks) of at most 255 characters; when the data ends first, a
  // presentation error saying that `what` was expected.
  ShortText ReadRequiredToken(const ShortText& what);
  // Skips spaces and tabs, then requires a line end (consumed) or the end of the data.
  void ExpectLineEnd();
  // The next token as an integer in [min, max]: malformed or missing, a presentation error;
  // of any length but out of the range, a wrong answer.
  long long ReadInteger(long long min, long long max);
  // The next token as an integer of any length (an optional minus and digits), as printed:
  // malformed or missing, a presentation error.
  ShownValue ReadIntegerToken();
  // The next token as a finite decimal real, of any length; malformed, beyond the range of a
  // double or missing, a presentation error. `shown` receives the token as printed.
  double ReadReal(ShownValue* shown = nullptr);
  // Ends the check with `resultNumber` and `comment` unless `condition` holds.
  void Ensure(bool condition, ResultNumber resultNumber, const ShortText& comment) const {
    if (!condition) ReportProblem(resultNumber, comment);
  }
  // Reads the next token whole, of any length, keeping what a comment shows of it; empty at
  // the end of the data.
  ShownValue ReadShownToken();

  // ---- Reading in bulk, for the comparisons of compare.h ----

  // The bytes from the current character on that are already in memory: at least the current
  // one, none at the end. They may go past a byte 26, which ends the data.
  std::string_view Window();
  // Moves past `count` bytes of the window (1 to its size): the next byte becomes current.
  void Skip(std::size_t count);

  // ---- Strict reading, for validators: nothing is skipped that the body does not read, and a
  // fault ends the check with its line and column and the line around it. A token ends at a
  // blank (space, tab, CR, LF) or the end; only ReadLineEnd and ReadLine pass a line end ----

  // Exactly one space.
  void ReadSpace();
  // Exactly one LF.
  void ReadLineEnd();
  // The end of the data.
  void ReadEnd();
  // An integer -?(0|[1-9][0-9]*) (no "-0") in [min, max]; `name` names it in a fault.
  long long ReadInteger(long long min, long long max, std::string_view name);
  // The same grammar of any length, as printed; with bounds given as integers in text.
  ShownValue ReadIntegerToken(std::string_view name);
  ShownValue ReadIntegerToken(std::string_view min, std::string_view max, std::string_view name);
  // A real -?(0|[1-9][0-9]*)(\.[0-9]+)? with minDecimals to maxDecimals digits after the point,
  // in [min, max] as printed: the token's decimal value against the bounds' shortest decimals.
  double ReadReal(double min, double max, std::string_view name, int minDecimals,
                  int maxDecimals);
  // A run of bytes of `allowed` (never a line end), of a length in [minLength, maxLength].
  ShownValue ReadToken(std::string_view name, const CharSet& allowed, long long minLength,
                       long long maxLength);
  // The rest of the line, every byte of `allowed`, of a length in range; its LF is consumed.
  ShownValue ReadLine(std::string_view name, const CharSet& allowed, long long minLength,
                      long long maxLength);
  // The data is invalid for a reason of the body's, at the start of the last value read.
  [[noreturn]] void Invalid(const ShortText& comment);
  void Ensure(bool condition, const char* comment) {
    if (!condition) Invalid(comment);
  }
  void Ensure(bool condition, const ShortText& comment) {
    if (!condition) Invalid(comment);
  }
  // The line and column of the next byte strict reading takes.
  TextPosition Position() const { return strict.next.Position(); }

  ShortText name;
  FileRole role = RoleInput;
  unsigned char current = 0;
  TextReader reader;
  bool isOpen = false;
  // Measured when the file was opened; kept for checkers that want it.
  std::int32_t byteSize = 0;
  StrictTrack strict;

 private:
  friend struct StrictReading;
};

// The length of a file, opened a second time with read and write access. A file that cannot
// be opened so ends the check as a check failure.
std::int32_t MeasureFile(NativePath fileName);

// When set, the current character at the end is EndMarker instead of a check failure.
inline constinit bool AllowReadPastEnd = false;

inline constinit FileScanner InputScanner;
inline constinit FileScanner OutputScanner;
inline constinit FileScanner AnswerScanner;

}  // namespace checklib

#endif  // CHECKLIB_SCANNER_H_
