// Portable C++: no system calls. The x86 path uses compiler intrinsics only.
#include "checklib/bulk_scan.h"

#include "checklib/text.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <emmintrin.h>
#define CHECKLIB_BULK_SSE2 1
#endif

namespace checklib {
namespace {

#ifdef CHECKLIB_BULK_SSE2

__m128i Load(const unsigned char* data) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
}

unsigned Mask(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }

unsigned BlankBits(__m128i v) {
  return Mask(_mm_or_si128(
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))),
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                   _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')))));
}

#endif  // CHECKLIB_BULK_SSE2

}  // namespace

std::size_t FindDifferencePlain(const unsigned char* a, const unsigned char* b, std::size_t size) {
  std::size_t i = 0;
  while (i < size && a[i] == b[i]) ++i;
  return i;
}

std::uint64_t CountTokenStartsPlain(const unsigned char* data, std::size_t size, bool& inToken) {
  std::uint64_t count = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const bool token = !IsBlank(data[i]);
    count += token && !inToken;
    inToken = token;
  }
  return count;
}

std::uint64_t CountLineEndsPlain(const unsigned char* data, std::size_t size, bool& afterCr) {
  std::uint64_t count = 0;
  for (std::size_t i = 0; i < size; ++i) {
    count += data[i] == '\r' || (data[i] == '\n' && !afterCr);
    afterCr = data[i] == '\r';
  }
  return count;
}

std::size_t FindNonDigitPlain(const unsigned char* data, std::size_t size) {
  std::size_t i = 0;
  while (i < size && ((data[i] >= '0' && data[i] <= '9') || IsBlank(data[i]))) ++i;
  return i;
}

#ifdef CHECKLIB_BULK_SSE2

std::size_t FindDifference(const unsigned char* a, const unsigned char* b, std::size_t size) {
  std::size_t i = 0;
  for (; i + 64 <= size; i += 64) {
    const __m128i same =
        _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(Load(a + i), Load(b + i)),
                                    _mm_cmpeq_epi8(Load(a + i + 16), Load(b + i + 16))),
                      _mm_and_si128(_mm_cmpeq_epi8(Load(a + i + 32), Load(b + i + 32)),
                                    _mm_cmpeq_epi8(Load(a + i + 48), Load(b + i + 48))));
    if (Mask(same) != 0xFFFF) break;
  }
  for (; i + 16 <= size; i += 16) {
    const unsigned same = Mask(_mm_cmpeq_epi8(Load(a + i), Load(b + i)));
    if (same != 0xFFFF) return i + static_cast<std::size_t>(__builtin_ctz(~same));
  }
  return i + FindDifferencePlain(a + i, b + i, size - i);
}

std::uint64_t CountTokenStarts(const unsigned char* data, std::size_t size, bool& inToken) {
  std::uint64_t count = 0;
  unsigned carry = inToken ? 1 : 0;
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16) {
    const unsigned token = ~BlankBits(Load(data + i)) & 0xFFFF;
    count += static_cast<unsigned>(__builtin_popcount(token & ~((token << 1) | carry)));
    carry = token >> 15;
  }
  inToken = carry != 0;
  return count + CountTokenStartsPlain(data + i, size - i, inToken);
}

std::uint64_t CountLineEnds(const unsigned char* data, std::size_t size, bool& afterCr) {
  std::uint64_t count = 0;
  unsigned carry = afterCr ? 1 : 0;
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16) {
    const __m128i v = Load(data + i);
    const unsigned cr = Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
    const unsigned lf = Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
    count += static_cast<unsigned>(__builtin_popcount(cr | (lf & ~((cr << 1) | carry))));
    carry = cr >> 15;
  }
  afterCr = carry != 0;
  return count + CountLineEndsPlain(data + i, size - i, afterCr);
}

std::size_t FindNonDigit(const unsigned char* data, std::size_t size) {
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16) {
    const __m128i v = Load(data + i);
    // Digits are '0' + 0..9: subtracting '0' and comparing unsigned with 9 via saturation.
    const __m128i offset = _mm_subs_epu8(_mm_sub_epi8(v, _mm_set1_epi8('0')), _mm_set1_epi8(9));
    const unsigned digit = Mask(_mm_cmpeq_epi8(offset, _mm_setzero_si128()));
    const unsigned good = digit | BlankBits(v);
    if (good != 0xFFFF) return i + static_cast<std::size_t>(__builtin_ctz(~good));
  }
  return i + FindNonDigitPlain(data + i, size - i);
}

#else

std::size_t FindDifference(const unsigned char* a, const unsigned char* b, std::size_t size) {
  return FindDifferencePlain(a, b, size);
}

std::uint64_t CountTokenStarts(const unsigned char* data, std::size_t size, bool& inToken) {
  return CountTokenStartsPlain(data, size, inToken);
}

std::uint64_t CountLineEnds(const unsigned char* data, std::size_t size, bool& afterCr) {
  return CountLineEndsPlain(data, size, afterCr);
}

std::size_t FindNonDigit(const unsigned char* data, std::size_t size) {
  return FindNonDigitPlain(data, size);
}

#endif  // CHECKLIB_BULK_SSE2

}  // namespace checklib
