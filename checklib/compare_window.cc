// Comparing whole tokens and lines where they lie in both readers' windows, in place: the
// common case where an output is right in other bytes than its answer's (other separators,
// trailing blanks, line ends, leading zeros, digits). Their ends are found with the block bits
// of token_scan.h, and short lines a batch at a time, or each with its output's 64 bytes at once;
// whatever is not settled here (a difference, a token or line that a window cuts, a byte 26) is
// left to the comparisons a byte at a time, which say what a comment shows. Portable C++ over
// the scanners, with x86 SSE2 and AVX2 paths for lines and an SSE2 one for integers at the level
// vector_level.h chose.
#include <cstring>

#include "checklib/compare_parts.h"
#include "checklib/decimal_scan.h"
#include "checklib/integer_runs.h"
#include "checklib/numbers.h"
#include "checklib/real_runs.h"
#include "checklib/token_scan.h"
#include "checklib/vector_level.h"

#ifdef CHECKLIB_X86_VECTORS
#include <immintrin.h>
#endif

// The loops keep what their usual line or pair never needs (refills, long lines, the exact
// reading of reals) out of line, and then need neither its stack nor its registers.
#if defined(__GNUC__)
#define CHECKLIB_LINES_COLD [[gnu::noinline, gnu::cold]]
#define CHECKLIB_NOINLINE [[gnu::noinline]]
#define CHECKLIB_LINES_HOT [[gnu::always_inline]] inline
#define CHECKLIB_TOKENS_HOT [[gnu::always_inline]] inline
#else
#define CHECKLIB_LINES_COLD
#define CHECKLIB_NOINLINE
#define CHECKLIB_LINES_HOT inline
#define CHECKLIB_TOKENS_HOT inline
#endif

namespace checklib::detail {

// Pairs whose bytes are the same, in a row, after which the shared run takes over again: it
// goes many bytes a step where nothing differs.
CHECKLIB_INLINE constexpr int kSameBytesToLeave = 4;

// A reader's window and the classes of its bytes, a batch of blocks at a time as a walk
// reaches them; their line ends only where `lineEnds` asks for them.
class WindowBits {
 public:
  explicit WindowBits(std::string_view window, bool lineEnds = true)
      : data_(reinterpret_cast<const unsigned char*>(window.data())),
        size_(window.size()),
        limit_(window.size()),
        lineEnds_(lineEnds) {}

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

  // The classes of the blocks from `block` on that are classified, *count of them: at least
  // one, none past the window.
  const ByteClasses* Blocks(std::size_t block, std::size_t* count) {
    *count = 0;
    if (block - first_ >= loaded_) {
      if (64 * block >= size_) return nullptr;
      Load(block);
    }
    *count = loaded_ - (block - first_);
    return classes_ + (block - first_);
  }

 private:
  // Blocks classified at a time: enough that the level is chosen rarely, few enough that a
  // check ending early classifies little.
  static constexpr std::size_t kBatch = 16;

  void Load(std::size_t block) {
    first_ = block;
    const std::size_t whole = size_ / 64 - block;
    loaded_ = whole < kBatch ? whole : kBatch;
    if (lineEnds_) {
      ClassifyBlocks(data_ + 64 * block, loaded_, classes_);
    } else {
      ClassifyTokenBlocks(data_ + 64 * block, loaded_, classes_);
    }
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
  bool lineEnds_;
  // The blocks classes_ holds: loaded_ of them from block first_ on.
  std::size_t first_ = 0;
  std::size_t loaded_ = 0;
  ByteClasses classes_[kBatch];
};

// Where a walk is in the block it took: the edges not yet given, and the block's first
// position. The loop holds it, so that it stays in registers; the rest of the walk's state is
// needed only where a block is taken.
struct EdgeWord {
  std::uint64_t rest = 0;
  std::size_t base = 0;
};

// The index of the lowest bit set in `bits`, which is not zero, as a position: without
// LowestBit's int at the AVX2 level, measured faster so in the loop over integers, and slower in
// the reals' loops, which are not compiled for AVX2.
template <VectorLevel level>
CHECKLIB_TOKENS_HOT std::size_t EdgeBit(std::uint64_t bits) {
#ifdef CHECKLIB_X86_VECTORS
  if constexpr (level == VectorLevel::Avx2) return LowestBitAvx2(bits);
#endif
  return static_cast<unsigned>(LowestBit(bits));
}

// The positions of a window's token edges in order (where tokens begin and where the blanks
// after them begin, in turn, from a token's start), a bit at a time from its blocks' classes:
// the next position does not wait for the comparison of the last, as a search from it would.
// None at or past the window's first byte 26: a token that reaches one is not whole. Its bit
// scans as at `level`.
template <VectorLevel level>
class EdgeWalk {
 public:
  explicit EdgeWalk(WindowBits& bits) : bits_(bits) {}

  // The next token's start and end from *word, which the caller keeps from one call to the
  // next (starting empty); false when the window has no more whole tokens.
  CHECKLIB_TOKENS_HOT bool NextToken(EdgeWord* word, std::size_t* start, std::size_t* end) {
    // The usual token, whose start and end are both in the rest of its block: one test for
    // both, which also fails where no edge is left.
    const std::uint64_t afterStart = word->rest & (word->rest - 1);
    if (afterStart != 0) {
      *start = word->base + EdgeBit<level>(word->rest);
      *end = word->base + EdgeBit<level>(afterStart);
      word->rest = afterStart & (afterStart - 1);
      return true;
    }
    if (word->rest == 0 && !NextWord(word)) return false;
    *start = word->base + EdgeBit<level>(word->rest);
    word->rest &= word->rest - 1;
    if (word->rest == 0 && !NextWord(word)) return false;
    *end = word->base + EdgeBit<level>(word->rest);
    word->rest &= word->rest - 1;
    return true;
  }

 private:
  // Blocks whose edges are held at a time.
  static constexpr std::size_t kBatch = 16;

  // The edges of the next block that has any, into *word; false when the window has no more.
  CHECKLIB_TOKENS_HOT bool NextWord(EdgeWord* word) {
    do {
      if (next_ == heldEnd_ && !Load()) return false;
      word->rest = edges_[next_ - held_];
      word->base = 64 * next_++;
    } while (word->rest == 0);
    return true;
  }

  // The edges of a batch of blocks from next_ on; false when the window has none there, or
  // the limit was met before.
  CHECKLIB_NOINLINE bool Load() {
    if (stopped_) return false;
    std::size_t count = 0;
    const ByteClasses* classes = bits_.Blocks(next_, &count);
    if (count == 0) return false;
    if (count > kBatch) count = kBatch;
    held_ = next_;
    heldEnd_ = next_ + count;
    for (std::size_t i = 0; i < count; ++i) {
      // Where a byte of a token follows a blank, or a blank a byte of a token.
      const std::uint64_t tokens = ~classes[i].blanks;
      edges_[i] = tokens ^ (tokens << 1 | carry_);
      carry_ = tokens >> 63;
    }
    // The byte 26 is looked for once a batch, not once an edge: no edge at or past the limit,
    // and no block after the one that holds it.
    const std::size_t limit = bits_.Limit();
    if (limit < 64 * heldEnd_) {
      const std::size_t last = limit / 64 - held_;
      edges_[last] &= (std::uint64_t{1} << (limit % 64)) - 1;
      heldEnd_ = held_ + last + 1;
      stopped_ = true;
    }
    return true;
  }

  WindowBits& bits_;
  // The next block to take, and the edges of blocks held_ to heldEnd_.
  std::size_t next_ = 0;
  std::size_t held_ = 0;
  std::size_t heldEnd_ = 0;
  std::uint64_t edges_[kBatch] = {};
  // Whether the last byte of the blocks held is a token's.
  std::uint64_t carry_ = 0;
  // Whether the blocks held reach the limit, past which no edge is given.
  bool stopped_ = false;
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

// Of the two words that end a token, the bytes of the token's last `length` for length from 0
// to 16: the low word's, then the high word's.
struct TokenBytes {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
};

constexpr TokenBytes LastTokenBytes(std::size_t length) {
  TokenBytes bytes;
  if (length > 8) bytes.low = ~std::uint64_t{0} << (8 * (16 - length));
  if (length >= 8) {
    bytes.high = ~std::uint64_t{0};
  } else if (length > 0) {
    bytes.high = ~std::uint64_t{0} << (8 * (8 - length));
  }
  return bytes;
}

CHECKLIB_INLINE constexpr TokenBytes kLastTokenBytes[17] = {
    LastTokenBytes(0),  LastTokenBytes(1),  LastTokenBytes(2),  LastTokenBytes(3),
    LastTokenBytes(4),  LastTokenBytes(5),  LastTokenBytes(6),  LastTokenBytes(7),
    LastTokenBytes(8),  LastTokenBytes(9),  LastTokenBytes(10), LastTokenBytes(11),
    LastTokenBytes(12), LastTokenBytes(13), LastTokenBytes(14), LastTokenBytes(15),
    LastTokenBytes(16),
};

// The bytes of words of digit values (a digit's byte less '0', as the exclusive or with '0'
// gives it) that are not digits: a byte above 9 carries into its top bit.
CHECKLIB_INLINE std::uint64_t NonDigitValues(std::uint64_t values) {
  return ((values + 0x76 * kEachByte) | values) & (0x80 * kEachByte);
}

// The digit values of the two words that end each of two unsigned tokens of 1 to 16 bytes,
// the bytes before each token read as zeros: no sign to look for and no digits to count, the
// common pair's whole cost. Equal words are equal values when they are digits.
CHECKLIB_TOKENS_HOT WideInteger SameUnsignedWords(const unsigned char* outEnd,
                                                  std::size_t outLength,
                                                  const unsigned char* ansEnd,
                                                  std::size_t ansLength) {
  constexpr std::uint64_t zeros = 0x30 * kEachByte;
  const TokenBytes outBytes = kLastTokenBytes[outLength];
  const TokenBytes ansBytes = kLastTokenBytes[ansLength];
  const std::uint64_t outLow = (LoadEightBytes(outEnd - 16) ^ zeros) & outBytes.low;
  const std::uint64_t outHigh = (LoadEightBytes(outEnd - 8) ^ zeros) & outBytes.high;
  const std::uint64_t ansLow = (LoadEightBytes(ansEnd - 16) ^ zeros) & ansBytes.low;
  const std::uint64_t ansHigh = (LoadEightBytes(ansEnd - 8) ^ zeros) & ansBytes.high;
  if (((outLow ^ ansLow) | (outHigh ^ ansHigh)) != 0) return WideInteger::Differ;
  // Equal words, digits in one of them: digits in both.
  return (NonDigitValues(outLow) | NonDigitValues(outHigh)) == 0 ? WideInteger::Same
                                                                 : WideInteger::Unsure;
}

#ifdef CHECKLIB_X86_VECTORS
// Sixteen copies of `byte`, made once before a loop and kept: a constant would be made anew at
// every use in it, three instructions each where AVX2 is on.
CHECKLIB_LINES_HOT __m128i HeldBytes(char byte) {
  __m128i bytes = _mm_set1_epi8(byte);
  __asm__("" : "+x"(bytes));
  return bytes;
}

// The bytes the comparison of two integers needs, held in registers by the loop over pairs.
struct DigitBytes {
  __m128i zeros = HeldBytes('0');
  __m128i nines = HeldBytes(9);
  __m128i nuls = HeldBytes(0);
};
#else
struct DigitBytes {};
#endif

#ifdef CHECKLIB_X86_VECTORS
// The same with the sixteen bytes that end each token in one register: equal digits in one
// test, the rest told apart only for a pair that fails it.
CHECKLIB_TOKENS_HOT WideInteger SameUnsignedSse2(const unsigned char* outEnd, std::size_t outLength,
                                                 const unsigned char* ansEnd, std::size_t ansLength,
                                                 const DigitBytes& digits) {
  const auto values = [&](const unsigned char* end, std::size_t length) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
    const __m128i keep =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLastOfSixteenBytes + length));
    return _mm_and_si128(_mm_xor_si128(bytes, digits.zeros), keep);
  };
  const __m128i o = values(outEnd, outLength);
  const __m128i a = values(ansEnd, ansLength);
  // Zero in every byte where the values are equal and the output's a digit's.
  const __m128i off = _mm_or_si128(_mm_xor_si128(o, a), _mm_subs_epu8(o, digits.nines));
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(off, digits.nuls)) == 0xFFFF) return WideInteger::Same;
  return _mm_movemask_epi8(_mm_cmpeq_epi8(o, a)) != 0xFFFF ? WideInteger::Differ
                                                           : WideInteger::Unsure;
}
#endif

// Unsigned integers of 1 to 16 bytes that end 16 bytes or more into their windows, compared
// as the digit values of the 16 bytes that end each: in one vector register above the plain
// level. A sign, or anything else that is no digit, is for SameIntegerWide, and words that
// differ are for the comparison a token at a time, which finds what a sign or leading zeros
// after it make equal.
template <VectorLevel level>
CHECKLIB_TOKENS_HOT WideInteger SameUnsigned(const unsigned char* out, std::size_t outStart,
                                             std::size_t outEnd, const unsigned char* ans,
                                             std::size_t ansStart, std::size_t ansEnd,
                                             const DigitBytes& digits) {
  const std::size_t outLength = outEnd - outStart;
  const std::size_t ansLength = ansEnd - ansStart;
  if (((outLength - 1) | (ansLength - 1)) >= 16 || outEnd < 16 || ansEnd < 16) {
    return WideInteger::Unsure;
  }
#ifdef CHECKLIB_X86_VECTORS
  if constexpr (level != VectorLevel::Plain) {
    return SameUnsignedSse2(out + outEnd, outLength, ans + ansEnd, ansLength, digits);
  }
#else
  static_cast<void>(digits);
#endif
  return SameUnsignedWords(out + outEnd, outLength, ans + ansEnd, ansLength);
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

// Whether a pair of real tokens is within the tolerance by their nearest doubles.
inline bool RealsInWindowWithin(const WindowBits& out, std::size_t outStart, std::size_t outEnd,
                                const WindowBits& ans, std::size_t ansStart, std::size_t ansEnd,
                                double tolerance) {
  double expected = 0;
  double received = 0;
  return RealInWindowFast(ans, ansStart, ansEnd, &expected) &&
                 RealInWindowFast(out, outStart, outEnd, &received)
             ? RealsWithin(received, expected, tolerance)
             : RealTokensEqual(WindowPart(out, outStart, outEnd), WindowPart(ans, ansStart, ansEnd),
                               tolerance);
}

#ifdef CHECKLIB_X86_VECTORS
// The same out of the loop of the vector levels, whose usual pair never needs it: inlined, its
// registers would be the loop's.
CHECKLIB_NOINLINE CHECKLIB_INLINE bool RealsInWindowWithinApart(
    const WindowBits& out, std::size_t outStart, std::size_t outEnd, const WindowBits& ans,
    std::size_t ansStart, std::size_t ansEnd, double tolerance) {
  return RealsInWindowWithin(out, outStart, outEnd, ans, ansStart, ansEnd, tolerance);
}

// The usual pair of reals with SSE2: both tokens of 16 bytes or fewer, where the window has 16
// bytes from each start and 17 before it, told within by multiplications alone. False where
// that does not settle it, for RealsInWindowWithin.
CHECKLIB_TOKENS_HOT bool RealsClearlyWithin(const WindowBits& out, std::size_t outStart,
                                            std::size_t outEnd, const WindowBits& ans,
                                            std::size_t ansStart, std::size_t ansEnd,
                                            double tolerance) {
  const std::size_t outLength = outEnd - outStart;
  const std::size_t ansLength = ansEnd - ansStart;
  // A token is never empty: one test for both lengths.
  if (((outLength - 1) | (ansLength - 1)) >= 16 || outStart < 17 || ansStart < 17 ||
      outStart + 16 > out.size() || ansStart + 16 > ans.size()) {
    return false;
  }
  double expectedNear = 0;
  double receivedNear = 0;
  return ApproximatePairSse2(ans.data() + ansStart, static_cast<int>(ansLength),
                             out.data() + outStart, static_cast<int>(outLength), &expectedNear,
                             &receivedNear) &&
         ClearlyWithin(receivedNear, expectedNear, tolerance);
}
#endif

// Whether a pair of reals is within the tolerance: above the plain level the usual pair is
// told by multiplications, the rest by their nearest doubles.
template <VectorLevel level>
CHECKLIB_TOKENS_HOT bool RealsInWindowSettled(const WindowBits& out, std::size_t outStart,
                                              std::size_t outEnd, const WindowBits& ans,
                                              std::size_t ansStart, std::size_t ansEnd,
                                              double tolerance) {
#ifdef CHECKLIB_X86_VECTORS
  if constexpr (level != VectorLevel::Plain) {
    return RealsClearlyWithin(out, outStart, outEnd, ans, ansStart, ansEnd, tolerance) ||
           RealsInWindowWithinApart(out, outStart, outEnd, ans, ansStart, ansEnd, tolerance);
  }
#endif
  return RealsInWindowWithin(out, outStart, outEnd, ans, ansStart, ansEnd, tolerance);
}

// Whether the pair is settled as equal: false for anything the byte-at-a-time comparison must
// look at (a difference, a malformed token). When it is, *sameBytes tells whether the tokens
// are the same bytes too. outData and ansData are the windows' bytes as the loop holds them:
// read through the windows, whose address the walks hold, they would be loaded at every pair.
template <TokenKind kind, VectorLevel level>
inline bool TokensEqual(const WindowBits& out, std::size_t outStart, std::size_t outEnd,
                        const WindowBits& ans, std::size_t ansStart, std::size_t ansEnd,
                        double tolerance, bool* sameBytes, const unsigned char* outData,
                        const unsigned char* ansData, const DigitBytes& digits) {
  const auto sameParts = [&] {
    return WindowPart(out, outStart, outEnd) == WindowPart(ans, ansStart, ansEnd);
  };
  if constexpr (kind == TokenKind::Bytes) {
    *sameBytes = true;
    return sameParts();
  } else if constexpr (kind == TokenKind::Integers) {
    const WideInteger quick =
        SameUnsigned<level>(outData, outStart, outEnd, ansData, ansStart, ansEnd, digits);
    if (quick != WideInteger::Unsure) {
      // Equal words of as many bytes are the same bytes.
      *sameBytes = outEnd - outStart == ansEnd - ansStart;
      return quick == WideInteger::Same;
    }
    *sameBytes = sameParts();
    const WideInteger wide =
        SameIntegerWide(out.data(), outStart, outEnd, ans.data(), ansStart, ansEnd);
    if (wide != WideInteger::Unsure) return wide == WideInteger::Same;
    return SameInteger(WindowPart(out, outStart, outEnd), WindowPart(ans, ansStart, ansEnd));
  } else {
    const bool within =
        RealsInWindowSettled<level>(out, outStart, outEnd, ans, ansStart, ansEnd, tolerance);
    // Only a pair that is settled needs it.
    *sameBytes = within && sameParts();
    return within;
  }
}

CHECKLIB_INLINE void SkipSettled(FileScanner& scanner, std::size_t count) {
  if (count > 0) scanner.Skip(count);
}

// One loop for each kind and level, so that the comparison of a pair is compiled into it.
// Where `kFew`, it settles `few` pairs at most.
template <TokenKind kind, VectorLevel level, bool kFew = false>
bool SettleTokens(FileScanner& output, FileScanner& answer, double tolerance, std::uint64_t& count,
                  std::uint64_t few = 0) {
  WindowBits out(output.Window(), false);
  WindowBits ans(answer.Window(), false);
  EdgeWalk<level> outEdges(out);
  EdgeWalk<level> ansEdges(ans);
  EdgeWord outWord;
  EdgeWord ansWord;
  const unsigned char* const outData = out.data();
  const unsigned char* const ansData = ans.data();
  const DigitBytes digits;
  // After the last pair settled: where both scanners are left.
  std::size_t outAt = 0;
  std::size_t ansAt = 0;
  // Counted here and added at the end: a store through `count` could be taken to change the
  // windows' fields, which would then be read again from memory at every pair.
  std::uint64_t pairs = 0;
  // Whether the last pair settled was the same bytes; none was before the first.
  bool sameTokens = false;
  for (int sameBytes = 0;;) {
    if constexpr (kFew) {
      if (pairs == few) break;
    }
    std::size_t outStart = 0;
    std::size_t outEnd = 0;
    std::size_t ansStart = 0;
    std::size_t ansEnd = 0;
    // A token the window cuts, or that reaches a byte 26, is not settled here.
    if (!outEdges.NextToken(&outWord, &outStart, &outEnd)) break;
    if (!ansEdges.NextToken(&ansWord, &ansStart, &ansEnd)) break;
    sameBytes = sameTokens && outStart - outAt == ansStart - ansAt ? sameBytes + 1 : 0;
    if (sameBytes == kSameBytesToLeave) break;
    if (!TokensEqual<kind, level>(out, outStart, outEnd, ans, ansStart, ansEnd, tolerance,
                                  &sameTokens, outData, ansData, digits)) {
      break;
    }
    ++pairs;
    outAt = outEnd;
    ansAt = ansEnd;
  }
  SkipSettled(output, outAt);
  SkipSettled(answer, ansAt);
  count += pairs;
  return pairs > 0;
}

#ifdef CHECKLIB_X86_VECTORS
// The loop over integers compiled for AVX2 as a whole, every helper inlined into it: the same
// SSE2 comparison, whose loads then need no instructions of their own. (The reals' loop measured
// no fewer instructions so.)
CHECKLIB_INLINE __attribute__((target("avx2"), flatten)) bool SettleIntegersAvx2(
    FileScanner& output, FileScanner& answer, std::uint64_t& count) {
  return SettleTokens<TokenKind::Integers, VectorLevel::Avx2>(output, answer, 0, count);
}
#endif

#ifdef CHECKLIB_X86_VECTORS
// Pairs the walk takes after the stretches stop, before they are tried again: doubled while
// they stop at once (every token longer than the 16 bytes they read, say), so that a window the
// stretches do not read is walked nearly as if they were not tried.
CHECKLIB_INLINE constexpr std::uint64_t kWalkedBetweenRuns = 4;

// Reals at the AVX2 level: stretches of both windows read on their own, and the pairs they stop
// at (a token they do not read, a pair they do not tell clearly within) walked a few at a time,
// which finds the difference, if there is one, by the same path as ever.
CHECKLIB_INLINE bool SettleRealsAvx2(FileScanner& output, FileScanner& answer, double tolerance,
                                     std::uint64_t& count) {
  const std::uint64_t before = count;
  for (std::uint64_t walked = kWalkedBetweenRuns;;) {
    const SettledReals runs =
        SettleRealRuns(output.Window(), answer.Window(), tolerance, ActiveVectorLevel());
    SkipSettled(output, runs.outputEnd);
    SkipSettled(answer, runs.answerEnd);
    count += runs.pairs;
    if (runs.pairs > 0) {
      walked = kWalkedBetweenRuns;
    } else if (walked < (std::uint64_t{1} << 40)) {
      walked *= 2;
    }
    const std::uint64_t runsEnd = count;
    SettleTokens<TokenKind::Reals, VectorLevel::Sse2, true>(output, answer, tolerance, count,
                                                            walked);
    // The walk stopped short of its pairs: at a difference, a byte 26 or a window's end.
    if (count - runsEnd < walked) return count > before;
  }
}
#endif

CHECKLIB_INLINE bool SettleTokensInWindow(FileScanner& output, FileScanner& answer, TokenKind kind,
                                          double tolerance, std::uint64_t& count) {
  switch (kind) {
    case TokenKind::Integers:
#ifdef CHECKLIB_X86_VECTORS
      // Integers are compared in a vector register at every level but the plain one.
      if (ActiveVectorLevel() >= VectorLevel::Avx2) {
        // Stretches of both windows as canonical digit runs first; from the first pair they
        // do not settle on, a pair at a time.
        const SettledIntegers runs =
            SettleIntegerRuns(output.Window(), answer.Window(), ActiveVectorLevel());
        SkipSettled(output, runs.outputEnd);
        SkipSettled(answer, runs.answerEnd);
        count += runs.pairs;
        return SettleIntegersAvx2(output, answer, count) || runs.pairs > 0;
      }
      if (ActiveVectorLevel() != VectorLevel::Plain) {
        return SettleTokens<TokenKind::Integers, VectorLevel::Sse2>(output, answer, tolerance,
                                                                    count);
      }
#endif
      return SettleTokens<TokenKind::Integers, VectorLevel::Plain>(output, answer, tolerance,
                                                                   count);
    case TokenKind::Reals:
#ifdef CHECKLIB_X86_VECTORS
      if (ActiveVectorLevel() >= VectorLevel::Avx2) {
        return SettleRealsAvx2(output, answer, tolerance, count);
      }
      // Reals are read with SSE2 at every level but the plain one.
      if (ActiveVectorLevel() != VectorLevel::Plain) {
        return SettleTokens<TokenKind::Reals, VectorLevel::Sse2>(output, answer, tolerance, count);
      }
#endif
      return SettleTokens<TokenKind::Reals, VectorLevel::Plain>(output, answer, tolerance, count);
    default:
      return SettleTokens<TokenKind::Bytes, VectorLevel::Plain>(output, answer, tolerance, count);
  }
}

// A line of a window: where its line end is, where its bytes end without their trailing spaces
// and tabs, and where the next line begins.
struct WindowLine {
  std::size_t end = 0;
  std::size_t kept = 0;
  std::size_t next = 0;
};

// The lines of a window in order, each found from its blocks' line ends: a bit scan of the 64
// bits from the line's start on, so that a line shorter than 64 bytes costs no branch that
// depends on where it lies, and no byte of it is looked at but the line end's and the one
// before, which tells whether trailing spaces and tabs are to be taken back.
class LineWalk {
 public:
  explicit LineWalk(WindowBits& bits) : bits_(bits) {}

  // The line that begins at `from`, where a line ended (or the window's start), at or after
  // the last one given; false when the window holds no whole line end after it: none, or a CR as
  // its last byte, where an LF may follow that has not arrived.
  CHECKLIB_LINES_HOT bool Next(std::size_t from, WindowLine* line) {
    // The 64 bits from `from` on need its block and the next.
    if (from >= held_ && !Load(from / 64)) return false;
    const std::size_t at = from - base_;
    const unsigned shift = static_cast<unsigned>(at % 64);
    const std::size_t word = at / 64;
    // Two shifts, so that neither is by 64.
    const std::uint64_t ends = ends_[word] >> shift | ends_[word + 1] << 1 << (63 - shift);
    if (ends == 0) {
      // Through a line of its own, so that the caller's, whose address a call would take,
      // can stay in registers.
      WindowLine found;
      if (!LongLine(from, &found)) return false;
      *line = found;
      return true;
    }
    const std::size_t end = from + static_cast<std::size_t>(LowestBit(ends));
    line->end = end;
    line->kept = end;
    // An answer seldom has trailing spaces or tabs, and then few.
    if (end > from && IsSpaceOrTab(data_[end - 1])) line->kept = WithoutTrailing(from, end - 1);
    return PastLineEnd(line);
  }

 private:
  // Blocks held at a time.
  static constexpr std::size_t kBatch = 16;

  // Holds blocks from `block` on; false when the window has none there.
  CHECKLIB_NOINLINE bool Load(std::size_t block) {
    std::size_t count = 0;
    while (count < kBatch) {
      std::size_t classified = 0;
      const ByteClasses* classes = bits_.Blocks(block + count, &classified);
      if (classified == 0) break;
      if (classified > kBatch - count) classified = kBatch - count;
      for (std::size_t i = 0; i < classified; ++i) ends_[count++] = classes[i].lineEnds;
    }
    // Past the window: no line end.
    ends_[count] = 0;
    base_ = 64 * block;
    heldEnd_ = 64 * (block + count);
    // The last block held has no next one held unless it is the window's last.
    held_ = count == 0 || heldEnd_ >= bits_.size() ? heldEnd_ : heldEnd_ - 64;
    return count > 0;
  }

  static bool IsSpaceOrTab(unsigned char c) { return c == ' ' || c == '\t'; }

  // The end of data[from, end) without its trailing spaces and tabs.
  CHECKLIB_LINES_COLD std::size_t WithoutTrailing(std::size_t from, std::size_t end) const {
    while (end > from && IsSpaceOrTab(data_[end - 1])) --end;
    return end;
  }

  // Past the line end at line->end, a CR LF taken whole.
  CHECKLIB_LINES_HOT bool PastLineEnd(WindowLine* line) const {
    const std::size_t end = line->end;
    line->next = end + 1;
    if (data_[end] == '\r') {
      if (end + 1 == size_) return false;
      line->next += data_[end + 1] == '\n';
    }
    return true;
  }

  // A line of 64 bytes or more: its line end from the blocks after, its trailing spaces and
  // tabs a byte at a time.
  CHECKLIB_LINES_COLD bool LongLine(std::size_t from, WindowLine* line) {
    for (std::size_t block = from / 64 + 1;; ++block) {
      if (64 * block >= heldEnd_ && !Load(block)) return false;
      const std::uint64_t ends = ends_[block - base_ / 64];
      if (ends == 0) continue;
      line->end = 64 * block + static_cast<std::size_t>(LowestBit(ends));
      break;
    }
    line->kept = WithoutTrailing(from, line->end);
    return PastLineEnd(line);
  }

  WindowBits& bits_;
  const unsigned char* data_ = bits_.data();
  std::size_t size_ = bits_.size();
  // The line ends of the blocks held from position base_ on, and a block of none after them, up
  // to position heldEnd_; from position held_ on, the next block is not held.
  std::size_t base_ = 0;
  std::size_t heldEnd_ = 0;
  std::size_t held_ = 0;
  std::uint64_t ends_[kBatch + 1] = {};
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

#ifdef CHECKLIB_X86_VECTORS
// The 16 bits of a byte comparison's result.
CHECKLIB_INLINE std::uint64_t Mask16(__m128i bytes) {
  return static_cast<std::uint16_t>(_mm_movemask_epi8(bytes));
}

// The same for fewer than 64 bytes, 64 of which can be read on both sides: one comparison of 64
// bytes, whatever the size, so that the sizes of lines leave no branch to mispredict. SSE2 is
// part of every x86-64 processor.
CHECKLIB_INLINE bool SameBytesSse2(const unsigned char* a, const unsigned char* b,
                                   std::size_t size) {
  std::uint64_t same = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 16 * k));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * k));
    same |= Mask16(_mm_cmpeq_epi8(va, vb)) << (16 * k);
  }
  return (~same & ((std::uint64_t{1} << size) - 1)) == 0;
}

// The same for 16 bytes or more, 16 at a time, the last 16 overlapping those before: a line of
// 64 bytes or more is compared in a few steps, and nothing past either run is read.
CHECKLIB_INLINE bool SameLongBytesSse2(const unsigned char* a, const unsigned char* b,
                                       std::size_t size) {
  const auto same16 = [&](std::size_t at) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + at));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at));
    return Mask16(_mm_cmpeq_epi8(va, vb)) == 0xFFFF;
  };
  for (std::size_t at = 0; at + 16 < size; at += 16) {
    if (!same16(at)) return false;
  }
  return same16(size - 16);
}
#endif

#ifdef CHECKLIB_X86_VECTORS
// The bytes the quick path tells apart.
struct LineBytes {
  __m128i top = HeldBytes(31);
  __m128i spaces = HeldBytes(' ');
  __m128i tabs = HeldBytes('\t');
  __m128i lfs = HeldBytes('\n');
  __m128i crs = HeldBytes('\r');
};

// The bits of the bytes of the answer's 64 from `ans` that are below 32 (a line end, a tab, a
// byte 26), and into *equal those where the output's 64 from `out` are the same.
CHECKLIB_LINES_HOT std::uint64_t QuickBitsSse2(const unsigned char* ans, const unsigned char* out,
                                               __m128i top, std::uint64_t* equal) {
  std::uint64_t same = 0;
  std::uint64_t controls = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ans + 16 * k));
    const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + 16 * k));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(a, top), a);
    const int shift = 16 * k;
    same |= Mask16(_mm_cmpeq_epi8(a, o)) << shift;
    controls |= Mask16(control) << shift;
  }
  *equal = same;
  return controls;
}

// The same 32 bytes at a time. Not always_inline: the loop it is inlined into is compiled for
// AVX2 as a whole (SettleLinesAvx2), which a helper of another target could not be forced into.
CHECKLIB_INLINE __attribute__((target("avx2"))) std::uint64_t QuickBitsAvx2(
    const unsigned char* ans, const unsigned char* out, __m128i top128, std::uint64_t* equal) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ans));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ans + 32));
  const __m256i outLow = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
  const __m256i outHigh = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + 32));
  const __m256i top = _mm256_broadcastb_epi8(top128);
  *equal = Bits64(_mm256_cmpeq_epi8(low, outLow), _mm256_cmpeq_epi8(high, outHigh));
  return Bits64(_mm256_cmpeq_epi8(_mm256_min_epu8(low, top), low),
                _mm256_cmpeq_epi8(_mm256_min_epu8(high, top), high));
}
#endif

// Pairs of lines whose bytes, trailing spaces and tabs aside, are compared as a whole, with the
// vector code of `level`.
template <VectorLevel level>
class LinePairs {
 public:
  LinePairs(std::string_view out, const WindowBits& ans)
      : out_(reinterpret_cast<const unsigned char*>(out.data())),
        ans_(ans.data()),
        outSize_(out.size()),
        ansSize_(ans.size()),
        outQuick_(QuickEnd(outSize_)),
        ansQuick_(QuickEnd(ansSize_)) {}

  // Past the output's line end after spaces and tabs from `from` on, into *next; false where
  // anything else comes first, or a window ends before the line end is whole (a CR as its last
  // byte, where an LF may follow that has not arrived).
  CHECKLIB_LINES_HOT bool OutputLineEnd(std::size_t from, std::size_t* next) const {
#ifdef CHECKLIB_X86_VECTORS
    if (level != VectorLevel::Plain && from + 16 <= outSize_) {
      // The line end and the LF after a CR from the same 16 bytes: the next line's place waits
      // on no load of a byte.
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out_ + from));
      const std::uint64_t lfs = Mask16(_mm_cmpeq_epi8(v, bytes_.lfs));
      const std::uint64_t crs = Mask16(_mm_cmpeq_epi8(v, bytes_.crs));
      const std::uint64_t blanks =
          Mask16(_mm_or_si128(_mm_cmpeq_epi8(v, bytes_.spaces), _mm_cmpeq_epi8(v, bytes_.tabs)));
      const int end = LowestBit(~blanks);
      if (end < 15) {
        if (((lfs | crs) >> end & 1) == 0) return false;
        *next = from + static_cast<std::size_t>(end) + 1 + (crs >> end & lfs >> (end + 1) & 1);
        return true;
      }
    }
#endif
    while (from < outSize_ && (out_[from] == ' ' || out_[from] == '\t')) ++from;
    if (from == outSize_ || !IsLineEndByte(out_[from])) return false;
    *next = from + 1;
    if (out_[from] == '\r') {
      if (*next == outSize_) return false;
      *next += out_[*next] == '\n';
    }
    return true;
  }

  // The answer's line from `ansFrom` on, found and its bytes compared with the output's from
  // `outFrom` on 64 of each at once, with no block classes: into *line, and *same whether the
  // output's bytes are its bytes without trailing spaces. False, leaving the line to the walk,
  // where that cannot be: fewer than 64 bytes left in a window, a line of 64 bytes or more, a
  // byte below 32 in the line other than its line end (a tab, a byte 26), a CR as the window's
  // last byte.
  CHECKLIB_LINES_HOT bool QuickLine(std::size_t outFrom, std::size_t ansFrom, WindowLine* line,
                                    bool* same) const {
#ifdef CHECKLIB_X86_VECTORS
    if (level == VectorLevel::Plain || outFrom >= outQuick_ || ansFrom >= ansQuick_) return false;
    std::uint64_t equal = 0;
    const std::uint64_t controls =
        level == VectorLevel::Avx2
            ? QuickBitsAvx2(ans_ + ansFrom, out_ + outFrom, bytes_.top, &equal)
            : QuickBitsSse2(ans_ + ansFrom, out_ + outFrom, bytes_.top, &equal);
    if (controls == 0) return false;
    const std::size_t length = static_cast<std::size_t>(LowestBit(controls));
    const std::size_t end = ansFrom + length;
    line->end = end;
    line->next = end + 1;
    if (ans_[end] != '\n') {
      if (ans_[end] != '\r' || end + 1 == ansSize_) return false;
      line->next += ans_[end + 1] == '\n';
    }
    std::size_t kept = length;
    // An answer seldom has trailing spaces, and then few.
    while (kept > 0 && ans_[ansFrom + kept - 1] == ' ') --kept;
    line->kept = ansFrom + kept;
    *same = (~equal & ((std::uint64_t{1} << kept) - 1)) == 0;
    return true;
#else
    static_cast<void>(outFrom);
    static_cast<void>(ansFrom);
    static_cast<void>(line);
    static_cast<void>(same);
    return false;
#endif
  }

  // Both runs must lie in their windows.
  bool Same(std::size_t outFrom, std::size_t ansFrom, std::size_t size) const {
#ifdef CHECKLIB_X86_VECTORS
    if (level != VectorLevel::Plain && size < 64 && outFrom + 64 <= outSize_ &&
        ansFrom + 64 <= ansSize_) {
      return SameBytesSse2(out_ + outFrom, ans_ + ansFrom, size);
    }
    if (level != VectorLevel::Plain && size >= 64) {
      return SameLongBytesSse2(out_ + outFrom, ans_ + ansFrom, size);
    }
#endif
    return SameBytes(out_ + outFrom, ans_ + ansFrom, size);
  }

 private:
  // Where a quick line can no longer begin in a window of `size` bytes: 64 bytes before its
  // end, or its start at the plain level.
  static std::size_t QuickEnd(std::size_t size) {
    return level != VectorLevel::Plain && size >= 64 ? size - 63 : 0;
  }

  const unsigned char* out_;
  const unsigned char* ans_;
  std::size_t outSize_;
  std::size_t ansSize_;
  std::size_t outQuick_;
  std::size_t ansQuick_;
#ifdef CHECKLIB_X86_VECTORS
  LineBytes bytes_;
#endif
};

#ifdef CHECKLIB_X86_VECTORS
// Lines settled in batches: each side's line feeds are found first, for many lines at once,
// from the bits of its 64-byte blocks, so that where a line begins waits on no load of a byte
// of the line before; the pairs are then compared from the positions found. A window's first
// line, the last 128 bytes of either window, an answer block with a CR or a byte 26, and a pair
// the batch cannot take are left to the walk a line at a time.
CHECKLIB_INLINE constexpr std::size_t kBatchLines = 32;
// The bytes a batch looks through on each side at most.
CHECKLIB_INLINE constexpr std::size_t kBatchBytes = 4096;

// All ones for the first 64 bytes, then zeros: from `64 - k` on, the mask of the first k bytes.
alignas(64) CHECKLIB_INLINE constexpr unsigned char kFirstBytes[128] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};

// Indexed by a byte's low four bits, the one byte of those bits that the byte must be to be of
// the set: space and tab for the blanks after a line's kept bytes, CR and byte 26 for what an
// answer's block must not hold. A byte of 128 or more reads 0, which it is not; so is every
// other byte with its index.
alignas(16) CHECKLIB_INLINE
    constexpr unsigned char kBlankOfLowBits[16] = {' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t'};
alignas(16) CHECKLIB_INLINE constexpr unsigned char kAnswerStopOfLowBits[16] = {
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, '\r'};

CHECKLIB_INLINE __attribute__((target("avx2"))) __m256i BothLanes(const unsigned char* table) {
  return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

// The line feeds of the 64 bytes from `block`; false for an answer's block that holds a CR or
// a byte 26, which the batch leaves to the walk. An answer whose lines end with CR LF (`crLf`)
// may hold a CR right before each line feed and nowhere else: the byte before the block, which
// a batch's first line end has, tells of the first.
template <bool answer, bool crLf = false>
CHECKLIB_INLINE __attribute__((target("avx2"))) bool BlockLineFeedsAvx2(const unsigned char* block,
                                                                        std::uint64_t* feeds) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
  const __m256i lf = _mm256_set1_epi8('\n');
  *feeds = Bits64(_mm256_cmpeq_epi8(low, lf), _mm256_cmpeq_epi8(high, lf));
  if (!answer) return true;
  if (crLf) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i eof = _mm256_set1_epi8(26);
    const __m256i lowBefore = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block - 1));
    const __m256i highBefore = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 31));
    const std::uint64_t afterCr =
        Bits64(_mm256_cmpeq_epi8(lowBefore, cr), _mm256_cmpeq_epi8(highBefore, cr));
    const __m256i ends = _mm256_or_si256(_mm256_cmpeq_epi8(low, eof), _mm256_cmpeq_epi8(high, eof));
    return afterCr == *feeds && _mm256_testz_si256(ends, ends) != 0;
  }
  const __m256i stops = BothLanes(kAnswerStopOfLowBits);
  const __m256i found = _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(stops, low), low),
                                        _mm256_cmpeq_epi8(_mm256_shuffle_epi8(stops, high), high));
  return _mm256_testz_si256(found, found) != 0;
}

// The positions of the line feeds of data[from, size) in order, into ends: at least `wanted`
// (at most kBatchLines) of them where the window has them within kBatchBytes, none in the
// window's last 128 bytes or past an answer's block that the batch leaves. Returns their count;
// ends holds kBatchLines + 64.
template <bool answer, bool crLf = false>
CHECKLIB_INLINE __attribute__((target("avx2,bmi,popcnt"))) std::size_t BatchLineFeeds(
    const unsigned char* data, std::size_t size, std::size_t from, std::size_t wanted,
    std::uint32_t* ends) {
  if (size < 128) return 0;
  // Lines of 64 bytes and more are the walk's, and a side with few line feeds (an output whose
  // lines end with a CR) is not looked through to its window's end at every batch.
  const std::size_t last = size - 128 < from + kBatchBytes ? size - 128 : from + kBatchBytes;
  std::uint32_t* next = ends;
  std::uint32_t* const full = ends + wanted;
  for (std::size_t at = from; at <= last && next < full; at += 64) {
    std::uint64_t feeds = 0;
    if (!BlockLineFeedsAvx2<answer, crLf>(data + at, &feeds)) break;
    // Two line feeds a block with no branch on how many it holds: the lines a batch takes are
    // seldom shorter than 32 bytes. What a block lacks is written (as 64 past it) and not
    // counted.
    const auto base = static_cast<std::uint32_t>(at);
    const auto found = static_cast<std::size_t>(_mm_popcnt_u64(feeds));
    next[0] = base + static_cast<std::uint32_t>(LowestBitAvx2(feeds));
    feeds = _blsr_u64(feeds);
    next[1] = base + static_cast<std::uint32_t>(LowestBitAvx2(feeds));
    if (found > 2) {
      std::uint32_t* more = next + 2;
      for (feeds = _blsr_u64(feeds); feeds != 0; feeds = _blsr_u64(feeds)) {
        *more++ = base + static_cast<std::uint32_t>(LowestBitAvx2(feeds));
      }
    }
    next += found;
  }
  return static_cast<std::size_t>(next - ends);
}

// The bits of the 64 bytes from `out` that are as a settled line has them: the first k the same
// as the 64 from `ans`, the others spaces or tabs, where `first` is kFirstBytes + 64 - k.
CHECKLIB_INLINE __attribute__((target("avx2"))) std::uint64_t KeptThenBlanksAvx2(
    const unsigned char* out, const unsigned char* ans, const unsigned char* first) {
  const __m256i blanks = BothLanes(kBlankOfLowBits);
  const auto half = [&](int offset) __attribute__((target("avx2"))) {
    const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + offset));
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ans + offset));
    __m256i keep = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + offset));
    // Taken as it is: seen through, the blend would first be made a comparison of it with zero.
    __asm__("" : "+x"(keep));
    return _mm256_cmpeq_epi8(o, _mm256_blendv_epi8(_mm256_shuffle_epi8(blanks, o), a, keep));
  };
  return Bits64(half(0), half(32));
}

// The bits of the 64 bytes from `out` that are as a line with the trailer of the line before:
// the first k the same as the 64 from `ans`, then the trailer's bytes. `trailer` is k bytes
// before the trailer, each of them with its high bit set, which no byte of a trailer has: they
// choose the answer's bytes.
CHECKLIB_INLINE __attribute__((target("avx2"))) std::uint64_t KeptThenTrailerAvx2(
    const unsigned char* out, const unsigned char* ans, const unsigned char* trailer) {
  const auto half = [&](int offset) __attribute__((target("avx2"))) {
    const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + offset));
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ans + offset));
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(trailer + offset));
    return _mm256_cmpeq_epi8(o, _mm256_blendv_epi8(t, a, t));
  };
  return Bits64(half(0), half(32));
}

// The first of 64 bytes whose bit `good` lacks; 64 where it has them all.
CHECKLIB_INLINE __attribute__((target("bmi"))) std::size_t FirstUnlike(std::uint64_t good) {
  return static_cast<std::size_t>(_tzcnt_u64(~good));
}

// The line feeds of both windows a batch at a time, and the pairs of lines they end compared,
// with AVX2: at the SSE2 level the batch costs more than it saves.
class LineBatches {
 public:
  LineBatches(std::string_view out, std::string_view ans)
      : out_(reinterpret_cast<const unsigned char*>(out.data())),
        ans_(reinterpret_cast<const unsigned char*>(ans.data())),
        outSize_(out.size()),
        ansSize_(ans.size()) {}

  // Where in the answer a batch is next tried: the walk alone takes the lines before it.
  std::size_t IdleUntil() const { return idleUntil_; }

  // Settles the pairs from *outAt and *ansAt on that the batch takes, moving both past them and
  // counting them into *lines; true when the last few of them were the same bytes, for the
  // shared run to go on from. Out of line, called once for many batches, so that the walk's
  // registers are allotted without it.
  CHECKLIB_NOINLINE __attribute__((target("avx2,bmi,popcnt"), flatten)) bool Settle(
      std::size_t* outAt, std::size_t* ansAt, std::int64_t* lines) {
    // The walk took the pair the batch stopped at, and ended it where the batch does.
    if (taken_ < count_ && *outAt == outEnds_[taken_] + std::size_t{1} &&
        *ansAt == ansEnds_[taken_] + std::size_t{1}) {
      ++taken_;
      outNext_ = *outAt;
      ansNext_ = *ansAt;
    }
    if (*outAt != outNext_ || *ansAt != ansNext_ || taken_ == count_) {
      // The batch reads the byte before the output's line feed, which a window's first line
      // has not.
      if (*outAt == 0 || !Fill(*outAt, *ansAt)) return false;
    }
    std::size_t outFrom = outNext_;
    std::size_t ansFrom = ansNext_;
    std::int64_t settled = 0;
    for (;;) {
      std::size_t i = taken_;
      if (trailing_) {
        i = crLf_ != 0 ? Trailed<1>(i, &outFrom, &ansFrom) : Trailed<0>(i, &outFrom, &ansFrom);
        // Their line feeds are not stored but the last one's, where the pairs after it begin.
        trailedUntil_ = i;
        if (i > 0) outEnds_[i - 1] = static_cast<std::uint32_t>(outFrom - 1);
        // An output whose lines end in many ways seldom has the trailer at a batch's start:
        // it is tried there less often, up to once in kMostUntrailed batches.
        trailerMisses_ = 2 * (i - taken_) < count_ - taken_ ? 2 * trailerMisses_ + 1 : 0;
        if (trailerMisses_ > kMostUntrailed) trailerMisses_ = kMostUntrailed;
        untrailed_ = trailerMisses_;
        if (i < count_) {
          // Another line end, or a difference: the output's line feeds from here.
          trailing_ = false;
          const std::size_t found =
              BatchLineFeeds<false>(out_, outSize_, outFrom, count_ - i, outEnds_ + i);
          if (found < count_ - i) count_ = i + found;
        }
      }
      i = crLf_ != 0 ? Blanked<1>(i, &outFrom, &ansFrom) : Blanked<0>(i, &outFrom, &ansFrom);
      if (i == taken_) {
        // Not even the first pair: the walk takes the lines from here, for a while.
        Idle(ansFrom);
        break;
      }
      settled += static_cast<std::int64_t>(i - taken_);
      settled_ += i - taken_;
      const bool same = i >= kSameBytesToLeave && SameBytesBefore(i);
      // Only from a pair the trailer did not settle, for a batch that tries it next.
      if (i > trailedUntil_ && untrailed_ == 0) Learn(i - 1);
      taken_ = i;
      outNext_ = outFrom;
      ansNext_ = ansFrom;
      // A batch settled whole is followed by the next one at once: the walk has nothing to take
      // between them.
      if (same || i < count_ || !Fill(outFrom, ansFrom)) {
        *lines += settled;
        *outAt = outFrom;
        *ansAt = ansFrom;
        return same;
      }
    }
    *lines += settled;
    *outAt = outFrom;
    *ansAt = ansFrom;
    return false;
  }

 private:
  // Bytes of the answer after a batch that settled less than half its pairs, or not its first,
  // in which none is tried, at first; twice as many after each such batch in a row, up to the
  // most.
  static constexpr std::size_t kIdleBytes = 1024;
  static constexpr std::size_t kMostIdleBytes = 64 * 1024;

  // The pairs from pair i on, which begin at *outFrom and *ansFrom, settled as the answer's line
  // followed by the trailer, as long as they are; past the last, and the first not settled.
  // The answer's lines end with CR LF where crLf is 1. Its line feed waits on no byte of the
  // output.
  template <std::size_t crLf>
  CHECKLIB_LINES_HOT std::size_t Trailed(std::size_t i, std::size_t* outFrom,
                                         std::size_t* ansFrom) const {
    // Held in locals, so that the loop's all stay in registers.
    const std::size_t count = count_;
    const std::size_t trailerSize = trailerSize_;
    const unsigned char* out = out_ + *outFrom;
    const unsigned char* ans = ans_ + *ansFrom;
    for (; i < count; ++i) {
      // Where the answer's kept bytes end.
      const unsigned char* const ansEnd = ans_ + ansEnds_[i] - crLf;
      const auto kept = static_cast<std::size_t>(ansEnd - ans);
      const std::size_t whole = kept + trailerSize;
      if (whole > 64) break;
      const std::uint64_t good = KeptThenTrailerAvx2(out, ans, trailer_ + 64 - kept);
      if (FirstUnlike(good) < whole) break;
      out += whole;
      ans = ansEnd + 1 + crLf;
    }
    *outFrom = static_cast<std::size_t>(out - out_);
    *ansFrom = static_cast<std::size_t>(ans - ans_);
    return i;
  }

  // The same from the output's line feeds: the answer's kept bytes, then only spaces and tabs.
  template <std::size_t crLf>
  CHECKLIB_LINES_HOT std::size_t Blanked(std::size_t i, std::size_t* outFrom,
                                         std::size_t* ansFrom) const {
    for (; i < count_; ++i) {
      const std::size_t outEnd = outEnds_[i];
      const std::size_t ansEnd = ansEnds_[i];
      const std::size_t kept = ansEnd - *ansFrom - crLf;
      // The output's line without the CR of a CR LF; past 64 bytes, for the walk, where the
      // line is empty and a CR of its own ends the line before.
      const std::size_t length = outEnd - *outFrom - (out_[outEnd - 1] == '\r');
      if (length > 64 || kept > length) break;
      const std::uint64_t good =
          KeptThenBlanksAvx2(out_ + *outFrom, ans_ + *ansFrom, kFirstBytes + 64 - kept);
      if (FirstUnlike(good) < length) break;
      *outFrom = outEnd + 1;
      *ansFrom = ansEnd + 1;
    }
    return i;
  }

  // A batch from the lines that begin at outFrom and ansFrom; false when it holds no pair.
  CHECKLIB_LINES_HOT bool Fill(std::size_t outFrom, std::size_t ansFrom) {
    // Lines the walk takes cost the batch what it found for them, and a batch that finds lines
    // the walk takes tends to find more.
    if (count_ > 0 && 2 * settled_ < count_) {
      Idle(ansFrom);
      return false;
    }
    if (count_ > 0) idleBytes_ = kIdleBytes;
    taken_ = 0;
    settled_ = 0;
    trailedUntil_ = 0;
    outFirst_ = outFrom;
    ansFirst_ = ansFrom;
    outNext_ = outFrom;
    ansNext_ = ansFrom;
    std::size_t ansCount = BatchLineFeeds<true>(ans_, ansSize_, ansFrom, kBatchLines, ansEnds_);
    // An answer whose first block holds a CR may end its lines with CR LF: its kept bytes end
    // before the CR.
    crLf_ = 0;
    if (ansCount == 0) {
      ansCount = BatchLineFeeds<true, true>(ans_, ansSize_, ansFrom, kBatchLines, ansEnds_);
      crLf_ = ansCount > 0;
      // A line feed first, its CR before the batch, is the walk's: the line would end before it
      // begins.
      if (ansCount > 0 && ansEnds_[0] == ansFrom) ansCount = 0;
    }
    // An answer whose first line is longer than a pair can be is left to the walk for a while:
    // its lines are likely all long.
    if (ansCount > 0 && ansEnds_[0] - ansFrom > 64) ansCount = 0;
    // Never more than a batch: past that, the output's block of many line feeds would find more
    // than ends holds.
    if (ansCount > kBatchLines) ansCount = kBatchLines;
    // With a trailer, as many pairs as leave the output's 64 bytes of each in the window.
    const std::size_t room = outSize_ < outFrom + 128 ? 0 : (outSize_ - 64 - outFrom) / 64;
    trailing_ = trailerSize_ > 0 && ansCount > 0 && room > 0 && untrailed_ == 0;
    if (untrailed_ > 0) --untrailed_;
    if (trailing_) {
      count_ = ansCount < room ? ansCount : room;
      return true;
    }
    const std::size_t outCount =
        ansCount == 0 ? 0 : BatchLineFeeds<false>(out_, outSize_, outFrom, ansCount, outEnds_);
    count_ = outCount < ansCount ? outCount : ansCount;
    if (count_ == 0) Idle(ansFrom);
    return count_ > 0;
  }

  // Takes the trailer of pair `pair`, settled, for the pairs after it: what the output has
  // after the answer's bytes, up to its line feed. An output prints every line alike, mostly.
  CHECKLIB_LINES_HOT void Learn(std::size_t pair) {
    const std::size_t outStart = pair == 0 ? outFirst_ : outEnds_[pair - 1] + std::size_t{1};
    const std::size_t ansStart = pair == 0 ? ansFirst_ : ansEnds_[pair - 1] + std::size_t{1};
    const std::size_t trailerStart = outStart + (ansEnds_[pair] - crLf_ - ansStart);
    const std::size_t size = outEnds_[pair] + std::size_t{1} - trailerStart;
    trailerSize_ = size <= kMostTrailer ? size : 0;
    // Bytes past the trailer are copied too and never compared: the line feed, at most 128
    // bytes before the window's end, has 32 after it.
    std::memcpy(trailer_ + 64, out_ + trailerStart, kMostTrailer);
  }

  // No batch for the answer's next idleBytes_ from `ansFrom` on, and twice as many after the
  // next batch if it fares no better.
  void Idle(std::size_t ansFrom) {
    count_ = 0;
    idleUntil_ = ansFrom + idleBytes_;
    if (idleBytes_ < kMostIdleBytes) idleBytes_ *= 2;
  }

  // Whether the kSameBytesToLeave pairs before pair `end` were the same bytes on both sides: as
  // long, so with nothing after the kept bytes but the same line end: a CR LF answer's where
  // the output's has a CR before its line feed. Those the trailer settled are when it is the
  // answer's line end.
  bool SameBytesBefore(std::size_t end) const {
    for (std::size_t i = end - kSameBytesToLeave; i < end; ++i) {
      if (i < trailedUntil_) {
        if (trailerSize_ != 1 + crLf_ || (crLf_ != 0 && trailer_[64] != '\r')) return false;
        continue;
      }
      const std::size_t outStart = i == 0 ? outFirst_ : outEnds_[i - 1] + std::size_t{1};
      const std::size_t ansStart = i == 0 ? ansFirst_ : ansEnds_[i - 1] + std::size_t{1};
      if (outEnds_[i] - outStart != ansEnds_[i] - ansStart) return false;
      if (crLf_ != 0 && out_[outEnds_[i] - 1] != '\r') return false;
    }
    return true;
  }

  const unsigned char* out_;
  const unsigned char* ans_;
  std::size_t outSize_;
  std::size_t ansSize_;
  // The pairs of the batch, count_ of them, taken_ of which are settled; where the next one
  // begins on each side.
  std::size_t count_ = 0;
  std::size_t taken_ = 0;
  std::size_t outNext_ = 0;
  std::size_t ansNext_ = 0;
  // Where the batch's first pair begins on each side, and how many of its pairs it settled.
  std::size_t outFirst_ = 0;
  std::size_t ansFirst_ = 0;
  std::size_t settled_ = 0;
  std::size_t idleUntil_ = 0;
  std::size_t idleBytes_ = kIdleBytes;
  // The trailer of the last pair settled, trailerSize_ bytes from trailer_ + 64 (none when 0),
  // after 64 bytes of all ones; and whether the batch takes the output's lines to end with it.
  static constexpr std::size_t kMostTrailer = 32;
  std::size_t trailerSize_ = 0;
  bool trailing_ = false;
  // The batch's pairs before this one were settled with the trailer.
  std::size_t trailedUntil_ = 0;
  // 1 where the batch's answer lines end with CR LF, else 0.
  std::size_t crLf_ = 0;
  // Batches in a row whose trailer settled less than half of them, and those left without one.
  static constexpr std::size_t kMostUntrailed = 31;
  std::size_t trailerMisses_ = 0;
  std::size_t untrailed_ = 0;
  alignas(64) unsigned char trailer_[128] = {
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
  };
  // The output's last, where a write past its end leaves the object, as a sanitizer sees.
  std::uint32_t ansEnds_[kBatchLines + 64];
  std::uint32_t outEnds_[kBatchLines + 64];
};
#endif

// Where a walk over two windows' lines stopped: the first line not settled in each, and the
// pairs settled before it.
struct SettledLines {
  std::size_t out = 0;
  std::size_t ans = 0;
  std::int64_t lines = 0;
};

// Each line of the answer is found, and compared with the output's, 64 bytes at a time where it
// is short and plain, and else from its block bits; the output's line is the answer's kept
// bytes, then only spaces and tabs up to a line end, looked for from where the bytes found the
// same end. The output needs no classes: what it settles is bytes the same as the answer's
// before its first byte 26, spaces, tabs and line ends, so it holds no byte 26 either. With
// AVX2, what a batch settles comes first, and the walk takes the pair where it stops.
template <VectorLevel level>
CHECKLIB_LINES_HOT SettledLines SettleLines(std::string_view outWindow,
                                            std::string_view ansWindow) {
  WindowBits ans(ansWindow);
  LineWalk ansLines(ans);
  const LinePairs<level> pairs(outWindow, ans);
  const std::size_t outSize = outWindow.size();
  // Where the first line not settled begins.
  std::size_t outAt = 0;
  std::size_t ansAt = 0;
  std::int64_t lines = 0;
#ifdef CHECKLIB_X86_VECTORS
  LineBatches batches(outWindow, ansWindow);
  // Held here, where the walk's loop looks at it at every line.
  std::size_t batchAt = 0;
#endif
  for (int sameBytes = 0; sameBytes < kSameBytesToLeave;) {
#ifdef CHECKLIB_X86_VECTORS
    if constexpr (level == VectorLevel::Avx2) {
      if (ansAt >= batchAt) {
        // Copies, whose addresses the call takes, so that the walk's stay in registers.
        std::size_t outBatch = outAt;
        std::size_t ansBatch = ansAt;
        std::int64_t settled = 0;
        const bool same = batches.Settle(&outBatch, &ansBatch, &settled);
        outAt = outBatch;
        ansAt = ansBatch;
        lines += settled;
        if (same) break;
        if (settled != 0) sameBytes = 0;
        batchAt = batches.IdleUntil();
      }
    }
#endif
    WindowLine a;
    bool sameKept = false;
    if (!pairs.QuickLine(outAt, ansAt, &a, &sameKept)) {
      if (!ansLines.Next(ansAt, &a) || a.end >= ans.Limit()) break;
      const std::size_t length = a.kept - ansAt;
      sameKept = length <= outSize - outAt && pairs.Same(outAt, ansAt, length);
    }
    if (!sameKept) break;
    const std::size_t kept = outAt + (a.kept - ansAt);
    std::size_t next = 0;
    if (!pairs.OutputLineEnd(kept, &next)) break;
    ++lines;
    // Trailing blanks and line end alike too: a run of such pairs goes back to the shared run.
    const std::size_t tail = next - kept;
    const bool same = a.next - a.kept == tail && pairs.Same(kept, a.kept, tail);
    sameBytes = same ? sameBytes + 1 : 0;
    outAt = next;
    ansAt = a.next;
  }
  return {outAt, ansAt, lines};
}

CHECKLIB_INLINE SettledLines SettleLinesPlain(std::string_view out, std::string_view ans) {
  return SettleLines<VectorLevel::Plain>(out, ans);
}

#ifdef CHECKLIB_X86_VECTORS
CHECKLIB_INLINE SettledLines SettleLinesSse2(std::string_view out, std::string_view ans) {
  return SettleLines<VectorLevel::Sse2>(out, ans);
}

// The whole loop compiled for AVX2, every helper it calls inlined into it, so that the AVX2
// comparison needs no call and the helpers no target of their own; with the bit instructions
// that the level asks the processor for along with AVX2.
CHECKLIB_INLINE __attribute__((target("avx2,bmi,popcnt"), flatten)) SettledLines SettleLinesAvx2(
    std::string_view out, std::string_view ans) {
  return SettleLines<VectorLevel::Avx2>(out, ans);
}
#endif

CHECKLIB_INLINE bool SettleLinesInWindow(FileScanner& output, FileScanner& answer,
                                         std::int64_t& line) {
  const std::string_view out = output.Window();
  const std::string_view ans = answer.Window();
  SettledLines settled;
  switch (ActiveVectorLevel()) {
#ifdef CHECKLIB_X86_VECTORS
    case VectorLevel::Avx512:
    case VectorLevel::Avx2:
      settled = SettleLinesAvx2(out, ans);
      break;
    case VectorLevel::Sse2:
      settled = SettleLinesSse2(out, ans);
      break;
#endif
    default:
      settled = SettleLinesPlain(out, ans);
  }
  SkipSettled(output, settled.out);
  SkipSettled(answer, settled.ans);
  line += settled.lines;
  return settled.lines > 0;
}

}  // namespace checklib::detail

#undef CHECKLIB_LINES_COLD
#undef CHECKLIB_NOINLINE
#undef CHECKLIB_LINES_HOT
#undef CHECKLIB_TOKENS_HOT
