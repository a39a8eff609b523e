// The file scanner: reads one test file a character at a time, fetching a byte only when an
// operation needs it (so that a pipe is never waited on for data nobody asked for), and decides
// whether a reading problem is the contestant's or the jury's. Portable C++ over the platform
// layer.
#ifndef CHECKLIB_SCANNER_H_
#define CHECKLIB_SCANNER_H_

#include <cstdint>

#include "checklib/line_count.h"
#include "checklib/numbers.h"
#include "checklib/platform.h"
#include "checklib/strict_track.h"
#include "checklib/text.h"

namespace checklib {

namespace detail {
void ResetProcessState();
struct StrictReading;
}  // namespace detail

class FileScanner {
 public:
  // Opens the file by its whole name; Name() keeps at most 255 characters of it. A missing
  // output file ends the check; a missing input or answer file reads as empty; a file that is
  // there but cannot be opened ends the check as a check failure. What may be missing, and
  // whether byte 26 ends the data, is the protocol's to say.
  void Open(NativePath fileName, FileRole role);
  // Reads the standard input instead of a named file (the contestant's output under the
  // output-validator protocol); it is neither measured nor named, and ByteSize() stays 0.
  void OpenStandardInput(FileRole fileRole);
  // Releases the file; does nothing on a scanner that is closed or was never opened.
  void Close();

  // Ends the check: for the output file with the given result number, for the input or answer
  // file as a check failure naming the file. Under a protocol that names positions, a message
  // about the output ends in the marked place: " (line 3, column 7)".
  [[noreturn]] void ReportProblem(ResultNumber resultNumber, const ShortText& message) const;

  // ---- Where a fault is: the reading operations mark where the value they read begins, or
  // where reading stopped; a checker may mark a place of its own before reporting ----

  // Marks the current character, or the end of the data.
  void Mark();
  // Marks the byte `count` after the current one, within Window().
  void MarkAhead(std::size_t count);
  // The marked place, counted from 1 in bytes of the file as read; meaningful under a protocol
  // that names positions, where the line ends are counted.
  TextPosition MarkedPosition() const { return reader_.MarkedPlace().Position(); }
  // `message` with the marked place after it under a protocol that names positions, the
  // message cut to leave it room; `message` alone under any other. `columnsAfterMark` names a
  // byte further along the marked line instead: one within a line read whole from the mark.
  ShortText Placed(const ShortText& message, std::uint64_t columnsAfterMark = 0) const;

  // Whether no character is left; fetches the current one when it has not arrived yet. A closed
  // scanner is at its end.
  bool AtEnd() { return !held_ && !Fetch(); }
  // The current character; at the end a check failure unless AllowReadPastEnd is set, and then
  // EndMarker.
  unsigned char Current() { return held_ || Fetch() ? current_ : PastEnd(); }
  // Returns the current character and moves past it, without fetching the next one.
  unsigned char Advance() {
    const unsigned char c = Current();
    held_ = false;
    return c;
  }
  // Whether a read has found the end already; never fetches, so it never waits on a pipe.
  bool EndFound() const { return ended_; }
  void SkipChars(const CharSet& set);
  // Skips blanks, consuming them, and tells whether nothing else follows.
  bool AtEndAfterBlanks();

  // Collects up to 255 characters after skipping `skipSet`, stopping before a member of
  // `stopSet` or at the end; a longer token ends the check.
  ShortText ReadToken(const CharSet& skipSet, const CharSet& stopSet);
  // The rest of the current line without its line end, which is then consumed; returns as soon
  // as the line end has arrived.
  ShortText ReadLineText();
  // Consumes the rest of the line and one line end: CR LF, CR or LF. After a CR it does not
  // wait for the next byte: an LF that follows is skipped when it is fetched.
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
  // one, none at the end. Under a protocol where byte 26 ends the data they may go past one,
  // which the caller must not read past.
  std::string_view Window();
  // Moves past `count` bytes of the window, 1 to its size (anything else is a check failure):
  // the byte after them becomes current once it is needed.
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
  double ReadReal(double min, double max, std::string_view name, int minDecimals, int maxDecimals);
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
  TextPosition Position() const { return strict_.next.Position(); }

  // ---- What the scanner was opened on ----

  // The file's name as shown, cut to 255 characters; empty for the standard input.
  const ShortText& Name() const { return name_; }
  FileRole Role() const { return role_; }
  bool IsOpen() const { return isOpen_; }
  // Measured when the file was opened; kept for checkers that want it.
  std::int32_t ByteSize() const { return byteSize_; }
  // How many bytes were taken from the file so far, the current character included; never
  // fetches.
  std::uint64_t BytesTaken() const { return reader_.Delivered(); }

 private:
  friend void detail::ResetProcessState();
  friend struct detail::StrictReading;
  // As at process start, the buffer aside: clearing 256 KiB at every reset would be slow.
  void Reset();

  // Fetches the current character; false, and at the end from then on, when none is left. A
  // failing read ends the check.
  bool Fetch();
  // ReadToken, naming the value `tooLong` says it is when it is too long.
  ShortText ReadValue(const CharSet& skipSet, const CharSet& stopSet, const ShortText& tooLong);
  // The current character asked for at the end.
  unsigned char PastEnd();
  // Sets up a scanner whose reader was just opened, or failed to open.
  void Begin(FileRole fileRole, bool opened, std::int32_t size);
  // ReportProblem, with the marked place when `placed` (a fault in the data rather than in
  // opening or reading the file).
  [[noreturn]] void Report(ResultNumber resultNumber, const ShortText& message, bool placed) const;

  // Every field starts as zero or false, so the scanners stay in zero-filled memory.
  ShortText name_;
  FileRole role_ = RoleInput;
  // Whether current_ holds the next unread character; once false at the end, ended_ is set.
  bool held_ = false;
  bool ended_ = false;
  // A CR ended the last line: an LF fetched right after it belongs to the same line end.
  bool lfAfterCr_ = false;
  bool isOpen_ = false;
  unsigned char current_ = 0;
  std::int32_t byteSize_ = 0;
  TextReader reader_;
  StrictTrack strict_;
};

// The length of a file, opened a second time: with read and write access under a protocol
// that measures so (the native one), with read access only otherwise. A file that cannot be
// opened so ends the check as a check failure.
std::int32_t MeasureFile(NativePath fileName);

// When set, the current character at the end is EndMarker instead of a check failure.
inline CHECKLIB_CONSTINIT bool AllowReadPastEnd = false;

inline CHECKLIB_CONSTINIT FileScanner InputScanner;
inline CHECKLIB_CONSTINIT FileScanner OutputScanner;
inline CHECKLIB_CONSTINIT FileScanner AnswerScanner;

}  // namespace checklib

#endif  // CHECKLIB_SCANNER_H_
