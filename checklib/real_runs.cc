// Portable C++: no system calls. The x86 path uses compiler intrinsics only.
#include "checklib/real_runs.h"

#include <cstring>

#include "checklib/decimal_scan.h"
#include "checklib/text.h"
#include "checklib/token_scan.h"

#ifdef CHECKLIB_X86_VECTORS
#include <immintrin.h>
#endif

namespace checklib::detail {

#ifdef CHECKLIB_X86_VECTORS

// How the reading takes the tokens of one shape: the 16 bytes from a token's start as their
// values less '0', each digit's made 9 (every other byte's is above 9), so that two tokens of the
// same pattern have their digits, signs, point and exponent letter in the same places, and the same
// blank after them (what follows that blank is of the pattern too: the next token's first bytes are
// mostly of a few shapes, and are not masked off at the cost of a table a token). A shape is worked
// out from the first token that has it, and kept.
struct alignas(64) RealShape {
  unsigned char pattern[16];
  // Of the 16 digit values, those of the mantissa moved to the end, zeros before them; where
  // there is an exponent, the mantissa takes the last 12 and the exponent's digits end the first
  // 4.
  unsigned char shuffle[16];
  // For the groups of four digits g0 to g3 of the shuffled digits, then g0 and 1: the first two
  // lanes make the mantissa's more and less significant 8 digits, the third the entry of
  // kRunPowers for the token (twice the exponent with its sign, and the shape's part), which is
  // not a number for a shape not taken.
  std::int16_t weights[8];
};

// A pattern's byte for a digit, and whether a pattern's byte is a blank's.
inline constexpr unsigned char kPatternDigit = 9;

CHECKLIB_INLINE bool PatternBlank(unsigned char byte) {
  return IsBlank(static_cast<unsigned char>(byte + '0'));
}

// The shapes kept, by a hash of their patterns. An entry that was never filled in is all zeros,
// a pattern no token has (every byte of one is 9 or more), and its entry of kRunPowers, 0, is
// not a number.
inline constexpr std::size_t kRealShapes = 1024;
CHECKLIB_INLINE RealShape RealShapesKept[kRealShapes] = {};

// 10^(s - 22) at kRunPowersBefore + 2s + 1 and its negation after it for s from 0 to 44: the
// values of kSignedPowers, at an entry that an exponent of up to 3 digits doubled and signed and
// its shape's part make without a branch. Every other entry, 0 among them, is not a number,
// which no comparison takes: a token not taken needs no test of its own.
inline constexpr int kRunPowersBefore = 2000;

struct RunPowers {
  double entries[kRunPowersBefore + 91 + kRunPowersBefore];
};

constexpr RunPowers MakeRunPowers() {
  RunPowers powers{};
  for (double& entry : powers.entries) entry = __builtin_nan("");
  for (int s = 0; s <= 44; ++s) {
    powers.entries[kRunPowersBefore + 2 * s + 1] = kSignedPowers[s];
    powers.entries[kRunPowersBefore + 2 * s + 2] = kSignedPowers[s + 45];
  }
  return powers;
}

CHECKLIB_INLINE constexpr RunPowers kRunPowers = MakeRunPowers();

// The slot of a shape, from a sum of its pattern's bytes each weighed by its place (PatternSums),
// and the shape kept there: the sum's bits from 6 up are the slot's offset.
static_assert(sizeof(RealShape) == 64);

CHECKLIB_INLINE std::size_t ShapeSlot(std::uint32_t sum) {
  return sum / sizeof(RealShape) % kRealShapes;
}

// A sum's bits that are its slot's byte offset.
inline constexpr std::uint32_t kShapeOffsetBits = (kRealShapes - 1) * sizeof(RealShape);

inline __attribute__((always_inline)) const RealShape& ShapeAtOffset(std::uint32_t offset) {
  return *reinterpret_cast<const RealShape*>(
      reinterpret_cast<const unsigned char*>(RealShapesKept) + offset);
}

inline __attribute__((always_inline)) const RealShape& ShapeAt(std::uint32_t sum) {
  return ShapeAtOffset(sum & kShapeOffsetBits);
}

// The shape of a token of at most 16 bytes from its pattern: the forms ScanShortDecimal reads
// that ReadSixteenDigitsSse2 takes too, with at most 16 digits, or 12 and an exponent of 1 to 3
// digits.
CHECKLIB_INLINE RealShape ShapeOf(const unsigned char* pattern) {
  constexpr auto kPlus = static_cast<unsigned char>('+' - '0');
  constexpr auto kMinus = static_cast<unsigned char>('-' - '0');
  RealShape shape{};
  std::memcpy(shape.pattern, pattern, sizeof shape.pattern);
  std::memset(shape.shuffle, 0x80, sizeof shape.shuffle);
  std::size_t length = 0;
  while (length < 16 && !PatternBlank(pattern[length])) ++length;
  unsigned char mantissa[16];
  unsigned char exponent[3];
  std::size_t digits = 0;
  std::size_t exponentDigits = 0;
  std::size_t i = 0;
  bool negative = false;
  if (length > 0 && (pattern[0] == kPlus || pattern[0] == kMinus)) {
    negative = pattern[i++] == kMinus;
  }
  for (; i < length && pattern[i] == kPatternDigit; ++i) {
    mantissa[digits++] = static_cast<unsigned char>(i);
  }
  int fraction = 0;
  if (i < length && pattern[i] == static_cast<unsigned char>('.' - '0')) {
    for (++i; i < length && pattern[i] == kPatternDigit; ++i) {
      mantissa[digits++] = static_cast<unsigned char>(i);
      ++fraction;
    }
  }
  bool hasExponent = false;
  bool negativeExponent = false;
  if (i < length && (pattern[i] == static_cast<unsigned char>('e' - '0') ||
                     pattern[i] == static_cast<unsigned char>('E' - '0'))) {
    hasExponent = true;
    ++i;
    if (i < length && (pattern[i] == kPlus || pattern[i] == kMinus)) {
      negativeExponent = pattern[i++] == kMinus;
    }
    for (; i < length && pattern[i] == kPatternDigit && exponentDigits < 3; ++i) {
      exponent[exponentDigits++] = static_cast<unsigned char>(i);
    }
  }
  // Not taken: its entry stays 0.
  if (i != length || digits == 0 || digits > (hasExponent ? 12 : 16) ||
      (hasExponent && exponentDigits == 0)) {
    return shape;
  }
  for (std::size_t d = 0; d < digits; ++d) shape.shuffle[16 - digits + d] = mantissa[d];
  for (std::size_t d = 0; d < exponentDigits; ++d) {
    shape.shuffle[4 - exponentDigits + d] = exponent[d];
  }
  // With an exponent the first group is the exponent's, and the mantissa's high half is g1.
  shape.weights[0] = hasExponent ? 0 : 10000;
  shape.weights[1] = 1;
  shape.weights[2] = 10000;
  shape.weights[3] = 1;
  shape.weights[4] = !hasExponent ? 0 : negativeExponent ? -2 : 2;
  shape.weights[5] =
      static_cast<std::int16_t>(kRunPowersBefore + 2 * (22 - fraction) + (negative ? 1 : 0) + 1);
  return shape;
}

CHECKLIB_INLINE __attribute__((target("avx2"))) __m256i LoadTwo(const void* low, const void* high) {
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(static_cast<const __m128i*>(low))),
      _mm_loadu_si128(static_cast<const __m128i*>(high)), 1);
}

// The two tokens' values less '0' (their digits' values), as loaded.
CHECKLIB_INLINE __attribute__((target("avx2"))) __m256i TwoTokenValues(
    const unsigned char* first, const unsigned char* second) {
  return _mm256_sub_epi8(LoadTwo(first, second), _mm256_set1_epi8('0'));
}

CHECKLIB_INLINE __attribute__((target("avx2"))) __m256i PatternOf(__m256i values) {
  return _mm256_max_epu8(values, _mm256_set1_epi8(kPatternDigit));
}

// Two tokens' values read by their shapes: per 128-bit lane, the mantissa's two halves, the
// entry of kRunPowers and a lane of no use.
inline __attribute__((target("avx2"), always_inline)) __m256i ReadByShapes(
    __m256i values, const RealShape& first, const RealShape& second) {
  const __m256i shuffled = _mm256_shuffle_epi8(values, LoadTwo(first.shuffle, second.shuffle));
  const __m256i pairs = _mm256_maddubs_epi16(shuffled, _mm256_set1_epi16(1 << 8 | 10));
  const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(1 << 16 | 100));
  // g0 to g3, then g0, 1, g2 and g3 (weighed by nothing).
  const __m256i packed =
      _mm256_packus_epi32(groups, _mm256_blend_epi32(groups, _mm256_set1_epi32(1), 0x22));
  return _mm256_madd_epi16(packed, LoadTwo(first.weights, second.weights));
}

// The values of four tokens from their mantissas' halves, more significant and less, and their
// entries of kRunPowers, in order.
inline __attribute__((target("avx2"), always_inline)) __m256d ValuesOf(__m128i highs, __m128i lows,
                                                                       __m128i entries,
                                                                       __m256d halfScale) {
  const double* const row = kRunPowers.entries;
  const __m256d powers =
      _mm256_setr_pd(row[static_cast<std::uint32_t>(_mm_extract_epi32(entries, 0))],
                     row[static_cast<std::uint32_t>(_mm_extract_epi32(entries, 1))],
                     row[static_cast<std::uint32_t>(_mm_extract_epi32(entries, 2))],
                     row[static_cast<std::uint32_t>(_mm_extract_epi32(entries, 3))]);
  __m256d high = _mm256_mul_pd(_mm256_cvtepi32_pd(highs), halfScale);
  // Kept apart from the addition, as in the pair reading (see WithinLanes).
  __asm__("" : "+x"(high));
  const __m256d mantissas = _mm256_add_pd(high, _mm256_cvtepi32_pd(lows));
  return _mm256_mul_pd(mantissas, powers);
}

// The values of four tokens from two pairs ReadByShapes read.
inline __attribute__((target("avx2"), always_inline)) __m256d GroupValues(__m256i first,
                                                                          __m256i second,
                                                                          __m256i order,
                                                                          __m256d halfScale) {
  // Lanes of each: the halves and entry of one token, then of the other. Gathered into the
  // halves of four tokens and their entries, in order.
  const __m256i halves = _mm256_permutevar8x32_epi32(_mm256_unpacklo_epi32(first, second), order);
  const __m128i entries = _mm256_castsi256_si128(
      _mm256_permutevar8x32_epi32(_mm256_unpackhi_epi32(first, second), order));
  return ValuesOf(_mm256_castsi256_si128(halves), _mm256_extracti128_si256(halves, 1), entries,
                  halfScale);
}

// The weights of a pattern's pairs of bytes (the first of each pair once, the second 101 times)
// in PatternSums, for every 128-bit lane of a 512-bit register. Odd weights times 64 (sizeof
// RealShape): the sum's bits from 6 up are a slot's offset in the table, and two patterns that
// differ in one byte differ there.
inline constexpr std::int16_t kPairWeight = 101 << 8 | 1;
struct alignas(64) PatternWeights {
  std::int16_t lanes[32];
};

constexpr PatternWeights MakePatternWeights() {
  constexpr std::int16_t kLane[8] = {0x1F1 << 6, 0x0B3 << 6, 0x165 << 6, 0x0E7 << 6,
                                     0x1A9 << 6, 0x06B << 6, 0x13D << 6, 0x0F1 << 6};
  PatternWeights weights{};
  for (int i = 0; i < 32; ++i) weights.lanes[i] = kLane[i % 8];
  return weights;
}

CHECKLIB_INLINE constexpr PatternWeights kPatternWeights = MakePatternWeights();

// Each pattern's bytes weighed by their places and summed: a lane's sum in each of its 32-bit
// lanes.
inline __attribute__((target("avx2"), always_inline)) __m256i PatternSums(__m256i pattern) {
  const __m256i weighed =
      _mm256_madd_epi16(_mm256_maddubs_epi16(pattern, _mm256_set1_epi16(kPairWeight)),
                        _mm256_load_si256(reinterpret_cast<const __m256i*>(kPatternWeights.lanes)));
  const __m256i halves = _mm256_add_epi32(weighed, _mm256_shuffle_epi32(weighed, 0x4E));
  return _mm256_add_epi32(halves, _mm256_shuffle_epi32(halves, 0xB1));
}

CHECKLIB_INLINE __attribute__((target("avx2"))) std::size_t RealShapeSlotAvx2(
    const unsigned char* token) {
  const __m256i sums = PatternSums(PatternOf(TwoTokenValues(token, token)));
  return ShapeSlot(static_cast<std::uint32_t>(_mm256_extract_epi32(sums, 0)));
}

CHECKLIB_INLINE __attribute__((target("avx2"))) bool RealShapeKeptAvx2(const unsigned char* token) {
  alignas(32) unsigned char pattern[32];
  _mm256_store_si256(reinterpret_cast<__m256i*>(pattern), PatternOf(TwoTokenValues(token, token)));
  return std::memcmp(RealShapesKept[RealShapeSlotAvx2(token)].pattern, pattern, 16) == 0;
}

// A token whose shape is not kept yet: its pattern, and the slot it goes to.
struct ShapeMiss {
  alignas(16) unsigned char pattern[16];
  std::size_t slot = 0;
};

// Two tokens of at most 16 bytes read: per 128-bit lane, the mantissa's two halves, the entry of
// kRunPowers and a lane of no use. False where either token's shape is not kept yet, the first
// such one then in *miss.
inline __attribute__((target("avx2,bmi,popcnt"), always_inline)) bool ReadTwoReals(
    const unsigned char* first, const unsigned char* second, __m256i* read, ShapeMiss* miss) {
  const __m256i values = TwoTokenValues(first, second);
  const __m256i pattern = PatternOf(values);
  const __m256i sums = PatternSums(pattern);
  const RealShape& shape0 = ShapeAt(static_cast<std::uint32_t>(_mm256_extract_epi32(sums, 0)));
  const RealShape& shape1 = ShapeAt(static_cast<std::uint32_t>(_mm256_extract_epi32(sums, 4)));
  const __m256i differ = _mm256_xor_si256(pattern, LoadTwo(shape0.pattern, shape1.pattern));
  if (!_mm256_testz_si256(differ, differ)) {
    // The first token whose shape differs is to be worked out; the second, if it differs too,
    // on the next try.
    const bool secondDiffers =
        _mm_testz_si128(_mm256_castsi256_si128(differ), _mm256_castsi256_si128(differ));
    _mm_store_si128(
        reinterpret_cast<__m128i*>(miss->pattern),
        secondDiffers ? _mm256_extracti128_si256(pattern, 1) : _mm256_castsi256_si128(pattern));
    miss->slot = static_cast<std::size_t>((secondDiffers ? &shape1 : &shape0) - RealShapesKept);
    return false;
  }
  *read = ReadByShapes(values, shape0, shape1);
  return true;
}

// The positions of the bits of `bits` from the lowest, plus `base`, to positions[count] on:
// 8 written for every 8 or fewer, so that the usual block takes no branch that depends on how
// many it has. Returns the new count.
inline __attribute__((target("bmi,popcnt"), always_inline)) std::size_t Flatten(
    std::uint64_t bits, std::uint32_t base, std::uint32_t* positions, std::size_t count) {
  const auto total = static_cast<std::size_t>(__builtin_popcountll(bits));
  std::uint32_t* at = positions + count;
  for (;;) {
    for (int k = 0; k < 8; ++k) {
      at[k] = base + static_cast<std::uint32_t>(LowestBitAvx2(bits));
      bits = _blsr_u64(bits);
    }
    if (bits == 0) break;
    at += 8;
  }
  return count + total;
}

// Whether the token at data[start] is longer than 16 bytes: no blank among its first 17.
CHECKLIB_INLINE bool LongToken(const unsigned char* data, std::uint32_t start) {
  for (std::uint32_t i = start; i < start + 17; ++i) {
    if (IsBlank(data[i])) return false;
  }
  return true;
}

// ClearlyWithin's test on four pairs, a pair a lane, with the same operations in the same order:
// bit i set where pair i is clearly within.
inline __attribute__((target("avx2"), always_inline)) unsigned WithinLanes(__m256d received,
                                                                           __m256d expected,
                                                                           __m256d tolerance) {
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  const __m256d difference = _mm256_and_pd(_mm256_sub_pd(received, expected), magnitude);
  const __m256d expectedSize = _mm256_and_pd(expected, magnitude);
  const __m256d scaled = _mm256_mul_pd(tolerance, expectedSize);
  const __m256d larger = _mm256_max_pd(_mm256_and_pd(received, magnitude), expectedSize);
  __m256d slack = _mm256_mul_pd(larger, _mm256_set1_pd(0x1p-47));
  // Rounded on its own, as ClearlyWithin's is: where the code is compiled for AVX-512, which
  // brings the fused multiply-add, the compiler would otherwise fuse it with the addition.
  __asm__("" : "+x"(slack));
  const __m256d margin = _mm256_add_pd(difference, slack);
  const __m256d bound =
      _mm256_mul_pd(_mm256_max_pd(scaled, tolerance), _mm256_set1_pd(1 - 0x1p-45));
  return static_cast<unsigned>(_mm256_movemask_pd(_mm256_cmp_pd(margin, bound, _CMP_LT_OQ)));
}

// No slot: what ended the groups was a token not taken.
inline constexpr std::size_t kNoSlot = ~std::size_t{0};

// The values of the group of four from `i` kept in run.values, or where `kCompared` tested as
// the expected ones of pairs whose received ones are received[i, i + 4). False where the four
// are taken (and within); otherwise true, the first that is not (or `count`, where that is
// before it) in *stop, and *miss's slot kNoSlot.
template <bool kCompared>
inline __attribute__((target("avx2,bmi"), always_inline)) bool GroupStops(
    __m256d values, RealRun& run, std::size_t i, std::size_t count, const double* received,
    __m256d tolerance, ShapeMiss* miss, std::size_t* stop) {
  unsigned refused = 0;
  if constexpr (kCompared) {
    // A token not taken is not a number, which is never within.
    refused = ~WithinLanes(_mm256_loadu_pd(received + i), values, tolerance) & 0xF;
  } else {
    _mm256_store_pd(run.values + i, values);
    refused =
        static_cast<unsigned>(_mm256_movemask_pd(_mm256_cmp_pd(values, values, _CMP_UNORD_Q)));
  }
  if (refused == 0) return false;
  const std::size_t at = i + _tzcnt_u32(refused);
  miss->slot = kNoSlot;
  *stop = at < count ? at : count;
  return true;
}

// The tokens of run.starts[from, count) read, four at a time from `from`, a multiple of 4, into
// run.values: to `count`, to the first token not taken (*miss's slot then kNoSlot), or to the
// group that holds a shape not kept yet (that shape then in *miss). Returns where it stopped.
// Where `kCompared`, the values are not kept but tested as the expected ones of pairs whose
// received ones are received[from, count), and it stops at the first pair not clearly within
// instead. It calls nothing, so that its constants stay in registers.
template <bool kCompared>
__attribute__((target("avx2,bmi,popcnt"))) std::size_t ReadRealGroupsAvx2(
    const unsigned char* data, RealRun& run, std::size_t from, std::size_t count, ShapeMiss* miss,
    const double* received, double tolerance) {
  const __m256d t = _mm256_set1_pd(tolerance);
  // Made once, and opaque to the compiler, which would otherwise make them anew for each group.
  __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  __m256d halfScale = _mm256_set1_pd(1e8);
  __asm__("" : "+x"(order), "+x"(halfScale));
  for (std::size_t i = from; i < count; i += 4) {
    __m256i first = _mm256_setzero_si256();
    __m256i second = _mm256_setzero_si256();
    if (!ReadTwoReals(data + run.starts[i], data + run.starts[i + 1], &first, miss)) return i;
    // The first pair made before the second is begun, which would otherwise keep the first's
    // shapes in memory.
    __asm__("" : "+x"(first));
    if (!ReadTwoReals(data + run.starts[i + 2], data + run.starts[i + 3], &second, miss)) {
      return i;
    }
    std::size_t stop = count;
    if (GroupStops<kCompared>(GroupValues(first, second, order, halfScale), run, i, count, received,
                              t, miss, &stop)) {
      return stop;
    }
  }
  return count;
}

// At the AVX-512 level, a group's four tokens in one register, a token a 128-bit lane, by the
// same steps as ReadTwoReals, ReadByShapes and GroupValues on two: the same values.
inline __attribute__((target(CHECKLIB_AVX512_TARGET), always_inline)) __m512i LoadFour(
    const void* first, const void* second, const void* third, const void* fourth) {
  __m512i four = _mm512_zextsi128_si512(_mm_loadu_si128(static_cast<const __m128i*>(first)));
  four = _mm512_inserti32x4(four, _mm_loadu_si128(static_cast<const __m128i*>(second)), 1);
  four = _mm512_inserti32x4(four, _mm_loadu_si128(static_cast<const __m128i*>(third)), 2);
  return _mm512_inserti32x4(four, _mm_loadu_si128(static_cast<const __m128i*>(fourth)), 3);
}

// The 32-bit lanes of a register in an order: a permutation of its two operands, both the same,
// where the one of a single operand is written with one the compiler warns of as undefined (so
// are a shuffle's and an extraction's, whose masked forms are used below).
inline __attribute__((target(CHECKLIB_AVX512_TARGET), always_inline)) __m512i Permuted(
    __m512i lanes, __m512i order) {
  return _mm512_permutex2var_epi32(lanes, order, lanes);
}

// ReadRealGroupsAvx2 at the AVX-512 level.
template <bool kCompared>
__attribute__((target(CHECKLIB_AVX512_TARGET))) std::size_t ReadRealGroupsAvx512(
    const unsigned char* data, RealRun& run, std::size_t from, std::size_t count, ShapeMiss* miss,
    const double* received, double tolerance) {
  constexpr __mmask16 kAll = 0xFFFF;
  const __m256d t = _mm256_set1_pd(tolerance);
  // Made once, and opaque to the compiler, which would otherwise make them anew for each group.
  // The order gathers the four tokens' more significant halves, less significant ones and
  // entries of kRunPowers, in the tokens' order.
  __m512i order = _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  __m512i weights = _mm512_load_si512(kPatternWeights.lanes);
  __m256d halfScale = _mm256_set1_pd(1e8);
  __asm__("" : "+v"(order), "+v"(weights), "+x"(halfScale));
  alignas(64) std::uint32_t offsets[16];
  for (std::size_t i = from; i < count; i += 4) {
    const __m512i values =
        _mm512_sub_epi8(LoadFour(data + run.starts[i], data + run.starts[i + 1],
                                 data + run.starts[i + 2], data + run.starts[i + 3]),
                        _mm512_set1_epi8('0'));
    const __m512i pattern = _mm512_max_epu8(values, _mm512_set1_epi8(kPatternDigit));
    const __m512i weighed =
        _mm512_madd_epi16(_mm512_maddubs_epi16(pattern, _mm512_set1_epi16(kPairWeight)), weights);
    const __m512i halves =
        _mm512_add_epi32(weighed, _mm512_maskz_shuffle_epi32(kAll, weighed, _MM_PERM_BADC));
    const __m512i sums =
        _mm512_add_epi32(halves, _mm512_maskz_shuffle_epi32(kAll, halves, _MM_PERM_CDAB));
    _mm512_store_si512(
        offsets, _mm512_and_si512(sums, _mm512_set1_epi32(static_cast<int>(kShapeOffsetBits))));
    const RealShape& shape0 = ShapeAtOffset(offsets[0]);
    const RealShape& shape1 = ShapeAtOffset(offsets[4]);
    const RealShape& shape2 = ShapeAtOffset(offsets[8]);
    const RealShape& shape3 = ShapeAtOffset(offsets[12]);
    const std::uint64_t differ = _mm512_cmpneq_epi8_mask(
        pattern, LoadFour(shape0.pattern, shape1.pattern, shape2.pattern, shape3.pattern));
    if (differ != 0) {
      // The first token whose shape differs is to be worked out; the others on the next tries.
      const std::size_t lane = _tzcnt_u64(differ) / 16;
      alignas(64) unsigned char patterns[64];
      _mm512_store_si512(patterns, pattern);
      std::memcpy(miss->pattern, patterns + 16 * lane, sizeof miss->pattern);
      miss->slot = offsets[4 * lane] / sizeof(RealShape);
      return i;
    }
    const __m512i shuffled = _mm512_shuffle_epi8(
        values, LoadFour(shape0.shuffle, shape1.shuffle, shape2.shuffle, shape3.shuffle));
    const __m512i pairs = _mm512_maddubs_epi16(shuffled, _mm512_set1_epi16(1 << 8 | 10));
    const __m512i groups = _mm512_madd_epi16(pairs, _mm512_set1_epi32(1 << 16 | 100));
    const __m512i packed =
        _mm512_packus_epi32(groups, _mm512_mask_blend_epi32(0x2222, groups, _mm512_set1_epi32(1)));
    const __m512i read = Permuted(
        _mm512_madd_epi16(packed,
                          LoadFour(shape0.weights, shape1.weights, shape2.weights, shape3.weights)),
        order);
    __m128i highs;
    std::memcpy(&highs, &read, sizeof highs);
    const __m128i lows = _mm512_maskz_extracti32x4_epi32(0xF, read, 1);
    const __m128i entries = _mm512_maskz_extracti32x4_epi32(0xF, read, 2);
    std::size_t stop = count;
    if (GroupStops<kCompared>(ValuesOf(highs, lows, entries, halfScale), run, i, count, received, t,
                              miss, &stop)) {
      return stop;
    }
  }
  return count;
}

// The group of four from `i` read with its shapes worked out for it alone and not kept: for
// tokens of different shapes that share a slot. Returns the first of them not taken, or i + 4.
CHECKLIB_INLINE __attribute__((target("avx2,bmi,popcnt"))) std::size_t ReadGroupApart(
    const unsigned char* data, RealRun& run, std::size_t i) {
  __m256i reads[2];
  for (std::size_t pair = 0; pair < 2; ++pair) {
    const __m256i values =
        TwoTokenValues(data + run.starts[i + 2 * pair], data + run.starts[i + 2 * pair + 1]);
    alignas(32) unsigned char patterns[32];
    _mm256_store_si256(reinterpret_cast<__m256i*>(patterns), PatternOf(values));
    reads[pair] = ReadByShapes(values, ShapeOf(patterns), ShapeOf(patterns + 16));
  }
  const __m256d values = GroupValues(reads[0], reads[1], _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7),
                                     _mm256_set1_pd(1e8));
  _mm256_store_pd(run.values + i, values);
  const auto refused =
      static_cast<unsigned>(_mm256_movemask_pd(_mm256_cmp_pd(values, values, _CMP_UNORD_Q)));
  return refused == 0 ? i + 4 : i + _tzcnt_u32(refused);
}

// The byte indexes of a block, which AVX-512's compress packs into the positions of its bits.
struct ByteIndexes {
  alignas(64) unsigned char at[64];
};

constexpr ByteIndexes MakeByteIndexes() {
  ByteIndexes indexes{};
  for (int i = 0; i < 64; ++i) indexes.at[i] = static_cast<unsigned char>(i);
  return indexes;
}

CHECKLIB_INLINE constexpr ByteIndexes kByteIndexes = MakeByteIndexes();

// Flatten by AVX-512's compress: 16 positions written for every 16 or fewer. Not inlined where
// it is used, in the listing at AVX2, but into its caller at the AVX-512 level.
inline __attribute__((target(CHECKLIB_AVX512_TARGET))) std::size_t FlattenCompressed(
    std::uint64_t bits, std::uint32_t base, std::uint32_t* positions, std::size_t count) {
  const __m512i indexes = _mm512_maskz_compress_epi8(bits, _mm512_load_si512(kByteIndexes.at));
  const __m512i from = _mm512_set1_epi32(static_cast<int>(base));
  const auto total = static_cast<std::size_t>(__builtin_popcountll(bits));
  std::uint32_t* const at = positions + count;
  // The masked forms of the widening and the extraction, and the first 16 bytes by a copy, where
  // the plain intrinsics read an undefined register the compiler warns of.
  constexpr __mmask16 kAll = 0xFFFF;
  __m128i first;
  std::memcpy(&first, &indexes, sizeof first);
  _mm512_storeu_si512(at, _mm512_add_epi32(_mm512_maskz_cvtepu8_epi32(kAll, first), from));
  // More than 16 tokens in 64 bytes: all of 3 bytes or fewer.
  if (total > 16) {
    _mm512_storeu_si512(
        at + 16, _mm512_add_epi32(_mm512_maskz_cvtepu8_epi32(
                                      kAll, _mm512_maskz_extracti32x4_epi32(0xF, indexes, 1)),
                                  from));
    _mm512_storeu_si512(
        at + 32, _mm512_add_epi32(_mm512_maskz_cvtepu8_epi32(
                                      kAll, _mm512_maskz_extracti32x4_epi32(0xF, indexes, 2)),
                                  from));
    _mm512_storeu_si512(
        at + 48, _mm512_add_epi32(_mm512_maskz_cvtepu8_epi32(
                                      kAll, _mm512_maskz_extracti32x4_epi32(0xF, indexes, 3)),
                                  from));
  }
  return count + total;
}

// The starts of the tokens of data's first `blocks` blocks, from a token's start or a blank,
// to positions[0] on, up to the block that passes `tokens` of them. Returns their count; the
// positions are written up to 64 past it. Where `kCompress`, flattened by AVX-512's compress,
// which its caller is compiled for.
template <bool kCompress>
inline __attribute__((target("avx2,bmi,popcnt"), always_inline)) std::size_t ListStartsOf(
    const unsigned char* data, std::size_t blocks, std::size_t tokens, std::uint32_t* positions) {
  std::size_t starts = 0;
  std::uint64_t carry = 0;
  for (std::size_t b = 0; b < blocks && starts <= tokens; ++b) {
    const unsigned char* const block = data + 64 * b;
    const std::uint64_t blanks =
        Bits64(BlankBytesAvx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(block))),
               BlankBytesAvx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32))));
    const std::uint64_t inTokens = ~blanks;
    const std::uint64_t afterToken = inTokens << 1 | carry;
    carry = inTokens >> 63;
    const std::uint64_t bits = inTokens & ~afterToken;
    const auto base = static_cast<std::uint32_t>(64 * b);
    if constexpr (kCompress) {
      starts = FlattenCompressed(bits, base, positions, starts);
    } else {
      starts = Flatten(bits, base, positions, starts);
    }
  }
  return starts;
}

// At AVX2 the listing is inlined into its caller, ReadStretchAvx2; at the AVX-512 level it is
// a call of its own, once a stretch.
CHECKLIB_INLINE
__attribute__((target(CHECKLIB_AVX512_TARGET), flatten)) std::size_t ListStartsAvx512(
    const unsigned char* data, std::size_t blocks, std::size_t tokens, std::uint32_t* positions) {
  return ListStartsOf<true>(data, blocks, tokens, positions);
}

// ReadRealRun, or where `kCompared` the count of pairs clearly within whose expected values
// are the stretch's tokens and whose received ones are received[0, tokens).
template <bool kCompared>
__attribute__((target("avx2,bmi,popcnt"))) std::size_t ReadStretchAvx2(
    const unsigned char* data, std::size_t size, std::size_t tokens, RealRun& run,
    const double* received, double tolerance, VectorLevel level) {
  run.refused = false;
  if (size < 64 + 17) return 0;
  const std::size_t blocks = size / 64 < kRealRunBlocks ? size / 64 : kRealRunBlocks;
  const std::size_t starts = level >= VectorLevel::Avx512
                                 ? ListStartsAvx512(data, blocks, tokens, run.starts)
                                 : ListStartsOf<false>(data, blocks, tokens, run.starts);
  if (starts == 0) return 0;
  std::size_t count = starts < tokens ? starts : tokens;
  // Only tokens whose 17 bytes from the start are inside `size`.
  while (count > 0 && run.starts[count - 1] + 17 > size) --count;
  // Up to the first token of more than 16 bytes: one is 18 bytes or more before the next, and
  // the last one listed, whose next is not known, is taken to be.
  run.starts[starts] = run.starts[starts - 1] + 18;
  const __m256i nearest = _mm256_set1_epi32(17);
  for (std::size_t i = 0; i < count; i += 8) {
    const __m256i gaps =
        _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(run.starts + i + 1)),
                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(run.starts + i)));
    auto far = static_cast<unsigned>(
        _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(gaps, nearest))));
    // The lanes past `count` (positions never listed among them) tell nothing.
    if (count - i < 8) far &= (1u << (count - i)) - 1;
    for (; far != 0; far &= far - 1) {
      const std::size_t at = i + _tzcnt_u32(far);
      if (LongToken(data, run.starts[at])) {
        count = at;
        break;
      }
    }
  }
  if (count == 0) return 0;
  // The last group of four is filled up with the last token, read again.
  for (std::size_t i = count; i < count + 4; ++i) run.starts[i] = run.starts[count - 1];
  // Shapes not kept yet are worked out as the groups meet them, and the group read again: a
  // group of four needs four at most, and more means two of its tokens of different shapes
  // share a slot, which are never both kept: that group is read apart.
  std::size_t from = 0;
  for (int tries = 0;;) {
    ShapeMiss miss;
    const std::size_t to =
        level >= VectorLevel::Avx512
            ? ReadRealGroupsAvx512<kCompared>(data, run, from, count, &miss, received, tolerance)
            : ReadRealGroupsAvx2<kCompared>(data, run, from, count, &miss, received, tolerance);
    run.refused = to < count && miss.slot == kNoSlot;
    if (to == count || run.refused) return to;
    tries = to == from ? tries + 1 : 0;
    if (tries == 5) {
      from = ReadGroupApart(data, run, to);
      if constexpr (kCompared) {
        const unsigned within =
            WithinLanes(_mm256_loadu_pd(received + to), _mm256_load_pd(run.values + to),
                        _mm256_set1_pd(tolerance));
        if (within != 0xF) from = to + _tzcnt_u32(~within);
      }
      if (from < to + 4) {
        run.refused = from < count;
        return from < count ? from : count;
      }
      if (from >= count) return count;
      tries = 0;
      continue;
    }
    RealShapesKept[miss.slot] = ShapeOf(miss.pattern);
    from = to;
  }
}

CHECKLIB_INLINE std::size_t ReadRealRun(const unsigned char* data, std::size_t size,
                                        std::size_t tokens, RealRun& run, VectorLevel level) {
  return ReadStretchAvx2<false>(data, size, tokens, run, nullptr, 0, level);
}

CHECKLIB_INLINE std::size_t RealRunTokenEnd(const unsigned char* data, const RealRun& run,
                                            std::size_t token) {
  std::size_t end = run.starts[token];
  while (!IsBlank(data[end])) ++end;
  return end;
}

CHECKLIB_INLINE __attribute__((target("avx2,bmi"))) std::size_t CountClearlyWithinAvx2(
    const double* received, const double* expected, std::size_t count, double tolerance) {
  const __m256d t = _mm256_set1_pd(tolerance);
  for (std::size_t i = 0; i < count; i += 4) {
    auto within = WithinLanes(_mm256_loadu_pd(received + i), _mm256_loadu_pd(expected + i), t);
    // The lanes past `count` decide nothing.
    if (count - i < 4) within |= 0xFu << (count - i) & 0xF;
    if (within != 0xF) {
      const std::size_t first = i + _tzcnt_u32(~within);
      return first < count ? first : count;
    }
  }
  return count;
}

// Tokens of a side's first stretch: a check whose pairs part early reads little more than the
// walk a pair at a time would.
CHECKLIB_INLINE constexpr std::size_t kFirstRunTokens = 16;

CHECKLIB_INLINE SettledReals SettleRealRuns(std::string_view output, std::string_view answer,
                                            double tolerance, VectorLevel level) {
  SettledReals settled;
  if (!(tolerance >= 0 && tolerance < 0x1p64)) return settled;
  RealRun outRun;
  RealRun ansRun;
  const auto* const out = reinterpret_cast<const unsigned char*>(output.data());
  const auto* const ans = reinterpret_cast<const unsigned char*>(answer.data());
  for (std::size_t tokens = kFirstRunTokens;;
       tokens = tokens < kRealRunTokens ? 2 * tokens : tokens) {
    const unsigned char* const o = out + settled.outputEnd;
    const unsigned char* const a = ans + settled.answerEnd;
    const std::size_t outSize = output.size() - settled.outputEnd;
    const std::size_t ansSize = answer.size() - settled.answerEnd;
    if (outSize < 64 + 16 || ansSize < 64 + 16 || std::memcmp(o, a, 64) == 0) break;
    // The answer read as far as the output was: its side of the stretch is no longer.
    const std::size_t outRead = ReadRealRun(o, outSize, tokens, outRun, level);
    if (outRead == 0) break;
    const std::size_t within =
        ReadStretchAvx2<true>(a, ansSize, outRead, ansRun, outRun.values, tolerance, level);
    if (within == 0) break;
    settled.pairs += within;
    settled.outputEnd += RealRunTokenEnd(o, outRun, within - 1);
    settled.answerEnd += RealRunTokenEnd(a, ansRun, within - 1);
    // A stretch is followed by another unless a pair was not within or a token not read; one
    // that ended at a window's end is followed by none, as the next reads nothing.
    if (outRun.refused || ansRun.refused) break;
  }
  return settled;
}

#endif  // CHECKLIB_X86_VECTORS

CHECKLIB_INLINE void ForgetRealShapes() {
#ifdef CHECKLIB_X86_VECTORS
  for (RealShape& shape : RealShapesKept) shape = RealShape{};
#endif
}

}  // namespace checklib::detail
