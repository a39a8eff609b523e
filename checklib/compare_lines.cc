// Comparing lines, trailing spaces and tabs aside; empty lines at the end of either side do
// not count. Portable C++ over the scanners.
#include "checklib/bulk_scan.h"
#include "checklib/compare.h"
#include "checklib/compare_parts.h"

namespace checklib {
namespace detail {

// Whether only lines empty after removing spaces and tabs are left.
CHECKLIB_INLINE bool OnlyEmptyLinesLeft(FileScanner& scanner) { return scanner.AtEndAfterBlanks(); }

// Whether a line holds anything but spaces and tabs.
CHECKLIB_INLINE bool HasContent(const ShownValue& shown, bool hidden) {
  for (char c : shown.text.view()) {
    if (c != ' ' && c != '\t') return true;
  }
  return hidden;
}

// The rest of the current line on both sides, whose beginnings were the same: equal when
// they differ only in trailing spaces and tabs. Both are left at their line ends when equal.
// `content` comes in telling whether the beginnings hold anything but spaces and tabs, and
// goes out telling it of each side's whole line, as far as it was taken.
CHECKLIB_INLINE bool RestOfLineEqual(FileScanner& output, FileScanner& answer, ShownValue& received,
                                     ShownValue& expected, bool content[2]) {
  for (;;) {
    const bool outEnd = detail::AtLineEnd(output);
    const bool ansEnd = detail::AtLineEnd(answer);
    if (outEnd && ansEnd) return true;
    if (!outEnd && !ansEnd && output.Current() == answer.Current()) {
      const unsigned char c = output.Advance();
      answer.Advance();
      received.Append(c);
      expected.Append(c);
      if (!detail::kSpaceOrTab.Contains(c)) content[0] = content[1] = true;
      continue;
    }
    const bool outSpace = outEnd || detail::kSpaceOrTab.Contains(output.Current());
    const bool ansSpace = ansEnd || detail::kSpaceOrTab.Contains(answer.Current());
    if (outSpace && ansSpace) {
      // Spaces and tabs count only when something other than a line end follows them.
      while (!detail::AtLineEnd(output) && detail::kSpaceOrTab.Contains(output.Current())) {
        received.Append(output.Advance());
      }
      while (!detail::AtLineEnd(answer) && detail::kSpaceOrTab.Contains(answer.Current())) {
        expected.Append(answer.Advance());
      }
      if (detail::AtLineEnd(output) && detail::AtLineEnd(answer)) return true;
    }
    // The answer's side first: when its line is empty and only empty lines follow, the output
    // has more than the answer, and must keep what is left of it for the final report.
    const bool answerHidden = detail::TakeRestOfLine(answer, expected);
    content[1] = content[1] || HasContent(expected, answerHidden);
    if (!content[1] && OnlyEmptyLinesLeft(answer)) return false;
    const bool outputHidden = detail::TakeRestOfLine(output, received);
    content[0] = content[0] || HasContent(received, outputHidden);
    return false;
  }
}

// Skips the empty lines before the next line that is not empty; returns how many it skipped.
// `line` receives the spaces and tabs that begin the line it stops at.
CHECKLIB_INLINE std::int64_t SkipEmptyLines(FileScanner& scanner, ShownValue& line) {
  std::int64_t skipped = 0;
  for (;;) {
    line = ShownValue();
    while (!scanner.AtEnd() && detail::kSpaceOrTab.Contains(scanner.Current())) {
      line.Append(scanner.Advance());
    }
    if (scanner.AtEnd() || !detail::IsLineEndByte(scanner.Current())) return skipped;
    detail::SkipLineEnd(scanner);
    ++skipped;
  }
}

}  // namespace detail

CHECKLIB_INLINE Comparison CompareNextLine(FileScanner& output, FileScanner& answer) {
  Comparison c;
  c.ordinal = 1;
  bool content[2] = {false, false};
  if (!detail::RestOfLineEqual(output, answer, c.received, c.expected, content)) {
    detail::TakeRestOfLine(output, c.received);
    c.parting = Parting::Differ;
    return c;
  }
  detail::SkipLineEnd(output);
  detail::SkipLineEnd(answer);
  return c;
}

CHECKLIB_INLINE Comparison CompareLines(FileScanner& output, FileScanner& answer) {
  std::int64_t line = 1;
  // The line ends of each shared run, and whether the last byte taken was a CR.
  detail::SharedState state;
  // The current line as far as both sides are the same, and whether it holds anything but
  // spaces and tabs, shown or not.
  ShownValue prefix;
  bool sharedContent = false;
  // Whole lines are settled in place where the shared run stops, except right after that
  // settled some: what it left is for the shared run, or a line a window cuts.
  bool settle = true;
  for (;;) {
    state.count = 0;
    if (detail::TakeShared(output, answer, detail::SharedKind::Lines, state, &prefix,
                           &sharedContent) > 0) {
      line += static_cast<std::int64_t>(state.count);
      settle = true;
      continue;
    }
    // An LF right after a CR is the rest of the same line end, on whichever side has it.
    if (state.carry) {
      state.carry = false;
      const bool outLf = !output.AtEnd() && output.Current() == '\n';
      const bool ansLf = !answer.AtEnd() && answer.Current() == '\n';
      if (outLf) output.Advance();
      if (ansLf) answer.Advance();
      if (outLf || ansLf) continue;
    }
    if (settle && detail::SettleLinesInWindow(output, answer, line)) {
      prefix = ShownValue();
      sharedContent = false;
      settle = false;
      continue;
    }
    settle = true;
    Comparison c;
    c.ordinal = line;
    c.received = prefix;
    c.expected = prefix;
    bool content[2] = {sharedContent, sharedContent};
    if (!detail::RestOfLineEqual(output, answer, c.received, c.expected, content)) {
      // A line empty after the removal, with only such lines after it, is where that side
      // ended: the lines at its end do not count.
      c.parting = Parting::Differ;
      if (!content[1] && answer.AtEnd()) {
        c.parting = Parting::AnswerEnded;
      } else if (!content[0] && detail::OnlyEmptyLinesLeft(output)) {
        c.parting = Parting::OutputEnded;
        c.received = ShownValue();
      }
      return c;
    }
    // The same line: on to the next one on both sides.
    const bool outEnded = output.AtEnd();
    const bool ansEnded = answer.AtEnd();
    detail::SkipLineEnd(output);
    detail::SkipLineEnd(answer);
    ++line;
    prefix = ShownValue();
    sharedContent = false;
    // What is left on the other side counts only if a line of it is not empty.
    c.parting = Parting::Same;
    if (ansEnded) {
      if (!outEnded && !detail::OnlyEmptyLinesLeft(output)) c.parting = Parting::AnswerEnded;
      return c;
    }
    if (outEnded) {
      c.received = ShownValue();
      c.ordinal = line + detail::SkipEmptyLines(answer, c.expected);
      if (answer.AtEnd()) return c;
      detail::TakeRestOfLine(answer, c.expected);
      c.parting = Parting::OutputEnded;
      return c;
    }
  }
}

}  // namespace checklib
