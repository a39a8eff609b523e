// Portable C++: no system calls. The x86 path uses compiler intrinsics only.
#include "checklib/integer_runs.h"

#include <cstring>

#include "checklib/token_scan.h"

#ifdef CHECKLIB_X86_VECTORS
#include <immintrin.h>
#endif

namespace checklib::detail {

#ifdef CHECKLIB_X86_VECTORS

// For each mask m of 8 bytes, the indices of the bytes it keeps, in order: the shuffle that
// packs them, for the low 8 of 16 bytes and for the high 8. An entry is read as 16 bytes, the
// next one's among them, so each table has 8 bytes after its last entry.
struct PackPatterns {
  alignas(64) unsigned char low[256 * 8 + 8];
  alignas(64) unsigned char high[256 * 8 + 8];
};

constexpr PackPatterns MakePackPatterns() {
  PackPatterns patterns{};
  for (int mask = 0; mask < 256; ++mask) {
    int kept = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if ((mask >> bit & 1) == 0) continue;
      patterns.low[8 * mask + kept] = static_cast<unsigned char>(bit);
      patterns.high[8 * mask + kept] = static_cast<unsigned char>(bit + 8);
      ++kept;
    }
  }
  return patterns;
}

CHECKLIB_INLINE constexpr PackPatterns kPackPatterns = MakePackPatterns();

// Blocks of a side's first stretch: a check whose pairs part early reads little more than the
// walk a pair at a time would.
CHECKLIB_INLINE constexpr std::size_t kFirstRunBlocks = 4;

CHECKLIB_INLINE __attribute__((target("avx2"))) __m128i PackPattern(const unsigned char* table,
                                                                    std::uint64_t mask) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(table + 8 * mask));
}

CHECKLIB_INLINE __attribute__((target("avx2"))) __m256i LoadRun(const unsigned char* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// The bytes of 16 that keep[0] and keep[1] mark (a bit a byte), packed to *at on: 8 bytes are
// written for each half, whatever it keeps. Returns where the next byte goes.
CHECKLIB_INLINE __attribute__((target("avx2,popcnt"))) unsigned char* PackSixteen(
    __m128i bytes, const unsigned char* keep, unsigned char* at) {
  const std::uint64_t low = keep[0];
  const std::uint64_t high = keep[1];
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at),
                   _mm_shuffle_epi8(bytes, PackPattern(kPackPatterns.low, low)));
  at += __builtin_popcountll(low);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at),
                   _mm_shuffle_epi8(bytes, PackPattern(kPackPatterns.high, high)));
  return at + __builtin_popcountll(high);
}

// The kept bytes of each half of a block, packed to *at on by AVX-512's compress (32 bytes are
// written for each half, whatever it keeps). Returns where the next byte goes. Not inlined
// where it is used, in the body at AVX2, but into its caller at the AVX-512 level.
inline __attribute__((target(CHECKLIB_AVX512_TARGET))) unsigned char* PackCompressed(
    __m256i low, __m256i high, std::uint64_t kept, unsigned char* at) {
  const auto lowKept = static_cast<std::uint32_t>(kept);
  const auto highKept = static_cast<std::uint32_t>(kept >> 32);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_maskz_compress_epi8(lowKept, low));
  at += __builtin_popcount(lowKept);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_maskz_compress_epi8(highKept, high));
  return at + __builtin_popcount(highKept);
}

// The kept bytes of a block, its blanks made the separator, packed to *at on (64 bytes are
// written whatever it keeps). Returns where the next byte goes. Inlined in every build, so that
// both routes' loops keep their state in registers.
template <bool kCompress>
inline __attribute__((target("avx2,popcnt"), always_inline)) unsigned char* PackBlock(
    __m256i low, __m256i high, __m256i separator, std::uint64_t& kept, unsigned char* at) {
  const __m256i lowOut = _mm256_max_epu8(low, separator);
  const __m256i highOut = _mm256_max_epu8(high, separator);
  if (kept == ~std::uint64_t{0}) {
    // A block with no leading zero and no second blank in a row, as answers mostly are,
    // is its own form.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), lowOut);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + 32), highOut);
    return at + 64;
  }
  if constexpr (kCompress) {
    return PackCompressed(lowOut, highOut, kept, at);
  } else {
    // The pack takes the kept bytes' masks a byte at a time from memory, one load each, where
    // from a register each would take a shift and a widening.
    __asm__("" : "+m"(kept));
    const auto* const keptBytes = reinterpret_cast<const unsigned char*>(&kept);
    at = PackSixteen(_mm256_castsi256_si128(lowOut), keptBytes, at);
    at = PackSixteen(_mm256_extracti128_si256(lowOut, 1), keptBytes + 2, at);
    at = PackSixteen(_mm256_castsi256_si128(highOut), keptBytes + 4, at);
    return PackSixteen(_mm256_extracti128_si256(highOut, 1), keptBytes + 6, at);
  }
}

// CanonicalIntegersAvx2 and CanonicalIntegersAvx512: where `kCompress`, the blocks that drop
// bytes are packed by AVX-512's compress, which its caller is compiled for.
template <bool kCompress>
inline __attribute__((target("avx2,bmi,popcnt"), always_inline)) CanonicalIntegers
CanonicalIntegersOf(const unsigned char* data, std::size_t blocks, unsigned char* canonical,
                    IntegerRunBlocks& runs) {
  const __m256i zero = _mm256_set1_epi8('0');
  const __m256i minus = _mm256_set1_epi8('-');
  // A digit's byte plus digitsFrom is one of the ten lowest signed bytes.
  const __m256i digitsFrom = _mm256_set1_epi8(static_cast<char>(0x80 - '0'));
  const __m256i digitsBelow = _mm256_set1_epi8(-128 + 10);
  // Every blank is below the separator, and no byte the form takes is. Opaque to the
  // compiler, which would otherwise make it anew for every block.
  __m256i separator = _mm256_set1_epi8(static_cast<char>(kIntegerRunSeparator));
  __asm__("" : "+x"(separator));
  // What the block before left: whether its last byte is a token's, whether its last byte is a
  // sign that starts a token, and whether a token's leading zeros run on past it.
  std::uint64_t tokenCarry = 0;
  std::uint64_t signCarry = 0;
  std::uint64_t zeroCarry = 0;
  unsigned char* at = canonical;
  CanonicalIntegers form;
  std::size_t b = 0;
  // Signs and other bytes are rare: blocks of digits and blanks only, up to a stretch's first
  // block that is not, take a shorter route, which makes neither the signs' nor the digits'
  // masks (none of them refuses a byte or ends in a sign); that block and the later ones take
  // the whole route below, so that the choice is made once a stretch where signs are frequent.
  for (; b < blocks; ++b) {
    const unsigned char* const block = data + 64 * b;
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
    const __m256i lowBlanks = BlankBytesAvx2(low);
    const __m256i highBlanks = BlankBytesAvx2(high);
    const __m256i digitsOrBlanks = _mm256_and_si256(
        _mm256_or_si256(lowBlanks,
                        _mm256_cmpgt_epi8(digitsBelow, _mm256_add_epi8(low, digitsFrom))),
        _mm256_or_si256(highBlanks,
                        _mm256_cmpgt_epi8(digitsBelow, _mm256_add_epi8(high, digitsFrom))));
    if (!_mm256_testc_si256(digitsOrBlanks, _mm256_set1_epi8(-1))) break;
    const std::uint64_t blanks = Bits64(lowBlanks, highBlanks);
    const std::uint64_t zeros = Bits64(_mm256_cmpeq_epi8(low, zero), _mm256_cmpeq_epi8(high, zero));
    const std::uint64_t tokens = ~blanks;
    const std::uint64_t afterToken = tokens << 1 | tokenCarry;
    tokenCarry = tokens >> 63;
    const std::uint64_t starts = tokens & ~afterToken;
    const std::uint64_t tokenEnds = blanks & afterToken;
    const std::uint64_t leading = zeros & ~(zeros + ((starts | zeroCarry) & zeros));
    zeroCarry = leading >> 63;
    runs.ends[b] = tokenEnds;
    runs.kept[b] = (tokens & ~leading) | tokenEnds;
    runs.formAt[b] = static_cast<std::uint16_t>(at - canonical);
    at = PackBlock<kCompress>(low, high, separator, runs.kept[b], at);
  }
  for (; b < blocks; ++b) {
    const unsigned char* const block = data + 64 * b;
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
    const std::uint64_t blanks = Bits64(BlankBytesAvx2(low), BlankBytesAvx2(high));
    const std::uint64_t zeros = Bits64(_mm256_cmpeq_epi8(low, zero), _mm256_cmpeq_epi8(high, zero));
    const std::uint64_t signs =
        Bits64(_mm256_cmpeq_epi8(low, minus), _mm256_cmpeq_epi8(high, minus));
    const std::uint64_t digits =
        Bits64(_mm256_cmpgt_epi8(digitsBelow, _mm256_add_epi8(low, digitsFrom)),
               _mm256_cmpgt_epi8(digitsBelow, _mm256_add_epi8(high, digitsFrom)));
    const std::uint64_t tokens = ~blanks;
    // Bytes whose byte before is a token's.
    const std::uint64_t afterToken = tokens << 1 | tokenCarry;
    tokenCarry = tokens >> 63;
    const std::uint64_t starts = tokens & ~afterToken;
    std::uint64_t tokenEnds = blanks & afterToken;
    // Adding a token's first digit, where it is a zero, carries through the zeros that follow
    // it and clears them: the leading zeros are the zeros the sum no longer has.
    // A run that the block before ended in goes on from this block's first byte as from a
    // first digit: the carry of an addition across both blocks.
    const std::uint64_t leading = zeros & ~(zeros + ((starts | zeroCarry) & zeros));
    zeroCarry = leading >> 63;
    const std::uint64_t signStarts = signs & starts;
    const std::uint64_t afterSign = signStarts << 1 | signCarry;
    signCarry = signStarts >> 63;
    const std::uint64_t refused =
        (tokens & ~digits & ~signs) | (signs & ~starts) | (afterSign & ~(digits & ~zeros));
    const std::uint64_t kept = (tokens & ~leading) | tokenEnds;
    // Only the tokens that end before the first byte refused.
    if (refused != 0) tokenEnds &= _blsmsk_u64(refused) >> 1;
    runs.ends[b] = tokenEnds;
    runs.kept[b] = kept;
    runs.formAt[b] = static_cast<std::uint16_t>(at - canonical);
    at = PackBlock<kCompress>(low, high, separator, runs.kept[b], at);
    if (refused != 0) {
      form.stopped = true;
      ++b;
      break;
    }
  }
  form.blocks = b;
  // The form through the last end: the kept bytes of its block up to it, and the blocks'
  // before.
  std::size_t last = b;
  while (last > 0) {
    const std::uint64_t tokenEnds = runs.ends[--last];
    if (tokenEnds == 0) continue;
    const std::uint64_t through = ~std::uint64_t{0} >> __builtin_clzll(tokenEnds);
    form.length = runs.formAt[last] +
                  static_cast<std::size_t>(__builtin_popcountll(runs.kept[last] & through));
    break;
  }
  for (std::size_t i = 0; i <= last && i < b; ++i) {
    form.tokens += static_cast<std::uint64_t>(__builtin_popcountll(runs.ends[i]));
  }
  return form;
}

CHECKLIB_INLINE __attribute__((target("avx2,bmi,popcnt"))) CanonicalIntegers CanonicalIntegersAvx2(
    const unsigned char* data, std::size_t blocks, unsigned char* canonical,
    IntegerRunBlocks& runs) {
  return CanonicalIntegersOf<false>(data, blocks, canonical, runs);
}

CHECKLIB_INLINE
__attribute__((target(CHECKLIB_AVX512_TARGET), flatten)) CanonicalIntegers CanonicalIntegersAvx512(
    const unsigned char* data, std::size_t blocks, unsigned char* canonical,
    IntegerRunBlocks& runs) {
  return CanonicalIntegersOf<true>(data, blocks, canonical, runs);
}

// The length of the common start of a[0, size) and b[0, size), and the separators in it. Both
// have 32 bytes of room after `size`.
struct CommonStart {
  std::size_t length = 0;
  std::uint64_t separators = 0;
};

CHECKLIB_INLINE __attribute__((target("avx2,bmi,popcnt"))) CommonStart CommonStartAvx2(
    const unsigned char* a, const unsigned char* b, std::size_t size) {
  const __m256i separator = _mm256_set1_epi8(static_cast<char>(kIntegerRunSeparator));
  CommonStart common;
  std::size_t i = 0;
  // 64 bytes a step while they are the same, their separators counted in bytes of a register:
  // a form of kIntegerRunBlocks blocks puts at most 128 into each.
  __m256i counts = _mm256_setzero_si256();
  for (; i + 64 <= size; i += 64) {
    const __m256i x = LoadRun(a + i);
    const __m256i y = LoadRun(a + i + 32);
    const __m256i same = _mm256_and_si256(_mm256_cmpeq_epi8(x, LoadRun(b + i)),
                                          _mm256_cmpeq_epi8(y, LoadRun(b + i + 32)));
    if (_mm256_movemask_epi8(same) != -1) break;
    counts = _mm256_sub_epi8(counts, _mm256_cmpeq_epi8(x, separator));
    counts = _mm256_sub_epi8(counts, _mm256_cmpeq_epi8(y, separator));
  }
  const __m256i sums = _mm256_sad_epu8(counts, _mm256_setzero_si256());
  common.separators =
      static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                 _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
  for (; i < size; i += 32) {
    const __m256i x = LoadRun(a + i);
    std::uint32_t differ =
        ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, LoadRun(b + i))));
    const auto separators =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, separator)));
    // Past `size` the bytes are not the forms'.
    if (size - i < 32) differ |= ~std::uint32_t{0} << (size - i);
    if (differ != 0) {
      const unsigned first = _tzcnt_u32(differ);
      common.length = i + first;
      common.separators += static_cast<std::uint64_t>(
          __builtin_popcount(separators & ((std::uint32_t{1} << first) - 1)));
      return common;
    }
    common.separators += static_cast<std::uint64_t>(__builtin_popcount(separators));
  }
  common.length = size;
  return common;
}

// Where the `token`-th token of a form ends (from 1), counted back from its last: a stretch
// mostly settles all or nearly all of its tokens.
CHECKLIB_INLINE __attribute__((target("bmi,popcnt"))) std::size_t RunTokenEnd(
    const IntegerRunBlocks& runs, const CanonicalIntegers& form, std::uint64_t token) {
  std::uint64_t after = form.tokens - token;
  for (std::size_t b = form.blocks - 1;; --b) {
    const auto inBlock = static_cast<std::uint64_t>(__builtin_popcountll(runs.ends[b]));
    if (after < inBlock) {
      std::uint64_t rest = runs.ends[b];
      for (std::uint64_t skip = inBlock - after - 1; skip > 0; --skip) rest = _blsr_u64(rest);
      return 64 * b + _tzcnt_u64(rest);
    }
    after -= inBlock;
  }
}

// The blocks of the side that went less far in the last stretch: as many as hold the tokens
// the other side's `blocks` held then, and one more.
CHECKLIB_INLINE std::size_t ShorterBlocks(std::size_t blocks, std::size_t shorter,
                                          std::size_t longer) {
  const std::size_t scaled = blocks * shorter / longer + 1;
  return scaled < blocks ? scaled : blocks;
}

CHECKLIB_INLINE SettledIntegers SettleIntegerRuns(std::string_view output, std::string_view answer,
                                                  VectorLevel level) {
  CanonicalIntegers (*const canonicalOf)(const unsigned char*, std::size_t, unsigned char*,
                                         IntegerRunBlocks&) =
      level >= VectorLevel::Avx512 ? CanonicalIntegersAvx512 : CanonicalIntegersAvx2;
  alignas(32) unsigned char outForm[64 * kIntegerRunBlocks + kIntegerRunSlack];
  alignas(32) unsigned char ansForm[64 * kIntegerRunBlocks + kIntegerRunSlack];
  IntegerRunBlocks outRuns;
  IntegerRunBlocks ansRuns;
  const auto* const out = reinterpret_cast<const unsigned char*>(output.data());
  const auto* const ans = reinterpret_cast<const unsigned char*>(answer.data());
  SettledIntegers settled;
  // The bytes each side went in the last stretch, whose ratio sizes the next: the same tokens
  // take more bytes on one side than on the other.
  std::size_t outWent = 1;
  std::size_t ansWent = 1;
  for (std::size_t blocks = kFirstRunBlocks;;
       blocks = blocks < kIntegerRunBlocks ? 2 * blocks : blocks) {
    std::size_t outBlocks = (output.size() - settled.outputEnd) / 64;
    std::size_t ansBlocks = (answer.size() - settled.answerEnd) / 64;
    if (outBlocks == 0 || ansBlocks == 0) break;
    const unsigned char* const o = out + settled.outputEnd;
    const unsigned char* const a = ans + settled.answerEnd;
    if (std::memcmp(o, a, 64) == 0) break;
    const std::size_t outWanted =
        outWent >= ansWent ? blocks : ShorterBlocks(blocks, outWent, ansWent);
    const std::size_t ansWanted =
        ansWent >= outWent ? blocks : ShorterBlocks(blocks, ansWent, outWent);
    if (outBlocks > outWanted) outBlocks = outWanted;
    if (ansBlocks > ansWanted) ansBlocks = ansWanted;
    const CanonicalIntegers outRun = canonicalOf(o, outBlocks, outForm, outRuns);
    const CanonicalIntegers ansRun = canonicalOf(a, ansBlocks, ansForm, ansRuns);
    const std::size_t both = outRun.length < ansRun.length ? outRun.length : ansRun.length;
    const CommonStart common = CommonStartAvx2(outForm, ansForm, both);
    if (common.separators == 0) break;
    settled.pairs += common.separators;
    outWent = RunTokenEnd(outRuns, outRun, common.separators);
    ansWent = RunTokenEnd(ansRuns, ansRun, common.separators);
    settled.outputEnd += outWent;
    settled.answerEnd += ansWent;
    // Only a stretch settled whole, up to the end of the shorter form, is followed by another.
    if (common.length < both || (outRun.stopped && outRun.length == both) ||
        (ansRun.stopped && ansRun.length == both)) {
      break;
    }
  }
  return settled;
}

#endif  // CHECKLIB_X86_VECTORS

}  // namespace checklib::detail
