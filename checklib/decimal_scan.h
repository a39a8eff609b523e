// Decimal numbers read where they lie, eight digits a step, and turned into the nearest double
// where a short exact computation settles it: the common case of a checker of reals, whose
// tokens would otherwise be parsed a byte at a time. Internal to numbers.cc and
// compare_window.cc; its functions are inline so that the comparison of a pair of tokens
// compiles into one loop. Portable C++: no system calls.
#ifndef CHECKLIB_DECIMAL_SCAN_H_
#define CHECKLIB_DECIMAL_SCAN_H_

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "checklib/config.h"
#include "checklib/vector_level.h"

#ifdef CHECKLIB_X86_VECTORS
#include <emmintrin.h>
#endif

namespace checklib::detail {

// The 8 bytes from p on as one word, the first byte lowest, whatever the byte order.
inline std::uint64_t LoadEightBytes(const unsigned char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = __builtin_bswap64(word);
#endif
  return word;
}

inline constexpr std::uint64_t kEachByte = 0x0101010101010101;

// Each byte of `word` that is not an ASCII digit has its high bit set, at least the first such
// byte: below it no byte carries or borrows into it, so it is judged alone.
inline std::uint64_t NonDigitBytes(std::uint64_t word) {
  return ((word - 0x30 * kEachByte) | (word + 0x46 * kEachByte)) & (0x80 * kEachByte);
}

// The index of the lowest bit set in `bits`, which is not zero.
inline int LowestBit(std::uint64_t bits) {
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

// The index of the lowest byte whose high bit `flags` sets; flags is not zero.
inline int FirstFlaggedByte(std::uint64_t flags) { return LowestBit(flags) / 8; }

// The value of eight digits held one a byte, the first (most significant) lowest: pairs, then
// fours, then all eight by multiplications that never carry from one group into the next.
inline std::uint32_t EightDigitsValue(std::uint64_t digits) {
  digits = digits * 10 + (digits >> 8);
  digits = ((digits & 0x000000FF000000FF) * (100 + (std::uint64_t{1000000} << 32)) +
            ((digits >> 16) & 0x000000FF000000FF) * (1 + (std::uint64_t{10000} << 32))) >>
           32;
  return static_cast<std::uint32_t>(digits);
}

// The digits from p on, up to 8 and no further than `end`: how many, and their value. Where
// `kWordAfterEnd`, the 8 bytes from any position up to `end` may be read and the byte at `end`
// is no digit (a token in a reader's window, a blank after it); otherwise no byte at or past
// `end` is read.
struct DigitRun {
  int count;
  std::uint32_t value;
};

template <bool kWordAfterEnd>
inline DigitRun LeadingDigits(const unsigned char* p, const unsigned char* end) {
  std::uint64_t word = 0;
  if (kWordAfterEnd || end - p >= 8) {
    word = LoadEightBytes(p);
  } else {
    // The bytes of the token, then zeros, which are no digits.
    for (int i = 0; p + i < end; ++i) word |= std::uint64_t{p[i]} << (8 * i);
  }
  const std::uint64_t flags = NonDigitBytes(word);
  const int count = flags == 0 ? 8 : FirstFlaggedByte(flags);
  if (count == 0) return {0, 0};
  // The digits moved to the top, zeros (leading zero digits) below them; what the subtraction
  // borrowed above them is shifted out.
  return {count, EightDigitsValue((word - 0x30 * kEachByte) << (64 - 8 * count))};
}

// A decimal as its token gives it: ±mantissa × 10^scale, of at most 19 digits.
struct ShortDecimal {
  std::uint64_t mantissa = 0;
  int scale = 0;
  bool negative = false;
};

// Appends the run of digits at p to `mantissa`, 8 at a time; stops early past 19 digits, where
// the mantissa may have wrapped.
template <bool kWordAfterEnd>
inline const unsigned char* TakeDigits(const unsigned char* p, const unsigned char* end,
                                       std::uint64_t& mantissa, int& digits) {
  static constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,     10000,
                                                   100000, 1000000, 10000000, 100000000};
  DigitRun run{8, 0};
  while (run.count == 8 && digits <= 19) {
    run = LeadingDigits<kWordAfterEnd>(p, end);
    mantissa = mantissa * kPowersOfTen[run.count] + run.value;
    digits += run.count;
    p += run.count;
  }
  return p;
}

// Reads [p, end) as a decimal real of the form RealParser takes: true with its parts for one of
// at most 19 digits (leading zeros counted) and an explicit exponent of at most 6 digits; false
// for anything else, which the long path settles (more digits, a malformed token).
// `kWordAfterEnd` as for LeadingDigits.
template <bool kWordAfterEnd>
inline bool ScanShortDecimal(const unsigned char* p, const unsigned char* end,
                             ShortDecimal* decimal) {
  if (p != end && (*p == '-' || *p == '+')) decimal->negative = *p++ == '-';
  std::uint64_t mantissa = 0;
  int digits = 0;
  p = TakeDigits<kWordAfterEnd>(p, end, mantissa, digits);
  int scale = 0;
  if (p != end && *p == '.') {
    const unsigned char* const fraction = p + 1;
    p = TakeDigits<kWordAfterEnd>(fraction, end, mantissa, digits);
    scale = -static_cast<int>(p - fraction);
  }
  if (digits == 0 || digits > 19) return false;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negativeExponent = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    const unsigned char* const first = p;
    int exponent = 0;
    for (; p != end && *p >= '0' && *p <= '9' && p - first < 6; ++p) {
      exponent = exponent * 10 + (*p - '0');
    }
    if (p == first) return false;
    scale += negativeExponent ? -exponent : exponent;
  }
  if (p != end) return false;
  decimal->mantissa = mantissa;
  decimal->scale = scale;
  return true;
}

#ifdef CHECKLIB_X86_VECTORS
// Loaded from `count` on, the last `count` of 16 bytes; within one cache line, as every load
// from it is.
alignas(32) inline constexpr unsigned char kLastOfSixteenBytes[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// What the reading of a token of 16 bytes or fewer gives before its digits are joined into a
// number: their 16 values, zeros first, the token's power of ten and sign, and whether it is for
// the fast path at all.
struct SixteenDigits {
  __m128i values;
  int scale;
  bool negative;
  bool taken;
};

// A token of 1 to 16 bytes at p, where the 16 bytes from p on and the 17 before it may be read,
// read as ScanShortDecimal reads it, with SSE2 (part of every x86-64 processor) and no loop
// over its digits: the bytes that are no digits and the points, one mask of 16 bits each, give
// the point and the exponent's letter by a count of trailing zeros; the 16 bytes that end the
// digits hold those after the point in place, and the 16 one byte before them those before the
// point, so that two masks join all of them into 16 digit values, zeros first. Not taken for
// what ScanShortDecimal must read: an exponent of more than 4 digits, anything malformed; and
// where `kPowerInRange`, a power of ten beyond 22 either way, which only an exponent gives.
// Whatever it finds, it reads no other bytes, and it leaves the verdict to the caller's one
// branch: the usual token is taken.
template <bool kPowerInRange>
inline SixteenDigits ReadSixteenDigitsSse2(const unsigned char* p, int size) {
  // The bits of the first `size` of 16 bytes, for size from 0 to 16.
  static constexpr std::uint32_t kTokenBits[17] = {0x0,   0x1,    0x3,    0x7,    0xF,   0x1F,
                                                   0x3F,  0x7F,   0xFF,   0x1FF,  0x3FF, 0x7FF,
                                                   0xFFF, 0x1FFF, 0x3FFF, 0x7FFF, 0xFFFF};
  const auto load = [](const unsigned char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  };
  const __m128i zeroDigits = _mm_set1_epi8('0');
  const __m128i bytes = load(p);
  const __m128i values = _mm_sub_epi8(bytes, zeroDigits);
  const __m128i digitBytes = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
  const std::uint32_t points =
      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'))));
  // '+' and '-' are the two bytes 0 and 2 above '+': one test, no branch.
  const std::uint32_t sign = ((p[0] - '+') & 0xFD) == 0 ? 1 : 0;
  // The bytes after the sign that are no digits, those past the token with them, and the bits
  // past the 16, which end every search.
  const std::uint32_t others =
      ~((static_cast<std::uint32_t>(_mm_movemask_epi8(digitBytes)) & kTokenBits[size]) | sign);
  const int whole = LowestBit(others);
  // A token is followed by a blank, or is 16 bytes long: no point past it is seen here.
  const std::uint32_t point = points >> whole & 1;
  // Where the digits after the point end, or those before it where there is none: the point's
  // bit, the lowest, cleared where there is one.
  const int fraction = LowestBit(others & (others - point));
  const int after = fraction - whole - static_cast<int>(point);
  const int digits = fraction - static_cast<int>(sign + point);
  SixteenDigits read;
  read.taken = digits != 0;
  read.scale = -after;
  if (fraction != size) {
    // The byte after the letter, or the token's first where the letter ends a token of 16
    // bytes, which is then not taken: no byte past the 16 is read.
    const unsigned char next = p[(fraction + 1) & 15];
    const bool negativeExponent = next == '-';
    const int first = fraction + 1 + (negativeExponent || next == '+' ? 1 : 0);
    // Its 1 to 4 digits end the token: they are the last bytes of the 4 that end it (x86 is
    // little-endian), those before masked off as leading zeros: tens and units of each pair,
    // then of both, with no loop over them. The bytes before p may be read.
    const int length = size - first;
    std::uint32_t word = 0;
    std::memcpy(&word, p + size - 4, sizeof word);
    const std::uint32_t exponentDigits =
        (word ^ 0x30303030u) &
        static_cast<std::uint32_t>(~std::uint64_t{0} << (8 * ((4 - length) & 7)));
    const std::uint32_t pairs = exponentDigits * 10 + (exponentDigits >> 8);
    const int exponent = static_cast<int>((pairs & 0xFF) * 100 + (pairs >> 16 & 0xFF));
    read.scale += negativeExponent ? -exponent : exponent;
    // The letter, then 1 to 4 bytes to the token's end, none of them other than a digit.
    // Without an exponent the power is 0 to -15.
    read.taken = read.taken && (p[fraction] | 0x20) == 'e' &&
                 static_cast<unsigned>(length - 1) < 4 &&
                 (others & kTokenBits[size]) >> first == 0 &&
                 (!kPowerInRange || static_cast<unsigned>(read.scale + 22) <= 44);
  }
  const unsigned char* const stop = p + fraction;
  const __m128i afterPoint = load(kLastOfSixteenBytes + after);
  const __m128i joined = _mm_or_si128(_mm_and_si128(load(stop - 16), afterPoint),
                                      _mm_andnot_si128(afterPoint, load(stop - 16 - point)));
  read.values = _mm_and_si128(_mm_sub_epi8(joined, zeroDigits), load(kLastOfSixteenBytes + digits));
  read.negative = p[0] == '-';
  return read;
}

// The 16 digit values of a token as four numbers of four digits each, in 32-bit lanes, the
// more significant first. A 16-bit lane holds two digits as x + 256y, x the more significant:
// times 10 × 256 + 1 it is 256 (10x + y) + x modulo 2^16, below 2^16 as 10x + y is at most 99,
// so one multiplication and one shift make the pair's value; a multiply-add then makes four
// digits of two pairs.
inline __m128i FourDigitGroupsSse2(__m128i digitValues) {
  __m128i multiplier = _mm_set1_epi16(10 * 256 + 1);
  // Seen as a constant, the multiplication would be compiled as four shifts and additions.
  __asm__("" : "+x"(multiplier));
  const __m128i twos = _mm_srli_epi16(_mm_mullo_epi16(digitValues, multiplier), 8);
  return _mm_madd_epi16(twos, _mm_set1_epi32(1 << 16 | 100));
}

// Two tokens' groups of four digits, those of `first` in the low half, as their numbers of
// eight digits: the first token's more and less significant half, then the second's.
inline __m128i EightDigitHalvesSse2(__m128i first, __m128i second) {
  return _mm_madd_epi16(_mm_packs_epi32(first, second), _mm_set1_epi32(1 << 16 | 10000));
}

// ReadSixteenDigitsSse2, its digits joined into the mantissa.
inline bool ScanSixteenBytesSse2(const unsigned char* p, int size, ShortDecimal* decimal) {
  const SixteenDigits read = ReadSixteenDigitsSse2<false>(p, size);
  if (!read.taken) return false;
  const __m128i fours = FourDigitGroupsSse2(read.values);
  const auto both =
      static_cast<std::uint64_t>(_mm_cvtsi128_si64(EightDigitHalvesSse2(fours, fours)));
  decimal->mantissa = (both & 0xFFFFFFFF) * 100000000 + (both >> 32);
  decimal->scale = read.scale;
  decimal->negative = read.negative;
  return true;
}
#endif

// The nearest double to a short decimal where one correctly rounded multiplication or division
// of exact doubles gives it: a mantissa of at most 2^53 and a power of ten within 22 either
// way, both then exact. False for anything else.
// The powers of ten a double holds exactly.
inline constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool ShortDecimalToDouble(const ShortDecimal& decimal, double* value) {
#if FLT_EVAL_METHOD != 0
  // Arithmetic held in a wider format rounds twice; only the long path is exact there.
  (void)decimal;
  (void)value;
  return false;
#else
  if (decimal.mantissa == 0) {
    *value = decimal.negative ? -0.0 : 0.0;
    return true;
  }
  const int scale = decimal.scale;
  if (decimal.mantissa > (std::uint64_t{1} << 53) || scale < -22 || scale > 22) return false;
  const double exact = static_cast<double>(decimal.mantissa);
  const double magnitude = scale < 0 ? exact / kExactPowers[-scale] : exact * kExactPowers[scale];
  *value = decimal.negative ? -magnitude : magnitude;
  return true;
#endif
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 WideProduct;

// The number of bits of `value`, which is not zero.
inline int SignificantBits(std::uint64_t value) { return 64 - __builtin_clzll(value); }

// The double nearest to (top + a fraction) × 2^power, ties to even, for `top` with its highest
// bit set and `sticky` telling whether the fraction is more than zero; the result must be in
// the normal range.
inline double RoundToDouble(std::uint64_t top, bool sticky, int power) {
  std::uint64_t mantissa = top >> 11;
  const bool half = (top >> 10 & 1) != 0;
  sticky = sticky || (top & 0x3FF) != 0;
  if (half && (sticky || (mantissa & 1) != 0)) ++mantissa;
  power += 11;
  if (mantissa == std::uint64_t{1} << 53) {
    mantissa >>= 1;
    ++power;
  }
  // mantissa × 2^power with mantissa in [2^52, 2^53): the exponent field of 2^(power + 52).
  const std::uint64_t bits = static_cast<std::uint64_t>(power + 52 + 1023) << 52 |
                             (mantissa & ((std::uint64_t{1} << 52) - 1));
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
#endif

// The nearest double to a short decimal above 2^53 with a power of ten within 22 either way,
// from exact integer arithmetic: 10^scale is 5^scale × 2^scale with 5^22 below 2^52, so the
// mantissa times the power of five, or its quotient by it to 128 bits with the remainder, is
// exact, and rounding that once to 53 bits is the correct rounding. False for anything else,
// or where the compiler has no 128-bit integers.
inline bool WideDecimalToDouble(const ShortDecimal& decimal, double* value) {
#if defined(__SIZEOF_INT128__) && FLT_EVAL_METHOD == 0
  static constexpr std::uint64_t kPowersOfFive[] = {1,
                                                    5,
                                                    25,
                                                    125,
                                                    625,
                                                    3125,
                                                    15625,
                                                    78125,
                                                    390625,
                                                    1953125,
                                                    9765625,
                                                    48828125,
                                                    244140625,
                                                    1220703125,
                                                    6103515625,
                                                    30517578125,
                                                    152587890625,
                                                    762939453125,
                                                    3814697265625,
                                                    19073486328125,
                                                    95367431640625,
                                                    476837158203125,
                                                    2384185791015625};
  const std::uint64_t mantissa = decimal.mantissa;
  const int scale = decimal.scale;
  if (mantissa == 0 || scale < -22 || scale > 22) return false;
  double magnitude = 0;
  if (scale >= 0) {
    // Below 2^116: the product is exact.
    const WideProduct product = WideProduct{mantissa} * kPowersOfFive[scale];
    const std::uint64_t high = static_cast<std::uint64_t>(product >> 64);
    const std::uint64_t low = static_cast<std::uint64_t>(product);
    if (high == 0) {
      const int shift = 64 - SignificantBits(low);
      magnitude = RoundToDouble(low << shift, false, scale - shift);
    } else {
      const int bits = SignificantBits(high);
      const std::uint64_t top = high << (64 - bits) | low >> bits;
      const bool sticky = (low & ((std::uint64_t{1} << bits) - 1)) != 0;
      magnitude = RoundToDouble(top, sticky, scale + bits);
    }
  } else {
    // The mantissa moved up to its highest bit, times 2^64, over 5^-scale: a quotient of 76 to
    // 126 bits, of which the highest 64 are kept and whether anything follows them.
    const std::uint64_t divisor = kPowersOfFive[-scale];
    const int shift = 64 - SignificantBits(mantissa);
    const std::uint64_t numerator = mantissa << shift;
    const std::uint64_t high = numerator / divisor;
    const WideProduct rest = WideProduct{numerator % divisor} << 64;
    const std::uint64_t low = static_cast<std::uint64_t>(rest / divisor);
    const bool remainder = rest % divisor != 0;
    const int bits = SignificantBits(high);
    const std::uint64_t top = high << (64 - bits) | low >> bits;
    const bool sticky = remainder || (low & ((std::uint64_t{1} << bits) - 1)) != 0;
    magnitude = RoundToDouble(top, sticky, bits - 64 - shift + scale);
  }
  *value = decimal.negative ? -magnitude : magnitude;
  return true;
#else
  (void)decimal;
  (void)value;
  return false;
#endif
}

// The same for a decimal neither of the two above takes, by the standard library's exact
// conversion of a short text of its digits and power (numbers.cc): no byte of the token read
// again. False where the library has none, or where the value is beyond the range of a double
// or rounds to zero, which the long path then settles.
bool ShortDecimalByText(const ShortDecimal& decimal, double* value);

// The token read and converted by arithmetic alone: the nearest double to the decimal token
// [p, end), or false where ParseReal must decide. `kWordAfterEnd` as for LeadingDigits.
template <bool kWordAfterEnd>
inline bool ScanRealFast(const unsigned char* p, const unsigned char* end, double* value) {
  ShortDecimal decimal;
  return ScanShortDecimal<kWordAfterEnd>(p, end, &decimal) &&
         (ShortDecimalToDouble(decimal, value) || WideDecimalToDouble(decimal, value));
}

// The nearest double to a short decimal by one of the two paths above; false for what they
// leave to the long path.
inline bool ShortDecimalValue(const ShortDecimal& decimal, double* value) {
  return ShortDecimalToDouble(decimal, value) || WideDecimalToDouble(decimal, value);
}

// From 10^-22 to 10^22, then the same negated: one bound to check and one load, whatever the
// power's sign and the decimal's.
inline constexpr double kSignedPowers[] = {
    1e-22,  1e-21,  1e-20,  1e-19,  1e-18,  1e-17,  1e-16,  1e-15,  1e-14,  1e-13,  1e-12,  1e-11,
    1e-10,  1e-9,   1e-8,   1e-7,   1e-6,   1e-5,   1e-4,   1e-3,   1e-2,   1e-1,   1e0,    1e1,
    1e2,    1e3,    1e4,    1e5,    1e6,    1e7,    1e8,    1e9,    1e10,   1e11,   1e12,   1e13,
    1e14,   1e15,   1e16,   1e17,   1e18,   1e19,   1e20,   1e21,   1e22,   -1e-22, -1e-21, -1e-20,
    -1e-19, -1e-18, -1e-17, -1e-16, -1e-15, -1e-14, -1e-13, -1e-12, -1e-11, -1e-10, -1e-9,  -1e-8,
    -1e-7,  -1e-6,  -1e-5,  -1e-4,  -1e-3,  -1e-2,  -1e-1,  -1e0,   -1e1,   -1e2,   -1e3,   -1e4,
    -1e5,   -1e6,   -1e7,   -1e8,   -1e9,   -1e10,  -1e11,  -1e12,  -1e13,  -1e14,  -1e15,  -1e16,
    -1e17,  -1e18,  -1e19,  -1e20,  -1e21,  -1e22};

// The entry of kSignedPowers for a power within 22 either way and a sign.
inline unsigned SignedPowerIndex(int scale, bool negative) {
  return static_cast<unsigned>(scale + 22) + (negative ? 45 : 0);
}

// A short decimal within 2^-50 of its value relative to it, by one multiplication and no
// division: the mantissa rounded to a double and the power of ten, or its nearest double for
// a negative power, are each within 2^-53 relatively, and so is the product's rounding. False
// for a power beyond 22 either way, or where arithmetic is held in a wider format.
inline bool ApproximateDecimal(const ShortDecimal& decimal, double* value) {
  if (FLT_EVAL_METHOD != 0 || static_cast<unsigned>(decimal.scale + 22) > 44) return false;
  // A negated power rounds as its magnitude does: the same as the product negated.
  *value = static_cast<double>(decimal.mantissa) *
           kSignedPowers[SignedPowerIndex(decimal.scale, decimal.negative)];
  return true;
}

#ifdef CHECKLIB_X86_VECTORS
// Two tokens read as ScanSixteenBytesSse2 reads each, and the values ApproximateDecimal gives
// them, bit for bit; false where either would be false. Their digits are joined side by side in
// the same registers, and each mantissa is made from its two halves of eight digits as
// doubles: the more significant half times 10^8 is exact (the half times 5^8 is below 2^53, then
// times 2^8), so the sum, fused or not, is the mantissa rounded once, as its conversion rounds
// it.
inline bool ApproximatePairSse2(const unsigned char* first, int firstSize,
                                const unsigned char* second, int secondSize, double* firstValue,
                                double* secondValue) {
  const SixteenDigits a = ReadSixteenDigitsSse2<true>(first, firstSize);
  const __m128i aGroups = FourDigitGroupsSse2(a.values);
  const SixteenDigits b = ReadSixteenDigitsSse2<true>(second, secondSize);
  if (FLT_EVAL_METHOD != 0 || !(a.taken & b.taken)) return false;
  const __m128i halves = EightDigitHalvesSse2(aGroups, FourDigitGroupsSse2(b.values));
  // The more significant halves of both in the low 64 bits, the others above them.
  const __m128i ordered = _mm_shuffle_epi32(halves, _MM_SHUFFLE(3, 1, 2, 0));
  const __m128d mantissas = _mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(ordered), _mm_set1_pd(1e8)),
                                       _mm_cvtepi32_pd(_mm_unpackhi_epi64(ordered, ordered)));
  const __m128d values =
      _mm_mul_pd(mantissas, _mm_set_pd(kSignedPowers[SignedPowerIndex(b.scale, b.negative)],
                                       kSignedPowers[SignedPowerIndex(a.scale, a.negative)]));
  *firstValue = _mm_cvtsd_f64(values);
  *secondValue = _mm_cvtsd_f64(_mm_unpackhi_pd(values, values));
  return true;
}
#endif

// True only where RealsWithin(received, expected, tolerance) of the two short
// decimals' nearest doubles is true, told from ApproximateDecimal's values without a division;
// false where it is false or too close to tell, for the exact values to settle.
//
// Why: let r, e be the nearest doubles, r', e' the approximations, X = max(|r'|, |e'|) and u =
// 2^-53. |r - r'| and |e - e'| are at most 2^-50 X (each within 2^-50 of the decimal's value,
// the nearest double within u). The difference d = fl(|r - e|) is then within 2^-49 X plus
// two roundings (u each of at most 2.01 X) of d' = fl(|r' - e'|): within 2^-48 X. Every
// value is 0 or at least 10^-22 (a mantissa of 1 or more, a power of -22 or more) and at most
// 2^64 × 10^22, and the tolerance t is in [0, 2^64): nothing overflows and X × 2^-50 is no
// subnormal, so scaling by 2^-50 is exact. fl(t|e|) is within t|e'| (2^-50 + 2.01u) of
// fl(t|e'|), the larger of it and t moves no more, and the bound b = fl(that + X × 2^-50)
// within 2^-48 b' + 2^-99 X of b', the same of the approximations. So where d' + E < b' with
// E = 2^-47 (X + b'), d < b and the exact verdict is within. With M' = max(fl(t|e'|), t), b' >=
// (M' + 2^-50 X)(1 - u), so that d' + 2^-47 X <= (1 - 2^-46) M' is enough for it. That is what
// is tested, with the difference and the bound made apart, so that neither waits on the other:
// where fl(d' + 2^-47 X) < fl((1 - 2^-45) M'), d' + 2^-47 X < (1 - 2^-45)(1 + u) / (1 - u) M' <=
// (1 - 2^-46) M'; and only then is it taken.
inline bool ClearlyWithin(double received, double expected, double tolerance) {
  if (!(tolerance >= 0 && tolerance < 0x1p64)) return false;
  const double difference = std::fabs(received - expected);
  const double scaled = tolerance * std::fabs(expected);
  const double larger =
      std::fabs(received) > std::fabs(expected) ? std::fabs(received) : std::fabs(expected);
  return difference + larger * 0x1p-47 < (scaled > tolerance ? scaled : tolerance) * (1 - 0x1p-45);
}

}  // namespace checklib::detail

#endif  // CHECKLIB_DECIMAL_SCAN_H_
