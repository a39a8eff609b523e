// Portable C++ over the scanners.
#include "checklib/compare.h"

#include <algorithm>

#include "checklib/bulk_scan.h"
#include "checklib/comments.h"
#include "checklib/finish.h"
#include "checklib/messages.h"

namespace checklib {
namespace {

constexpr CharSet kSpaceOrTab = {' ', '\t'};
// Every byte but the blanks: what a token is made of.
constexpr CharSet kTokenChars = [] {
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    if (!BlankChars.Contains(static_cast<unsigned char>(c))) set.Add(static_cast<unsigned char>(c));
  }
  return set;
}();

// A token's byte that follows at the current position; false at a blank or the end.
bool InToken(FileScanner& scanner) {
  return !scanner.AtEnd() && !BlankChars.Contains(scanner.Current());
}

bool AtLineEnd(FileScanner& scanner) {
  return scanner.AtEnd() || scanner.Current() == '\r' || scanner.Current() == '\n';
}

const unsigned char* Bytes(std::string_view view) {
  return reinterpret_cast<const unsigned char*>(view.data());
}

// Appends to `shown` what a comment shows of the run of `chars` that follows (a token's or a
// line's bytes), and marks it cut when the run goes on beyond that.
void ShowRun(FileScanner& scanner, const CharSet& chars, ShownValue& shown) {
  const auto inRun = [&] { return !scanner.AtEnd() && chars.Contains(scanner.Current()); };
  while (inRun() && shown.text.size() < ShownValue::kShownBytes) shown.Append(scanner.Advance());
  if (inRun()) shown.cut = true;
}

// Appends what a comment shows of the rest of a token, then skips the rest in bulk.
void TakeRestOfToken(FileScanner& scanner, ShownValue& shown) {
  ShowRun(scanner, kTokenChars, shown);
  scanner.SkipChars(kTokenChars);
}

// Appends what a comment shows of the rest of a line, then skips the rest in bulk. Returns
// whether the part not shown held anything but spaces and tabs.
bool TakeRestOfLine(FileScanner& scanner, ShownValue& shown) {
  ShowRun(scanner, LineChars, shown);
  scanner.SkipChars(kSpaceOrTab);
  const bool hidden = !AtLineEnd(scanner);
  scanner.SkipChars(LineChars);
  return hidden;
}

// Whether only lines empty after removing spaces and tabs are left.
bool OnlyEmptyLinesLeft(FileScanner& scanner) { return scanner.AtEndAfterBlanks(); }

// Whether a line holds anything but spaces and tabs.
bool HasContent(const ShownValue& shown, bool hidden) {
  for (char c : shown.text.view()) {
    if (c != ' ' && c != '\t') return true;
  }
  return hidden;
}

// After bytes data[0, size) that both sides share: the shown beginning of the token or line
// they end in. `boundary` tells the bytes that end one (blanks, line ends).
void KeepSharedPrefix(ShownValue& prefix, const unsigned char* data, std::size_t size,
                      bool (*boundary)(unsigned char)) {
  std::size_t start = size;
  while (start > 0 && !boundary(data[start - 1])) --start;
  // The run began within these bytes; otherwise it goes on from before them.
  if (start > 0) prefix = ShownValue();
  for (std::size_t i = start; i < size && !prefix.cut; ++i) prefix.Append(data[i]);
}

bool IsLineEndByte(unsigned char c) { return c == '\r' || c == '\n'; }

// Consumes one line end: CR LF, CR or LF.
void SkipLineEnd(FileScanner& scanner) {
  if (!scanner.AtEnd() && scanner.Current() == '\r') scanner.Advance();
  if (!scanner.AtEnd() && scanner.Current() == '\n') scanner.Advance();
}

// ---- Tokens ----

enum class TokenKind : std::uint8_t { Bytes, Integers, Reals };

// One integer token of each side, streamed in step: both at a token's start.
Comparison CompareIntegerPair(FileScanner& output, FileScanner& answer) {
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
  if (ans.malformed || !ans.digits) {
    c.parting = Parting::AnswerMalformed;
  } else if (out.malformed || !out.digits) {
    c.parting = Parting::OutputMalformed;
  } else {
    // Zero has no sign: -0 equals 0.
    const bool sameSign = out.negative == ans.negative || !out.significant;
    c.parting = equal && sameSign ? Parting::Same : Parting::Differ;
  }
  return c;
}

// One real token of each side, streamed in step: both at a token's start.
Comparison CompareRealPair(FileScanner& output, FileScanner& answer, double tolerance) {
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
    c.parting = Parting::OutputMalformed;
  } else if (RealsWithin(received.value, expected.value, tolerance)) {
    c.parting = Parting::Same;
  } else {
    c.parting = Parting::Differ;
    c.error = RealError(received.value, expected.value);
  }
  return c;
}

// Reads the answer's next token whole and tells whether it is malformed for `kind`: not an
// integer, or a real beyond the range of a double.
bool AnswerTokenMalformed(FileScanner& answer, TokenKind kind, ShownValue& shown) {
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

// The bytes both sides share from their current characters on, taken in bulk. For numbers
// the run stops at any byte that needs the token at a time (for integers anything but digits;
// for reals an exponent, which could take the value out of range, and a token long enough to
// do so without one), then goes back to the last blank, so that only whole tokens are taken.
std::size_t TakeShared(FileScanner& output, FileScanner& answer, SharedKind kind,
                       SharedState& state, ShownValue* prefix) {
  const std::string_view a = output.Window();
  const std::string_view b = answer.Window();
  std::size_t shared = SharedRun(kind, Bytes(a), Bytes(b), std::min(a.size(), b.size()), state);
  if (kind == SharedKind::Digits || kind == SharedKind::Decimals) {
    std::size_t whole = shared;
    while (whole > 0 && !IsBlank(Bytes(a)[whole - 1])) --whole;
    // The token cut off was counted as it began.
    if (whole < shared) --state.count;
    state.carry = false;
    state.run = 0;
    shared = whole;
  }
  if (shared == 0) return 0;
  if (prefix != nullptr) {
    KeepSharedPrefix(*prefix, Bytes(a), shared,
                     kind == SharedKind::Lines ? IsLineEndByte : IsBlank);
  }
  output.Skip(shared);
  answer.Skip(shared);
  return shared;
}

Comparison CompareTokenRuns(FileScanner& output, FileScanner& answer, TokenKind kind,
                            double tolerance) {
  const SharedKind shared = kind == TokenKind::Bytes      ? SharedKind::Tokens
                            : kind == TokenKind::Integers ? SharedKind::Digits
                                                          : SharedKind::Decimals;
  // The tokens counted, and whether the last byte taken was in one.
  SharedState state;
  // The token both sides are in, as far as they are the same (tokens of bytes only).
  ShownValue prefix;
  for (;;) {
    std::int64_t ordinal = static_cast<std::int64_t>(state.count);
    if (!state.carry) {
      output.SkipChars(BlankChars);
      answer.SkipChars(BlankChars);
      prefix = ShownValue();
      Comparison c;
      c.ordinal = ordinal + 1;
      if (answer.AtEnd()) {
        c.parting = output.AtEnd() ? Parting::Same : Parting::AnswerEnded;
        return c;
      }
      if (output.AtEnd()) {
        // The answer's token is still the jury's to get right.
        c.parting = AnswerTokenMalformed(answer, kind, c.expected) ? Parting::AnswerMalformed
                                                                   : Parting::OutputEnded;
        return c;
      }
    }
    if (TakeShared(output, answer, shared, state, kind == TokenKind::Bytes ? &prefix : nullptr) >
        0) {
      continue;
    }
    if (kind != TokenKind::Bytes) {
      // At the start of a token on both sides: this pair a token at a time.
      ++state.count;
      Comparison c = kind == TokenKind::Integers ? CompareIntegerPair(output, answer)
                                                 : CompareRealPair(output, answer, tolerance);
      c.ordinal = static_cast<std::int64_t>(state.count);
      if (c.parting != Parting::Same) return c;
      continue;
    }
    if (state.carry) {
      // The same so far: where the bytes part, both tokens may simply end.
      if (!InToken(output) && !InToken(answer)) {
        state.carry = false;
        continue;
      }
    } else {
      ++ordinal;
    }
    Comparison c;
    c.parting = Parting::Differ;
    c.ordinal = ordinal;
    c.received = prefix;
    c.expected = prefix;
    TakeRestOfToken(output, c.received);
    TakeRestOfToken(answer, c.expected);
    return c;
  }
}

// ---- Lines ----

// The rest of the current line on both sides, whose beginnings were the same: equal when
// they differ only in trailing spaces and tabs. Both are left at their line ends when equal.
bool RestOfLineEqual(FileScanner& output, FileScanner& answer, ShownValue& received,
                     ShownValue& expected, bool hidden[2]) {
  for (;;) {
    const bool outEnd = AtLineEnd(output);
    const bool ansEnd = AtLineEnd(answer);
    if (outEnd && ansEnd) return true;
    if (!outEnd && !ansEnd && output.Current() == answer.Current()) {
      received.Append(output.Advance());
      expected.Append(answer.Advance());
      continue;
    }
    const bool outSpace = outEnd || kSpaceOrTab.Contains(output.Current());
    const bool ansSpace = ansEnd || kSpaceOrTab.Contains(answer.Current());
    if (outSpace && ansSpace) {
      // Spaces and tabs count only when something other than a line end follows them.
      while (!AtLineEnd(output) && kSpaceOrTab.Contains(output.Current())) {
        received.Append(output.Advance());
      }
      while (!AtLineEnd(answer) && kSpaceOrTab.Contains(answer.Current())) {
        expected.Append(answer.Advance());
      }
      if (AtLineEnd(output) && AtLineEnd(answer)) return true;
    }
    // The answer's side first: when its line is empty and only empty lines follow, the output
    // has more than the answer, and must keep what is left of it for the final report.
    hidden[1] = TakeRestOfLine(answer, expected);
    if (!HasContent(expected, hidden[1]) && OnlyEmptyLinesLeft(answer)) return false;
    hidden[0] = TakeRestOfLine(output, received);
    return false;
  }
}

// Skips the empty lines before the next line that is not empty; returns how many it skipped.
// `line` receives the spaces and tabs that begin the line it stops at.
std::int64_t SkipEmptyLines(FileScanner& scanner, ShownValue& line) {
  std::int64_t skipped = 0;
  for (;;) {
    line = ShownValue();
    while (!scanner.AtEnd() && kSpaceOrTab.Contains(scanner.Current())) {
      line.Append(scanner.Advance());
    }
    if (scanner.AtEnd() || !IsLineEndByte(scanner.Current())) return skipped;
    SkipLineEnd(scanner);
    ++skipped;
  }
}

}  // namespace

Comparison CompareTokens(FileScanner& output, FileScanner& answer) {
  return CompareTokenRuns(output, answer, TokenKind::Bytes, 0);
}

Comparison CompareIntegers(FileScanner& output, FileScanner& answer) {
  return CompareTokenRuns(output, answer, TokenKind::Integers, 0);
}

Comparison CompareReals(FileScanner& output, FileScanner& answer, double tolerance) {
  return CompareTokenRuns(output, answer, TokenKind::Reals, tolerance);
}

Comparison CompareNextToken(FileScanner& output, FileScanner& answer) {
  output.SkipChars(BlankChars);
  answer.SkipChars(BlankChars);
  Comparison c;
  c.ordinal = 1;
  if (output.AtEnd() || answer.AtEnd()) {
    c.parting = output.AtEnd() == answer.AtEnd() ? Parting::Same
                : output.AtEnd()                 ? Parting::OutputEnded
                                                 : Parting::AnswerEnded;
    if (c.parting == Parting::OutputEnded) c.expected = answer.ReadShownToken();
    return c;
  }
  bool equal = true;
  while (InToken(output) && InToken(answer)) {
    const unsigned char o = output.Advance();
    const unsigned char a = answer.Advance();
    c.received.Append(o);
    c.expected.Append(a);
    equal = equal && o == a;
  }
  if (InToken(output) || InToken(answer)) equal = false;
  TakeRestOfToken(output, c.received);
  TakeRestOfToken(answer, c.expected);
  c.parting = equal ? Parting::Same : Parting::Differ;
  return c;
}

Comparison CompareNextLine(FileScanner& output, FileScanner& answer) {
  Comparison c;
  c.ordinal = 1;
  bool hidden[2] = {false, false};
  if (!RestOfLineEqual(output, answer, c.received, c.expected, hidden)) {
    TakeRestOfLine(output, c.received);
    c.parting = Parting::Differ;
    return c;
  }
  SkipLineEnd(output);
  SkipLineEnd(answer);
  return c;
}

Comparison CompareLines(FileScanner& output, FileScanner& answer) {
  std::int64_t line = 1;
  // The line ends of each shared run, and whether the last byte taken was a CR.
  SharedState state;
  // The current line as far as both sides are the same.
  ShownValue prefix;
  for (;;) {
    state.count = 0;
    if (TakeShared(output, answer, SharedKind::Lines, state, &prefix) > 0) {
      line += static_cast<std::int64_t>(state.count);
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
    Comparison c;
    c.ordinal = line;
    c.received = prefix;
    c.expected = prefix;
    bool hidden[2] = {false, false};
    if (!RestOfLineEqual(output, answer, c.received, c.expected, hidden)) {
      // A line empty after the removal, with only such lines after it, is where that side
      // ended: the lines at its end do not count.
      c.parting = Parting::Differ;
      if (!HasContent(c.expected, hidden[1]) && answer.AtEnd()) {
        c.parting = Parting::AnswerEnded;
      } else if (!HasContent(c.received, hidden[0]) && OnlyEmptyLinesLeft(output)) {
        c.parting = Parting::OutputEnded;
        c.received = ShownValue();
      }
      return c;
    }
    // The same line: on to the next one on both sides.
    const bool outEnded = output.AtEnd();
    const bool ansEnded = answer.AtEnd();
    SkipLineEnd(output);
    SkipLineEnd(answer);
    ++line;
    prefix = ShownValue();
    // What is left on the other side counts only if a line of it is not empty.
    c.parting = Parting::Same;
    if (ansEnded) {
      if (!outEnded && !OnlyEmptyLinesLeft(output)) c.parting = Parting::AnswerEnded;
      return c;
    }
    if (outEnded) {
      c.received = ShownValue();
      c.ordinal = line + SkipEmptyLines(answer, c.expected);
      if (answer.AtEnd()) return c;
      TakeRestOfLine(answer, c.expected);
      c.parting = Parting::OutputEnded;
      return c;
    }
  }
}

void FinishComparison(const Comparison& c, const ComparedUnit& unit, FileScanner& output,
                      FileScanner& answer) {
  const ShortText lead = unit.name + DecimalText(c.ordinal) + ": ";
  switch (c.parting) {
    case Parting::Same:
    case Parting::AnswerEnded:
      FinishCheck(ResultOk, "");
    case Parting::Differ:
      if (c.error > 0) {
        const ShortText error = ShortText(kError) + RealText(c.error, 6);
        FinishCheck(ResultWrongAnswer, MismatchComment(lead, c.received, c.expected, error));
      }
      FinishCheck(ResultWrongAnswer, MismatchComment(lead, c.received, c.expected));
    case Parting::OutputEnded: {
      const ShortText text =
          ShortText(kOutputShorter) + unit.missing + DecimalText(c.ordinal) + kExpectedValue;
      FinishCheck(ResultWrongAnswer,
                  text + ShownText(c.expected, ShortText::kCapacity - text.size()));
    }
    case Parting::OutputMalformed: {
      const ShortText text = lead + kExpected + unit.kind + kReceived;
      output.ReportProblem(ResultPresentationError,
                           text + ShownText(c.received, ShortText::kCapacity - text.size()));
    }
    case Parting::AnswerMalformed: {
      const ShortText text = lead + kExpected + unit.kind + kReceived;
      // Room is left for the answer's name that the report adds.
      answer.ReportProblem(ResultCheckFailure, text + ShownText(c.expected, 100));
    }
  }
  FinishCheck(ResultCheckFailure, kInvalidResult);
}

}  // namespace checklib
