// Portable C++: no system calls. The x86 paths use compiler intrinsics only.
#include "checklib/blank_scan.h"

#include "checklib/text.h"
#include "checklib/token_scan.h"
#include "checklib/vector_level.h"

#ifdef CHECKLIB_X86_VECTORS
#include <immintrin.h>
#endif

namespace checklib::detail {

#ifdef CHECKLIB_X86_VECTORS

// SSE2 is part of every x86-64 processor.
CHECKLIB_INLINE std::size_t FindNonBlankSse2(const unsigned char* data, std::size_t size) {
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i blank =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(v, tab)),
                     _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(blank));
    if (mask != 0xFFFF) return i + static_cast<std::size_t>(__builtin_ctz(~mask));
  }
  return i + FindNonBlankPlain(data + i, size - i);
}

CHECKLIB_INLINE __attribute__((target("avx2"))) __m256i BlankAt(const __m256i* block, int k) {
  return BlankBytesAvx2(_mm256_loadu_si256(block + k));
}

CHECKLIB_INLINE __attribute__((target("avx2"))) std::size_t FindNonBlankAvx2(
    const unsigned char* data, std::size_t size) {
  std::size_t i = 0;
  // 256 bytes a step: eight loads, two independent trees of ANDs, one branch; the exact place
  // is found only once a step fails. (512-bit vectors measured slower here: their byte
  // shuffles and compares share one port.)
  for (; i + 256 <= size; i += 256) {
    const __m256i* block = reinterpret_cast<const __m256i*>(data + i);
    const __m256i low = _mm256_and_si256(_mm256_and_si256(BlankAt(block, 0), BlankAt(block, 1)),
                                         _mm256_and_si256(BlankAt(block, 2), BlankAt(block, 3)));
    const __m256i high = _mm256_and_si256(_mm256_and_si256(BlankAt(block, 4), BlankAt(block, 5)),
                                          _mm256_and_si256(BlankAt(block, 6), BlankAt(block, 7)));
    if (static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(low, high))) != 0xFFFFFFFFu) {
      break;
    }
  }
  for (; i + 32 <= size; i += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
    const unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(BlankBytesAvx2(v)));
    if (mask != 0xFFFFFFFFu) return i + static_cast<std::size_t>(__builtin_ctz(~mask));
  }
  return i + FindNonBlankPlain(data + i, size - i);
}

#endif  // CHECKLIB_X86_VECTORS

CHECKLIB_INLINE std::size_t FindNonBlankPlain(const unsigned char* data, std::size_t size) {
  std::size_t i = 0;
  while (i < size && IsBlank(data[i])) ++i;
  return i;
}

CHECKLIB_INLINE std::size_t FindNonBlank(const unsigned char* data, std::size_t size) {
  // A short run is not worth a vector step, nor a small check the processor query.
  if (size < 64) return FindNonBlankPlain(data, size);
  switch (ActiveVectorLevel()) {
#ifdef CHECKLIB_X86_VECTORS
    case VectorLevel::Avx512:
    case VectorLevel::Avx2:
      return FindNonBlankAvx2(data, size);
    case VectorLevel::Sse2:
      return FindNonBlankSse2(data, size);
#endif
    default:
      return FindNonBlankPlain(data, size);
  }
}

}  // namespace checklib::detail
