// The pieces the comparisons share: a token's or a line's bytes as a scanner holds them, what a
// comment shows of them, and the run both sides share taken in bulk. Internal to the
// comparisons (compare.cc, compare_tokens.cc, compare_numbers.cc, compare_lines.cc). Portable
// C++ over the scanners.
#ifndef CHECKLIB_COMPARE_PARTS_H_
#define CHECKLIB_COMPARE_PARTS_H_

#include <cstddef>
#include <cstdint>

#include "checklib/bulk_scan.h"
#include "checklib/compare.h"

namespace checklib::detail {

inline constexpr CharSet kSpaceOrTab = {' ', '\t'};

// A token's byte that follows at the current position; false at a blank or the end.
inline bool InToken(FileScanner& scanner) {
  return !scanner.AtEnd() && !BlankChars.Contains(scanner.Current());
}

inline bool IsLineEndByte(unsigned char c) { return c == '\r' || c == '\n'; }

inline bool AtLineEnd(FileScanner& scanner) {
  return scanner.AtEnd() || scanner.Current() == '\r' || scanner.Current() == '\n';
}

// What the token comparisons compare the bytes of a token as.
enum class TokenKind : std::uint8_t { Bytes, Integers, Reals };

// Appends what a comment shows of the rest of a token, then skips the rest in bulk.
void TakeRestOfToken(FileScanner& scanner, ShownValue& shown);
// Appends what a comment shows of the rest of a line, then skips the rest in bulk. Returns
// whether the part not shown held anything but spaces and tabs.
bool TakeRestOfLine(FileScanner& scanner, ShownValue& shown);
// Consumes one line end: CR LF, CR or LF.
void SkipLineEnd(FileScanner& scanner);

// The bytes both sides share from their current characters on, taken in bulk. For numbers
// the run stops at any byte that needs the token at a time (for integers anything but digits;
// for reals an exponent, which could take the value out of range, and a token long enough to
// do so without one), then goes back to the last blank, so that only whole tokens are taken.
// `prefix` receives the shown beginning of the token or line the run ends in, and `content`
// whether that line so far holds anything but spaces and tabs.
std::size_t TakeShared(FileScanner& output, FileScanner& answer, SharedKind kind,
                       SharedState& state, ShownValue* prefix, bool* content = nullptr);

// Tokens compared as `kind` over the rest of both scanners (compare_tokens.cc).
Comparison CompareTokenRuns(FileScanner& output, FileScanner& answer, TokenKind kind,
                            double tolerance);
// One number token of each side, streamed in step: both at a token's start
// (compare_numbers.cc).
Comparison CompareIntegerPair(FileScanner& output, FileScanner& answer);
Comparison CompareRealPair(FileScanner& output, FileScanner& answer, double tolerance);
// Whole pairs of tokens that lie in both readers' windows, compared in place as `kind` while
// they are equal; both scanners must be at a token's start. Leaves them right after the last
// pair settled, before the first that is not (one that differs, is malformed or that a window
// cuts), and counts the pairs settled into `count`; returns whether it settled any
// (compare_window.cc).
bool SettleTokensInWindow(FileScanner& output, FileScanner& answer, TokenKind kind,
                          double tolerance, std::uint64_t& count);
// The same for lines, from the current positions on, trailing spaces and tabs aside: both are
// left at the start of the first line not settled, and `line` counts the lines settled.
bool SettleLinesInWindow(FileScanner& output, FileScanner& answer, std::int64_t& line);
// Reads the answer's next token whole and tells whether it is malformed for `kind`: not an
// integer, or a real beyond the range of a double.
bool AnswerTokenMalformed(FileScanner& answer, TokenKind kind, ShownValue& shown);

}  // namespace checklib::detail

#endif  // CHECKLIB_COMPARE_PARTS_H_
