// Comparing whole tokens and lines where they lie in both readers' windows, in place: the
// common case where an output is right in other bytes than its answer's (other separators,
// trailing blanks, line ends, leading zeros, digits). Their ends are found with the block bits
// of token_scan.h; whatever is not settled here (a difference, a token or line that a window
// cuts, a byte 26) is left to the comparisons a byte at a time, which say what a comment
// shows. Portable C++ over the scanners.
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

CHECKLIB_INLINE int HighestBit(std::uint64_t bits) {
#if defined(__GNUC__) || defined(__clang__)
  return 63 - __builtin_clzll(bits);
#else
  int bit = 63;
  while ((bits >> bit) == 0) --bit;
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

CHECKLIB_INLINE void SkipSettled(FileScanner& scanner, std::size_t count) {
  if (count > 0) scanner.Skip(count);
}

CHECKLIB_INLINE bool SettleTokensInWindow(FileScanner& output, FileScanner& answer, TokenKind kind,
                                          double tolerance, std::uint64_t& count) {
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
    const std::string_view o = WindowPart(out, outStart, outEnd);
    const std::string_view a = WindowPart(ans, ansStart, ansEnd);
    if (!TokensEqual(kind, o, a, tolerance)) break;
    sameTokens = kind == TokenKind::Bytes || o == a;
    ++pairs;
    outAt = outEnd;
    ansAt = ansEnd;
  }
  SkipSettled(output, outAt);
  SkipSettled(answer, ansAt);
  count += pairs;
  return pairs > 0;
}

// A line of a window: where its line end is, where its bytes end without their trailing spaces
// and tabs, and where the next line begins.
struct WindowLine {
  std::size_t end = 0;
  std::size_t kept = 0;
  std::size_t next = 0;
};

// The lines of a window in order, each found whole from its blocks' classes: the line end with
// a bit scan, the end of its trailing spaces and tabs with another on the same block, so that no
// byte of a line is looked at but the line end's.
class LineWalk {
 public:
  explicit LineWalk(WindowBits& bits) : bits_(bits) {}

  // The line that begins at `from`, just after the last one given (or at the window's start);
  // false when the window holds no whole line end there: none, or a CR as its last byte, where
  // an LF may follow that has not arrived.
  bool Next(std::size_t from, WindowLine* line) {
    if (!NextBlockWithEnd()) return false;
    const int bit = LowestBit(rest_);
    rest_ &= rest_ - 1;
    const std::size_t end = base_ + static_cast<std::size_t>(bit);
    // The last byte before the line end that is not a space or a tab: within this block unless
    // spaces and tabs reach back to its start. A line end is such a byte, so the line before
    // bounds the search.
    const std::uint64_t before = kept_ & ((std::uint64_t{1} << bit) - 1);
    std::size_t kept = before != 0 ? base_ + static_cast<std::size_t>(HighestBit(before)) + 1
                                   : WithoutTrailing(from, base_ > from ? base_ : from);
    line->end = end;
    line->kept = kept < from ? from : kept;
    line->next = end + 1;
    if (bits_.data()[end] == '\r') {
      if (end + 1 == bits_.size()) return false;
      if (bits_.data()[end + 1] == '\n') {
        // The LF is the next line end of the walk, in this block or first in the next.
        if (!NextBlockWithEnd()) return false;
        rest_ &= rest_ - 1;
        line->next = end + 2;
      }
    }
    return true;
  }

 private:
  // Takes blocks until one with a line end not given yet; false past the window.
  bool NextBlockWithEnd() {
    while (rest_ == 0) {
      ByteClasses classes;
      if (!bits_.Block(block_, &classes)) return false;
      rest_ = classes.lineEnds;
      // Line ends are blanks too: what is left are the bytes that are not spaces or tabs.
      kept_ = ~(classes.blanks ^ classes.lineEnds);
      base_ = 64 * block_++;
    }
    return true;
  }

  // The end of data[from, end) without its trailing spaces and tabs, a byte at a time.
  std::size_t WithoutTrailing(std::size_t from, std::size_t end) const {
    while (end > from && kSpaceOrTab.Contains(bits_.data()[end - 1])) --end;
    return end;
  }

  WindowBits& bits_;
  // The next block to take, the first position of the one taken, its line ends not given yet
  // and its bytes that are neither spaces nor tabs.
  std::size_t block_ = 0;
  std::size_t base_ = 0;
  std::uint64_t rest_ = 0;
  std::uint64_t kept_ = 0;
};

CHECKLIB_INLINE std::uint64_t LoadWord(const unsigned char* data) {
  std::uint64_t word;
  std::memcpy(&word, data, sizeof word);
  return word;
}

// Whether a[0, size) and b[0, size) are the same bytes, eight at a time: no call for the short
// runs a line holds.
CHECKLIB_INLINE bool SameBytes(const unsigned char* a, const unsigned char* b, std::size_t size) {
  if (size < 8) {
    for (std::size_t i = 0; i < size; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  for (std::size_t i = 0; i + 8 < size; i += 8) {
    if (LoadWord(a + i) != LoadWord(b + i)) return false;
  }
  // The last eight bytes, which may overlap the ones before.
  return LoadWord(a + size - 8) == LoadWord(b + size - 8);
}

CHECKLIB_INLINE bool SettleLinesInWindow(FileScanner& output, FileScanner& answer,
                                         std::int64_t& line) {
  WindowBits out(output.Window());
  WindowBits ans(answer.Window());
  LineWalk outLines(out);
  LineWalk ansLines(ans);
  // Where the first line not settled begins.
  std::size_t outAt = 0;
  std::size_t ansAt = 0;
  std::int64_t lines = 0;
  for (int sameBytes = 0; sameBytes < kSameBytesToLeave;) {
    WindowLine o;
    WindowLine a;
    if (!outLines.Next(outAt, &o) || o.end >= out.Limit()) break;
    if (!ansLines.Next(ansAt, &a) || a.end >= ans.Limit()) break;
    const std::size_t length = o.kept - outAt;
    if (a.kept - ansAt != length || !SameBytes(out.data() + outAt, ans.data() + ansAt, length)) {
      break;
    }
    ++lines;
    // Trailing blanks and line end alike too: a run of such pairs goes back to the shared run.
    const std::size_t tail = o.next - o.kept;
    const bool same =
        a.next - a.kept == tail && SameBytes(out.data() + o.kept, ans.data() + a.kept, tail);
    sameBytes = same ? sameBytes + 1 : 0;
    outAt = o.next;
    ansAt = a.next;
  }
  SkipSettled(output, outAt);
  SkipSettled(answer, ansAt);
  line += lines;
  return lines > 0;
}

}  // namespace checklib::detail
