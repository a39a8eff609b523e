// What the comparisons share, and the verdict of one. Portable C++ over the scanners.
#include "checklib/compare.h"

#include <algorithm>

#include "checklib/bulk_scan.h"
#include "checklib/comments.h"
#include "checklib/compare_parts.h"
#include "checklib/finish.h"
#include "checklib/messages.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE const unsigned char* Bytes(std::string_view view) {
  return reinterpret_cast<const unsigned char*>(view.data());
}

// Appends to `shown` what a comment shows of the run of `chars` that follows (a token's or a
// line's bytes), and marks it cut when the run goes on beyond that.
CHECKLIB_INLINE void ShowRun(FileScanner& scanner, const CharSet& chars, ShownValue& shown) {
  const auto inRun = [&] { return !scanner.AtEnd() && chars.Contains(scanner.Current()); };
  while (inRun() && shown.text.size() < ShownValue::kShownBytes) shown.Append(scanner.Advance());
  if (inRun()) shown.cut = true;
}

// After bytes data[0, size) that both sides share: the shown beginning of the token or line
// they end in. `boundary` tells the bytes that end one (blanks, line ends). `content`, when
// given, tells whether the line so far holds anything but spaces and tabs, shown or not.
CHECKLIB_INLINE void KeepSharedPrefix(ShownValue& prefix, const unsigned char* data,
                                      std::size_t size, bool (*boundary)(unsigned char),
                                      bool* content) {
  std::size_t start = size;
  while (start > 0 && !boundary(data[start - 1])) --start;
  // The run began within these bytes; otherwise it goes on from before them.
  if (start > 0) {
    prefix = ShownValue();
    if (content != nullptr) *content = false;
  }
  for (std::size_t i = start; i < size && !prefix.cut; ++i) prefix.Append(data[i]);
  if (content == nullptr) return;
  for (std::size_t i = start; i < size && !*content; ++i) *content = !kSpaceOrTab.Contains(data[i]);
}

CHECKLIB_INLINE void TakeRestOfToken(FileScanner& scanner, ShownValue& shown) {
  detail::ShowRun(scanner, kTokenChars, shown);
  scanner.SkipChars(kTokenChars);
}

CHECKLIB_INLINE bool TakeRestOfLine(FileScanner& scanner, ShownValue& shown) {
  detail::ShowRun(scanner, LineChars, shown);
  scanner.SkipChars(kSpaceOrTab);
  const bool hidden = !AtLineEnd(scanner);
  scanner.SkipChars(LineChars);
  return hidden;
}

CHECKLIB_INLINE void SkipLineEnd(FileScanner& scanner) {
  if (!scanner.AtEnd() && scanner.Current() == '\r') scanner.Advance();
  if (!scanner.AtEnd() && scanner.Current() == '\n') scanner.Advance();
}

CHECKLIB_INLINE std::size_t TakeShared(FileScanner& output, FileScanner& answer, SharedKind kind,
                                       SharedState& state, ShownValue* prefix, bool* content) {
  const std::string_view a = output.Window();
  const std::string_view b = answer.Window();
  std::size_t shared =
      SharedRun(kind, detail::Bytes(a), detail::Bytes(b), std::min(a.size(), b.size()), state);
  if (kind == SharedKind::Digits || kind == SharedKind::Decimals) {
    std::size_t whole = shared;
    while (whole > 0 && !IsBlank(detail::Bytes(a)[whole - 1])) --whole;
    // The token cut off was counted as it began.
    if (whole < shared) --state.count;
    state.carry = false;
    state.run = 0;
    shared = whole;
  }
  if (shared == 0) return 0;
  if (prefix != nullptr) {
    detail::KeepSharedPrefix(*prefix, detail::Bytes(a), shared,
                             kind == SharedKind::Lines ? IsLineEndByte : IsBlank, content);
  }
  output.Skip(shared);
  answer.Skip(shared);
  return shared;
}

}  // namespace detail

CHECKLIB_INLINE void FinishComparison(const Comparison& c, const ComparedUnit& unit,
                                      FileScanner& output, FileScanner& answer) {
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
