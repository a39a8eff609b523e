// Comparing tokens byte for byte, and the loop over the tokens of both sides that every token
// comparison shares. Portable C++ over the scanners.
#include "checklib/compare.h"
#include "checklib/compare_parts.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE Comparison CompareTokenRuns(FileScanner& output, FileScanner& answer,
                                            TokenKind kind, double tolerance) {
  const SharedKind shared = kind == TokenKind::Bytes      ? SharedKind::Tokens
                            : kind == TokenKind::Integers ? SharedKind::Digits
                                                          : SharedKind::Decimals;
  // The tokens counted, and whether the last byte taken was in one.
  SharedState state;
  // The token both sides are in, as far as they are the same (tokens of bytes only).
  ShownValue prefix;
  // Whole pairs are settled in place at a token's start, except right after that settled
  // some: what it left is for the shared run, or a pair a window cuts.
  bool settle = true;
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
      if (settle && SettleTokensInWindow(output, answer, kind, tolerance, state.count)) {
        settle = false;
        continue;
      }
      settle = true;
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
    if (InToken(output) && InToken(answer) && output.Current() == answer.Current()) {
      // A byte the bulk comparison leaves (byte 26, where it is data like any other) that both
      // sides share: the token goes on, or begins, with it.
      if (!state.carry) ++state.count;
      state.carry = true;
      prefix.Append(output.Advance());
      answer.Advance();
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

}  // namespace detail

CHECKLIB_INLINE Comparison CompareTokens(FileScanner& output, FileScanner& answer) {
  return detail::CompareTokenRuns(output, answer, detail::TokenKind::Bytes, 0);
}

CHECKLIB_INLINE Comparison CompareNextToken(FileScanner& output, FileScanner& answer) {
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
  while (detail::InToken(output) && detail::InToken(answer)) {
    const unsigned char o = output.Advance();
    const unsigned char a = answer.Advance();
    c.received.Append(o);
    c.expected.Append(a);
    equal = equal && o == a;
  }
  if (detail::InToken(output) || detail::InToken(answer)) equal = false;
  detail::TakeRestOfToken(output, c.received);
  detail::TakeRestOfToken(answer, c.expected);
  c.parting = equal ? Parting::Same : Parting::Differ;
  return c;
}

}  // namespace checklib
