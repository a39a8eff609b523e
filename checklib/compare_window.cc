// Comparing whole tokens and lines where they lie in both readers' windows, in place: the
// common case where an output is right in other bytes than its answer's (other separators,
// trailing blanks, line ends, leading zeros, digits). Their ends are found with the block bits
// of token_scan.h; whatever is not settled here (a difference, a token or line that a window
// cuts, a byte 26) is left to the comparisons a byte at a time, which say what a comment
// shows. Portable C++ over the scanners.
#include <algorithm>
#include <cstring>

#include "checklib/compare_parts.h"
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

enum class Seek : std::uint8_t { NonBlank, Blank, LineEnd };

// A reader's window and the classes of its bytes, a batch of blocks at a time as a scan
// reaches them. A byte 26 ends every scan: past it, the data may have ended.
class WindowBits {
 public:
  explicit WindowBits(std::string_view window)
      : data_(reinterpret_cast<const unsigned char*>(window.data())), size_(window.size()) {}

  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }

  // The first byte at or after `from` that `seek` looks for, or a byte 26; size() when there
  // is none in the window.
  template <Seek seek>
  std::size_t Find(std::size_t from) {
    const std::size_t block = from / 64;
    // Within 64 bytes of `from`, from two blocks already classified, without a loop: tokens
    // and lines are short, and a branch on which block they end in would often be mispredicted.
    if (from < size_ && block - first_ + 1 < loaded_) {
      const std::size_t shift = from % 64;
      const std::uint64_t bits = Pick<seek>(classes_[block - first_]) >> shift |
                                 (Pick<seek>(classes_[block - first_ + 1]) << 1) << (63 - shift);
      if (bits != 0) return std::min(from + static_cast<std::size_t>(LowestBit(bits)), size_);
      from += 64;
    }
    while (from < size_) {
      const std::size_t at = from / 64;
      if (at - first_ >= loaded_) Load(at);
      const std::uint64_t bits = Pick<seek>(classes_[at - first_]) >> (from % 64);
      if (bits != 0) return std::min(from + static_cast<std::size_t>(LowestBit(bits)), size_);
      from = (at + 1) * 64;
    }
    return size_;
  }
  // Whether a scan that found `at` ran out of what is known: the window's end or a byte 26.
  bool Stopped(std::size_t at) const { return at >= size_ || data_[at] == EndMarker; }

 private:
  // The bytes a scan for `seek` stops at.
  template <Seek seek>
  static std::uint64_t Pick(const ByteClasses& classes) {
    const std::uint64_t wanted = seek == Seek::NonBlank ? ~classes.blanks
                                 : seek == Seek::Blank  ? classes.blanks
                                                        : classes.lineEnds;
    return wanted | classes.stops;
  }

  // Blocks classified at a time: enough that the level is chosen rarely, few enough that a
  // check ending early classifies little.
  static constexpr std::size_t kBatch = 16;

  void Load(std::size_t block) {
    first_ = block;
    const std::size_t whole = size_ / 64 - block;
    loaded_ = whole < kBatch ? whole : kBatch;
    ClassifyBlocks(data_ + 64 * block, loaded_, classes_);
    if (loaded_ == kBatch || size_ % 64 == 0) return;
    // The window's last block: what lies beyond it reads as stops. A byte at a time, so that
    // a small check, all of whose window this is, never asks the processor for its level.
    unsigned char tail[64];
    std::memset(tail, EndMarker, sizeof tail);
    std::memcpy(tail, data_ + 64 * (block + loaded_), size_ % 64);
    classes_[loaded_++] = ClassifyBlockPlain(tail);
  }

  const unsigned char* data_;
  std::size_t size_;
  // The blocks classes_ holds: loaded_ of them from block first_ on.
  std::size_t first_ = 0;
  std::size_t loaded_ = 0;
  ByteClasses classes_[kBatch];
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

// Whether the pair is settled as equal: false for anything the byte-at-a-time comparison must
// look at (a difference, a malformed token).
CHECKLIB_INLINE bool TokensEqual(TokenKind kind, std::string_view output, std::string_view answer,
                                 double tolerance) {
  switch (kind) {
    case TokenKind::Bytes:
      return output == answer;
    case TokenKind::Integers:
      return SameInteger(output, answer);
    case TokenKind::Reals: {
      const RealValue expected = ParseReal(answer);
      // A word where the answer has no number must be the same word.
      if (expected.kind == RealKind::NotANumber) return output == answer;
      if (expected.kind != RealKind::Number) return false;
      const RealValue received = ParseReal(output);
      return received.kind == RealKind::Number &&
             RealsWithin(received.value, expected.value, tolerance);
    }
  }
  return false;
}

// The end of a line's bytes without its trailing spaces and tabs, no further back than `from`.
CHECKLIB_INLINE std::size_t WithoutTrailing(const unsigned char* data, std::size_t from,
                                            std::size_t end) {
  while (end > from && kSpaceOrTab.Contains(data[end - 1])) --end;
  return end;
}

// Past the line end at `at`: CR LF, CR or LF. Zero when a CR is the window's last byte, where
// an LF may follow that has not arrived.
CHECKLIB_INLINE std::size_t PastLineEnd(const WindowBits& bits, std::size_t at) {
  if (bits.data()[at] == '\n') return at + 1;
  if (at + 1 >= bits.size()) return 0;
  return bits.data()[at + 1] == '\n' ? at + 2 : at + 1;
}

CHECKLIB_INLINE void SkipSettled(FileScanner& scanner, std::size_t count) {
  if (count > 0) scanner.Skip(count);
}

CHECKLIB_INLINE bool SettleTokensInWindow(FileScanner& output, FileScanner& answer, TokenKind kind,
                                          double tolerance, std::uint64_t& count) {
  WindowBits out(output.Window());
  WindowBits ans(answer.Window());
  std::size_t outAt = 0;
  std::size_t ansAt = 0;
  // Counted here and added at the end: a store through `count` could be taken to change the
  // windows' fields, which would then be read again from memory at every pair.
  std::uint64_t pairs = 0;
  for (int sameBytes = 0; sameBytes < kSameBytesToLeave;) {
    if (out.Stopped(outAt) || ans.Stopped(ansAt)) break;
    const std::size_t outEnd = out.Find<Seek::Blank>(outAt);
    const std::size_t ansEnd = ans.Find<Seek::Blank>(ansAt);
    // A token the window cuts may go on.
    if (out.Stopped(outEnd) || ans.Stopped(ansEnd)) break;
    const std::string_view o = WindowPart(out, outAt, outEnd);
    const std::string_view a = WindowPart(ans, ansAt, ansEnd);
    if (!TokensEqual(kind, o, a, tolerance)) break;
    ++pairs;
    const std::size_t outNext = out.Find<Seek::NonBlank>(outEnd);
    const std::size_t ansNext = ans.Find<Seek::NonBlank>(ansEnd);
    const bool sameSeparator = outNext - outEnd == ansNext - ansEnd;
    sameBytes = sameSeparator && (kind == TokenKind::Bytes || o == a) ? sameBytes + 1 : 0;
    outAt = outNext;
    ansAt = ansNext;
  }
  SkipSettled(output, outAt);
  SkipSettled(answer, ansAt);
  count += pairs;
  return pairs > 0;
}

CHECKLIB_INLINE bool SettleLinesInWindow(FileScanner& output, FileScanner& answer,
                                         std::int64_t& line) {
  WindowBits out(output.Window());
  WindowBits ans(answer.Window());
  std::size_t outAt = 0;
  std::size_t ansAt = 0;
  std::int64_t lines = 0;
  for (int sameBytes = 0; sameBytes < kSameBytesToLeave;) {
    const std::size_t outEnd = out.Find<Seek::LineEnd>(outAt);
    const std::size_t ansEnd = ans.Find<Seek::LineEnd>(ansAt);
    if (out.Stopped(outEnd) || ans.Stopped(ansEnd)) break;
    const std::size_t outKept = WithoutTrailing(out.data(), outAt, outEnd);
    const std::size_t ansKept = WithoutTrailing(ans.data(), ansAt, ansEnd);
    if (WindowPart(out, outAt, outKept) != WindowPart(ans, ansAt, ansKept)) break;
    const std::size_t outNext = PastLineEnd(out, outEnd);
    const std::size_t ansNext = PastLineEnd(ans, ansEnd);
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
