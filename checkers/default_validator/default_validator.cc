// checklib-default-validator: the problem package format's default output validator. The
// output's tokens must equal the answer's, ignoring ASCII case and the amount of whitespace
// between them unless the flags say otherwise; with a tolerance, an answer token that is a
// decimal real accepts any real within it. Flags (after the feedback folder; no other
// protocol passes any):
// case_sensitive, space_change_sensitive, float_relative_tolerance X,
// float_absolute_tolerance X, float_tolerance X (both). Every rejection is a wrong answer, as
// the format has no other; a flag it does not know is a check failure, the judge's error.
#include <cstdint>
#include <cstring>

#include "checkers.h"

using namespace checklib;

namespace {

// C's whitespace: the format splits tokens with it, so vertical tab and form feed count.
constexpr CharSet kWhitespace = {'\t', '\n', '\v', '\f', '\r', ' '};
// Whitespace that ends no line, skipped in bulk.
constexpr CharSet kInlineWhitespace = {'\t', '\v', '\f', ' '};

bool IsWhitespace(unsigned char c) { return kWhitespace.Contains(c); }

constexpr unsigned char kByte26 = 26;

struct Flags {
  bool caseSensitive = false;
  bool spaceChangeSensitive = false;
  // Negative where not given.
  double absolute = -1;
  double relative = -1;
  bool Tolerant() const { return absolute >= 0 || relative >= 0; }
};

// A tolerance: a finite decimal of at least 0.
double ReadTolerance(int n) {
  const ShortText text = Argument(n);
  const RealValue value = ParseReal(text.view());
  if (n > ArgumentCount() || value.kind != RealKind::Number || value.value < 0) {
    FinishCheck(ResultCheckFailure, ShortText(kBadTolerance) + Argument(n - 1) + " " + text);
  }
  return value.value;
}

// The flags from argument `first` on; a later flag overrides an earlier one.
Flags ReadFlags(int first) {
  Flags flags;
  for (int n = first; n <= ArgumentCount(); ++n) {
    const ShortText flag = Argument(n);
    if (flag == "case_sensitive") {
      flags.caseSensitive = true;
    } else if (flag == "space_change_sensitive") {
      flags.spaceChangeSensitive = true;
    } else if (flag == "float_relative_tolerance") {
      flags.relative = ReadTolerance(++n);
    } else if (flag == "float_absolute_tolerance") {
      flags.absolute = ReadTolerance(++n);
    } else if (flag == "float_tolerance") {
      flags.relative = flags.absolute = ReadTolerance(++n);
    } else {
      FinishCheck(ResultCheckFailure, ShortText(kUnknownFlag) + flag);
    }
  }
  return flags;
}

// One file as the comparison walks it: its scanner and the line it is on (CR LF, CR and LF
// each end one).
struct Side {
  explicit Side(FileScanner& s) : scanner(s) {}
  FileScanner& scanner;
  std::int64_t line = 1;
  bool afterCr = false;

  bool More() { return !scanner.AtEnd(); }
  bool InToken() { return More() && !IsWhitespace(scanner.Current()); }
  bool InSpace() { return More() && IsWhitespace(scanner.Current()); }
  void Count(unsigned char c) {
    if (c == '\r' || (c == '\n' && !afterCr)) ++line;
    afterCr = c == '\r';
  }
  unsigned char Take() {
    const unsigned char c = scanner.Advance();
    Count(c);
    return c;
  }
  // Skips whitespace, the runs without line ends in bulk.
  void SkipWhitespace() {
    while (InSpace()) {
      if (kInlineWhitespace.Contains(scanner.Current())) {
        scanner.SkipChars(kInlineWhitespace);
        afterCr = false;
      } else {
        Take();
      }
    }
  }
  // Appends the rest of the token, or of the whitespace run, to `shown`.
  void TakeRun(bool whitespace, ShownValue& shown, RealParser* parser) {
    while (whitespace ? InSpace() : InToken()) {
      const unsigned char c = Take();
      shown.Append(c);
      if (parser != nullptr) parser->Add(c);
    }
  }
};

// How many bytes a[0, size) and b[0, size) share from the start: equal blocks found by the C
// library's comparison, the block that differs searched a word at a time.
std::size_t SharedPrefix(const unsigned char* a, const unsigned char* b, std::size_t size) {
  constexpr std::size_t kBlock = 4096;
  constexpr std::size_t kWord = 8;
  std::size_t i = 0;
  while (i + kBlock <= size && std::memcmp(a + i, b + i, kBlock) == 0) i += kBlock;
  for (; i + kWord <= size; i += kWord) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, a + i, kWord);
    std::memcpy(&y, b + i, kWord);
    if (x != y) break;
  }
  while (i < size && a[i] == b[i]) ++i;
  return i;
}

// How often `byte` occurs in data[0, size), counted in blocks small enough for a byte counter,
// which the compiler turns into vector compares.
std::int64_t CountByte(const unsigned char* data, std::size_t size, unsigned char byte) {
  std::int64_t total = 0;
  for (std::size_t i = 0; i < size;) {
    const std::size_t end = size - i > 255 ? i + 255 : size;
    unsigned char block = 0;
    for (; i < end; ++i) block = static_cast<unsigned char>(block + (data[i] == byte));
    total += block;
  }
  return total;
}

// The line ends in data[0, size): every CR, and every LF that does not follow a CR, counting
// the byte before the data as a CR when `afterCr`.
std::int64_t LineEnds(const unsigned char* data, std::size_t size, bool afterCr) {
  const bool lfContinues = afterCr && size > 0 && data[0] == '\n';
  if (std::memchr(data, '\r', size) == nullptr) return CountByte(data, size, '\n') - lfContinues;
  std::int64_t ends = 0;
  for (std::size_t i = 0; i < size; ++i) {
    ends += data[i] == '\r' || (data[i] == '\n' && !afterCr);
    afterCr = data[i] == '\r';
  }
  return ends;
}

unsigned char Folded(unsigned char c, bool caseSensitive) {
  return !caseSensitive && c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Whitespace as a comment shows it: in quotes, with C's escapes for all but the space.
ShownValue EscapedSpace(const ShownValue& run, bool frontCut) {
  ShownValue shown;
  shown.Append('"');
  if (frontCut) shown.text.Append("...");
  for (const char c : run.text.view()) {
    const std::string_view escapes = "\tt\nn\vv\ff\rr";
    const std::size_t at = escapes.find(c);
    if (at == std::string_view::npos || at % 2 != 0) {
      shown.Append(static_cast<unsigned char>(c));
    } else {
      shown.Append('\\');
      shown.Append(static_cast<unsigned char>(escapes[at + 1]));
    }
  }
  if (run.cut) shown.cut = true;
  if (!shown.cut) shown.Append('"');
  return shown;
}

class TokenComparison {
 public:
  explicit TokenComparison(const Flags& flags) : flags_(flags) {}

  [[noreturn]] void Run() {
    for (;;) {
      if (TakeShared()) continue;
      if (inToken_) {
        CompareRestOfTokens();
        StartRun(false);
        continue;
      }
      if (flags_.spaceChangeSensitive) {
        CompareWhitespace();
      } else {
        output_.SkipWhitespace();
        answer_.SkipWhitespace();
      }
      if (!answer_.More()) {
        if (!output_.More()) FinishCheck(ResultOk, "");
        ReportExtraOutput();
      }
      if (!output_.More()) ReportOutputShorter();
      // Both at the start of a token.
      StartRun(true);
    }
  }

 private:
  void StartRun(bool token) {
    inToken_ = token;
    prefix_ = ShownValue();
    frontCut_ = false;
    parser_ = RealParser();
  }

  // The bytes both sides share from here on, taken in bulk: false when there are none.
  bool TakeShared() {
    const std::string_view a = output_.scanner.Window();
    const std::string_view b = answer_.scanner.Window();
    const auto* bytesA = reinterpret_cast<const unsigned char*>(a.data());
    const auto* bytesB = reinterpret_cast<const unsigned char*>(b.data());
    std::size_t shared = SharedPrefix(bytesA, bytesB, a.size() < b.size() ? a.size() : b.size());
    if (shared == 0) return false;
    // A byte 26 may end the data (the protocol decides): it is left to the scanners.
    if (const void* stop = std::memchr(bytesA, kByte26, shared)) {
      shared = static_cast<std::size_t>(static_cast<const unsigned char*>(stop) - bytesA);
    }
    if (shared == 0) return false;
    // The same bytes end the same lines on both sides, but for an LF that follows a CR on one
    // side only.
    const std::int64_t ends = LineEnds(bytesA, shared, output_.afterCr);
    const int continued = bytesA[0] == '\n' ? output_.afterCr - answer_.afterCr : 0;
    output_.line += ends;
    answer_.line += ends + continued;
    output_.afterCr = answer_.afterCr = bytesA[shared - 1] == '\r';
    KeepPrefix(bytesA, shared);
    output_.scanner.Skip(shared);
    answer_.scanner.Skip(shared);
    return true;
  }

  // After bytes data[0, size) that both sides share: the token or whitespace run they end in,
  // as far as a comment shows it and, for a token under a tolerance, as the parser reads it.
  void KeepPrefix(const unsigned char* data, std::size_t size) {
    const bool token = !IsWhitespace(data[size - 1]);
    // Whitespace runs are shown from at most this far back, so that long ones cost nothing.
    const std::size_t limit = token || size <= 64 ? 0 : size - 64;
    std::size_t start = size;
    while (start > limit && IsWhitespace(data[start - 1]) != token) --start;
    const bool beginsHere = start > 0 && IsWhitespace(data[start - 1]) == token;
    if (start > 0 || token != inToken_) {
      StartRun(token);
      frontCut_ = start > 0 && !beginsHere;
    }
    if (!token && !flags_.spaceChangeSensitive) return;
    for (std::size_t i = start; i < size; ++i) {
      prefix_.Append(data[i]);
      if (token && flags_.Tolerant()) parser_.Add(data[i]);
    }
  }

  // Both sides within a token, the same so far; the bytes at hand differ or one token ends.
  void CompareRestOfTokens() {
    ShownValue received = prefix_;
    ShownValue expected = prefix_;
    RealParser receivedParser = parser_;
    RealParser expectedParser = parser_;
    const bool tolerant = flags_.Tolerant();
    bool same = true;
    while (output_.InToken() && answer_.InToken()) {
      const unsigned char o = output_.Take();
      const unsigned char e = answer_.Take();
      received.Append(o);
      expected.Append(e);
      if (tolerant) {
        receivedParser.Add(o);
        expectedParser.Add(e);
      }
      same = same && Folded(o, flags_.caseSensitive) == Folded(e, flags_.caseSensitive);
    }
    if (output_.InToken() || answer_.InToken()) same = false;
    output_.TakeRun(false, received, tolerant ? &receivedParser : nullptr);
    answer_.TakeRun(false, expected, tolerant ? &expectedParser : nullptr);
    if (same) return;
    const ShortText lead = Lead();
    if (tolerant) {
      const RealValue e = expectedParser.Finish();
      if (e.kind == RealKind::Number) {
        const RealValue r = receivedParser.Finish();
        if (r.kind != RealKind::Number) {
          const ShortText text = lead + kExpected + kAReal + kReceived;
          FinishCheck(ResultWrongAnswer,
                      text + ShownText(received, ShortText::kCapacity - text.size()));
        }
        if (RealsWithin(r.value, e.value, flags_.absolute, flags_.relative)) return;
        const ShortText error = ShortText(kError) + RealText(RealError(r.value, e.value), 6);
        FinishCheck(ResultWrongAnswer, MismatchComment(lead, received, expected, error));
      }
    }
    FinishCheck(ResultWrongAnswer, MismatchComment(lead, received, expected));
  }

  // Both sides at the start of whitespace, or within whitespace that is the same so far: the
  // runs must be the same byte for byte. Returns at the next token or the end of both.
  void CompareWhitespace() {
    ShownValue received = prefix_;
    ShownValue expected = prefix_;
    while (output_.InSpace() && answer_.InSpace() &&
           output_.scanner.Current() == answer_.scanner.Current()) {
      const unsigned char c = output_.Take();
      answer_.Take();
      received.Append(c);
      expected.Append(c);
    }
    if (!output_.InSpace() && !answer_.InSpace()) return;
    const ShortText lead = Lead() + kWhitespaceUnit;
    output_.TakeRun(true, received, nullptr);
    answer_.TakeRun(true, expected, nullptr);
    FinishCheck(ResultWrongAnswer, MismatchComment(lead, EscapedSpace(received, frontCut_),
                                                   EscapedSpace(expected, frontCut_)));
  }

  // "Строка 3: ", or "Строка 3 (в ответе 2): " where the lines differ.
  ShortText Lead() const {
    ShortText lead = ShortText(kLineUnit) + DecimalText(output_.line);
    if (answer_.line != output_.line) lead = lead + kInAnswer + DecimalText(answer_.line) + ")";
    return lead + ": ";
  }

  [[noreturn]] void ReportExtraOutput() {
    ShownValue received;
    output_.TakeRun(false, received, nullptr);
    const ShortText text = ShortText(kExtraOutput) + kAtLine + DecimalText(output_.line) + ": ";
    FinishCheck(ResultWrongAnswer, text + ShownText(received, ShortText::kCapacity - text.size()));
  }

  [[noreturn]] void ReportOutputShorter() {
    ShownValue expected;
    const std::int64_t line = answer_.line;
    answer_.TakeRun(false, expected, nullptr);
    const ShortText text =
        ShortText(kOutputShorter) + kWordOfLine + DecimalText(line) + kOfAnswer + kExpectedValue;
    FinishCheck(ResultWrongAnswer, text + ShownText(expected, ShortText::kCapacity - text.size()));
  }

  const Flags flags_;
  Side output_{OutputScanner};
  Side answer_{AnswerScanner};
  // Whether the bytes taken so far end within a token on both sides (they are the same).
  bool inToken_ = false;
  // The run (token or whitespace) both sides are in, as far as they are the same, and for a
  // token under a tolerance, as the real parser has read it.
  ShownValue prefix_;
  bool frontCut_ = false;
  RealParser parser_;
};

}  // namespace

void CheckDefaultValidator() { TokenComparison(ReadFlags(FirstFlagArgument())).Run(); }
