// Comparing whole tokens and lines where they lie in both readers' windows, in place: the
// common case where an output is right in other bytes than its answer's (other separators,
// trailing blanks, line ends, leading zeros, digits). Their ends are found with the block bits
// of token_scan.h; whatever is not settled here (a difference, a token or line that a window
// cuts, a byte 26) is left to the comparisons a byte at a time, which say what a comment
// shows. Portable C++ over the scanners.
#include <cstring>

#include "checklib/compare_parts.h"
#include "checklib/decimal_scan.h"
#include "checklib/numbers.h"
#include "checklib/token_scan.h"

namespace checklib::detail {

// Pairs whose bytes are the same, in a row, after which the shared run takes over again: it
// goes many bytes a step where nothing differs.
CHECKLIB_INLINE constexpr int kSameBytesToLeave = 4;

CHECKLIB_INLINE int LowestBit(std::uint64_t bits) {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_ctzll(bits);
#else
  int bit = 0;
  while ((bits & 1) == 0) {
    bits >>= 1;
    ++bit;
  }
  return bit;
#endif
}

// A reader's window and the classes of its bytes, a batch of blocks at a time as a walk
// reaches them.
class WindowBits {
 public:
  explicit WindowBits(std::string_view window)
      : data_(reinterpret_cast<const unsigned char*>(window.data())),
        size_(window.size()),
        limit_(window.size()) {}

  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }
  // Where what is known ends: the window's end, or the first byte 26 in the blocks classified
  // so far, past which the data may have ended. Blocks are classified in order, so a position
  // found in one is compared against every byte 26 before it.
  std::size_t Limit() const { return limit_; }

  // The classes of block `block` (bytes from 64 × block on); false past the window. What lies
  // beyond the window in its last block reads as bytes 26.
  bool Block(std::size_t block, ByteClasses* classes) {
    if (block - first_ >= loaded_) {
      if (64 * block >= size_) return false;
      Load(block);
    }
    *classes = classes_[block - first_];
    return true;
  }

 private:
  // Blocks classified at a time: enough that the level is chosen rarely, few enough that a
  // check ending early classifies little.
  static constexpr std::size_t kBatch = 16;

  void Load(std::size_t block) {
    first_ = block;
    const std::size_t whole = size_ / 64 - block;
    loaded_ = whole < kBatch ? whole : kBatch;
    ClassifyBlocks(data_ + 64 * block, loaded_, classes_);
    if (loaded_ < kBatch && size_ % 64 != 0) {
      // The window's last block, a byte at a time, so that a small check, all of whose
      // window this is, never asks the processor for its level.
      unsigned char tail[64];
      std::memset(tail, EndMarker, sizeof tail);
      std::memcpy(tail, data_ + 64 * (block + loaded_), size_ % 64);
      classes_[loaded_++] = ClassifyBlockPlain(tail);
    }
    for (std::size_t i = 0; i < loaded_; ++i) {
      if (classes_[i].stops == 0) continue;
      const std::size_t stop =
          64 * (block + i) + static_cast<std::size_t>(LowestBit(classes_[i].stops));
      if (stop < limit_) limit_ = stop;
      break;
    }
  }

  const unsigned char* data_;
  std::size_t size_;
  std::size_t limit_;
  // The blocks classes_ holds: loaded_ of them from block first_ on.
  std::size_t first_ = 0;
  std::size_t loaded_ = 0;
  ByteClasses classes_[kBatch];
};

enum class Edges : std::uint8_t {
  // Where tokens begin and where the blanks after them begin, in turn, from a token's start.
  Tokens,
  // The line ends, CR and LF alike.
  LineEnds,
};

// The positions of a window's edges in order, a bit at a time from its blocks' classes: the
// next position does not wait for the comparison of the last, as a search from it would.
template <Edges edges>
class EdgeWalk {
 public:
  explicit EdgeWalk(WindowBits& bits) : bits_(bits) {}

  // The next edge; false when the window has no more.
  bool Next(std::size_t* at) {
    while (rest_ == 0) {
      ByteClasses classes;
      if (!bits_.Block(block_, &classes)) return false;
      if constexpr (edges == Edges::Tokens) {
        // Where a byte of a token follows a blank, or a blank a byte of a token.
        const std::uint64_t tokens = ~classes.blanks;
        rest_ = tokens ^ (tokens << 1 | carry_);
        carry_ = tokens >> 63;
      } else {
        rest_ = classes.lineEnds;
      }
      base_ = 64 * block_++;
    }
    *at = base_ + static_cast<std::size_t>(LowestBit(rest_));
    rest_ &= rest_ - 1;
    return true;
  }

 private:
  WindowBits& bits_;
  // The next block to take, the first position of the one taken, and its edges not yet given.
  std::size_t block_ = 0;
  std::size_t base_ = 0;
  std::uint64_t rest_ = 0;
  // Tokens: whether the last byte of the block taken is a token's.
  std::uint64_t carry_ = 0;
};

CHECKLIB_INLINE std::string_view WindowPart(const WindowBits& bits, std::size_t from,
                                            std::size_t to) {
  return std::string_view(reinterpret_cast<const char*>(bits.data()) + from, to - from);
}

// Whether two integer tokens have the same value: the digits of the shorter against the last
// ones of the longer, and only zeros before them, so that no text of either is built.
CHECKLIB_INLINE bool SameInteger(std::string_view output, std::string_view answer) {
  const bool outNegative = !output.empty() && output[0] == '-';
  const bool ansNegative = !answer.empty() && answer[0] == '-';
  if (outNegative) output.remove_prefix(1);
  if (ansNegative) answer.remove_prefix(1);
  if (output.size() < answer.size()) output.swap(answer);
  if (answer.empty()) return false;
  const std::size_t extra = output.size() - answer.size();
  for (std::size_t i = 0; i < extra; ++i) {
    if (output[i] != '0') return false;
  }
  const char* const tail = output.data() + extra;
  bool zero = true;
  for (std::size_t i = 0; i < answer.size(); ++i) {
    const char c = answer[i];
    if (c != tail[i] || static_cast<unsigned char>(c - '0') > 9) return false;
    zero = zero && c == '0';
  }
  // Zero has no sign.
  return outNegative == ansNegative || zero;
}

// What the wide comparison of two integers found: equal, not (different or malformed), or
// that the pair is not for it.
enum class WideInteger : std::uint8_t { Same, Differ, Unsure };

// Integers whose digits after the sign are 1 to 16 and that end 16 bytes or more into their
// windows, two words at a time: the 16 bytes that end each token, the bytes before its digits
// read as zeros, so that equal values give equal words whatever their leading zeros.
inline WideInteger SameIntegerWide(const unsigned char* out, std::size_t outStart,
                                   std::size_t outEnd, const unsigned char* ans,
                                   std::size_t ansStart, std::size_t ansEnd) {
  // Of the bytes of a word, the last k for k from 0 to 8.
  static constexpr std::uint64_t kLastBytes[] = {
      0,
      0xFF00000000000000,
      0xFFFF000000000000,
      0xFFFFFF0000000000,
      0xFFFFFFFF00000000,
      0xFFFFFFFFFF000000,
      0xFFFFFFFFFFFF0000,
      0xFFFFFFFFFFFFFF00,
      0xFFFFFFFFFFFFFFFF,
  };
  const bool outNegative = out[outStart] == '-';
  const bool ansNegative = ans[ansStart] == '-';
  const std::size_t outDigits = outEnd - outStart - (outNegative ? 1 : 0);
  const std::size_t ansDigits = ansEnd - ansStart - (ansNegative ? 1 : 0);
  if (outDigits - 1 >= 16 || ansDigits - 1 >= 16 || outEnd < 16 || ansEnd < 16) {
    return WideInteger::Unsure;
  }
  constexpr std::uint64_t zeros = 0x30 * kEachByte;
  const auto padded = [](const unsigned char* at, std::size_t digits) {
    const std::uint64_t keep = kLastBytes[digits];
    return (LoadEightBytes(at) & keep) | (zeros & ~keep);
  };
  const std::uint64_t outLow = padded(out + outEnd - 16, outDigits > 8 ? outDigits - 8 : 0);
  const std::uint64_t outHigh = padded(out + outEnd - 8, outDigits < 8 ? outDigits : 8);
  const std::uint64_t ansLow = padded(ans + ansEnd - 16, ansDigits > 8 ? ansDigits - 8 : 0);
  const std::uint64_t ansHigh = padded(ans + ansEnd - 8, ansDigits < 8 ? ansDigits : 8);
  // Equal words and digits in one of them: digits in both.
  if (((outLow ^ ansLow) | (outHigh ^ ansHigh) | NonDigitBytes(outLow) | NonDigitBytes(outHigh)) !=
      0) {
    return WideInteger::Differ;
  }
  // Zero has no sign.
  return outNegative == ansNegative || ((outLow ^ zeros) | (outHigh ^ zeros)) == 0
             ? WideInteger::Same
             : WideInteger::Differ;
}

// A real token as ParseReal reads it, eight digits a step where the window has the bytes
// after it; false where the long path must decide.
inline bool RealInWindowFast(const WindowBits& bits, std::size_t start, std::size_t end,
                             double* value) {
  const unsigned char* const data = bits.data();
  // A blank follows every token a walk finds, so the byte at `end` stops a run of digits.
  return end + 8 <= bits.size() ? ScanRealFast<true>(data + start, data + end, value)
                                : ScanRealFast<false>(data + start, data + end, value);
}

// TokensEqual for reals the fast path does not take, by ParseReal.
CHECKLIB_INLINE bool RealTokensEqual(std::string_view output, std::string_view answer,
                                     double tolerance) {
  const RealValue expected = ParseReal(answer);
  // A word where the answer has no number must be the same word.
  if (expected.kind == RealKind::NotANumber) return output == answer;
  if (expected.kind != RealKind::Number) return false;
  const RealValue received = ParseReal(output);
  return received.kind == RealKind::Number &&
         RealsWithin(received.value, expected.value, tolerance);
}

// Whether the pair is settled as equal: false for anything the byte-at-a-time comparison must
// look at (a difference, a malformed token).
template <TokenKind kind>
inline bool TokensEqual(const WindowBits& out, std::size_t outStart, std::size_t outEnd,
                        const WindowBits& ans, std::size_t ansStart, std::size_t ansEnd,
                        double tolerance) {
  if constexpr (kind == TokenKind::Bytes) {
    return WindowPart(out, outStart, outEnd) == WindowPart(ans, ansStart, ansEnd);
  } else if constexpr (kind == TokenKind::Integers) {
    const WideInteger wide =
        SameIntegerWide(out.data(), outStart, outEnd, ans.data(), ansStart, ansEnd);
    if (wide != WideInteger::Unsure) return wide == WideInteger::Same;
    return SameInteger(WindowPart(out, outStart, outEnd), WindowPart(ans, ansStart, ansEnd));
  } else {
    double expected = 0;
    double received = 0;
    if (RealInWindowFast(ans, ansStart, ansEnd, &expected) &&
        RealInWindowFast(out, outStart, outEnd, &received)) {
      return RealsWithin(received, expected, tolerance);
    }
    return RealTokensEqual(WindowPart(out, outStart, outEnd), WindowPart(ans, ansStart, ansEnd),
                           tolerance);
  }
}

// The end of a line's bytes without its trailing spaces and tabs, no further back than `from`.
CHECKLIB_INLINE std::size_t WithoutTrailing(const unsigned char* data, std::size_t from,
                                            std::size_t end) {
  while (end > from && kSpaceOrTab.Contains(data[end - 1])) --end;
  return end;
}

CHECKLIB_INLINE void SkipSettled(FileScanner& scanner, std::size_t count) {
  if (count > 0) scanner.Skip(count);
}

// One loop for each kind, so that the comparison of a pair is compiled into it.
template <TokenKind kind>
bool SettleTokens(FileScanner& output, FileScanner& answer, double tolerance,
                  std::uint64_t& count) {
  WindowBits out(output.Window());
  WindowBits ans(answer.Window());
  EdgeWalk<Edges::Tokens> outEdges(out);
  EdgeWalk<Edges::Tokens> ansEdges(ans);
  // After the last pair settled: where both scanners are left.
  std::size_t outAt = 0;
  std::size_t ansAt = 0;
  // Counted here and added at the end: a store through `count` could be taken to change the
  // windows' fields, which would then be read again from memory at every pair.
  std::uint64_t pairs = 0;
  bool sameTokens = false;
  for (int sameBytes = 0;;) {
    std::size_t outStart = 0;
    std::size_t outEnd = 0;
    std::size_t ansStart = 0;
    std::size_t ansEnd = 0;
    // A token the window cuts, or that reaches a byte 26, is not settled here.
    if (!outEdges.Next(&outStart) || !outEdges.Next(&outEnd) || outEnd >= out.Limit()) break;
    if (!ansEdges.Next(&ansStart) || !ansEdges.Next(&ansEnd) || ansEnd >= ans.Limit()) break;
    if (pairs > 0) {
      sameBytes = sameTokens && outStart - outAt == ansStart - ansAt ? sameBytes + 1 : 0;
      if (sameBytes == kSameBytesToLeave) break;
    }
    if (!TokensEqual<kind>(out, outStart, outEnd, ans, ansStart, ansEnd, tolerance)) break;
    sameTokens = kind == TokenKind::Bytes ||
                 WindowPart(out, outStart, outEnd) == WindowPart(ans, ansStart, ansEnd);
    ++pairs;
    outAt = outEnd;
    ansAt = ansEnd;
  }
  SkipSettled(output, outAt);
  SkipSettled(answer, ansAt);
  count += pairs;
  return pairs > 0;
}

CHECKLIB_INLINE bool SettleTokensInWindow(FileScanner& output, FileScanner& answer, TokenKind kind,
                                          double tolerance, std::uint64_t& count) {
  switch (kind) {
    case TokenKind::Integers:
      return SettleTokens<TokenKind::Integers>(output, answer, tolerance, count);
    case TokenKind::Reals:
      return SettleTokens<TokenKind::Reals>(output, answer, tolerance, count);
    default:
      return SettleTokens<TokenKind::Bytes>(output, answer, tolerance, count);
  }
}

// Past a line end found at `at`, taking the LF of a CR LF from the walk; zero when a CR is the
// window's last byte, where an LF may follow that has not arrived.
CHECKLIB_INLINE std::size_t PastLineEnd(const WindowBits& bits, EdgeWalk<Edges::LineEnds>& ends,
                                        std::size_t at) {
  if (bits.data()[at] == '\n') return at + 1;
  if (at + 1 >= bits.size()) return 0;
  if (bits.data()[at + 1] != '\n') return at + 1;
  std::size_t lf = 0;
  ends.Next(&lf);
  return at + 2;
}

CHECKLIB_INLINE bool SettleLinesInWindow(FileScanner& output, FileScanner& answer,
                                         std::int64_t& line) {
  WindowBits out(output.Window());
  WindowBits ans(answer.Window());
  EdgeWalk<Edges::LineEnds> outEnds(out);
  EdgeWalk<Edges::LineEnds> ansEnds(ans);
  // Where the first line not settled begins.
  std::size_t outAt = 0;
  std::size_t ansAt = 0;
  std::int64_t lines = 0;
  for (int sameBytes = 0; sameBytes < kSameBytesToLeave;) {
    std::size_t outEnd = 0;
    std::size_t ansEnd = 0;
    if (!outEnds.Next(&outEnd) || outEnd >= out.Limit()) break;
    if (!ansEnds.Next(&ansEnd) || ansEnd >= ans.Limit()) break;
    const std::size_t outKept = WithoutTrailing(out.data(), outAt, outEnd);
    const std::size_t ansKept = WithoutTrailing(ans.data(), ansAt, ansEnd);
    if (WindowPart(out, outAt, outKept) != WindowPart(ans, ansAt, ansKept)) break;
    const std::size_t outNext = PastLineEnd(out, outEnds, outEnd);
    const std::size_t ansNext = PastLineEnd(ans, ansEnds, ansEnd);
    if (outNext == 0 || ansNext == 0) break;
    ++lines;
    sameBytes =
        WindowPart(out, outAt, outNext) == WindowPart(ans, ansAt, ansNext) ? sameBytes + 1 : 0;
    outAt = outNext;
    ansAt = ansNext;
  }
  SkipSettled(output, outAt);
  SkipSettled(answer, ansAt);
  line += lines;
  return lines > 0;
}

}  // namespace checklib::detail
