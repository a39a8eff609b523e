// Portable C++: no system calls. The x86 paths use compiler intrinsics only.
#include "checklib/token_scan.h"

#include "checklib/text.h"
#include "checklib/vector_level.h"

#ifdef CHECKLIB_X86_VECTORS
#include <immintrin.h>
#endif

namespace checklib::detail {

#ifdef CHECKLIB_X86_VECTORS

// SSE2 is part of every x86-64 processor. The line ends only where `lineEnds` asks for them.
template <bool lineEnds>
CHECKLIB_INLINE ByteClasses ClassifyBlockSse2(const unsigned char* data) {
  // The members start at zero, which the code below relies on: each step only ORs bits in, and
  // lineEnds stays zero when the template argument is false.
  ByteClasses classes;
  for (int k = 0; k < 4; ++k) {
    // The load needs no alignment, but all 64 bytes from data on must be readable, whatever stop
    // byte lies among them.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * k));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
    // LF and CR count as blanks too, so the mask for line ends is reused, and every bit set in
    // lineEnds is also set in blanks.
    const __m128i blanks = _mm_or_si128(ends, _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')),
                                                           _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))));
    const __m128i stops = _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(EndMarker)));
    const int shift = 16 * k;
    // The 16-bit mask is widened before the shift, because a shift of up to 48 would not fit an
    // int. With k = 3, a blank at byte 5 of its 16 lands on bit 53.
    classes.blanks |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(blanks))} << shift;
    if constexpr (lineEnds) {
      classes.lineEnds |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(ends))}
                          << shift;
    }
    classes.stops |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(stops))} << shift;
  }
  return classes;
}

// Gives the same bits as the SSE2 version from two loads of 32 bytes. It may run only where the
// processor has AVX2, which the switch on the level ensures.
template <bool lineEnds>
CHECKLIB_INLINE __attribute__((target("avx2"))) ByteClasses ClassifyBlockAvx2(
    const unsigned char* data) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32));
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i stop = _mm256_set1_epi8(static_cast<char>(EndMarker));
  ByteClasses classes;
  // The first half fills bits 0 to 31 and the second bits 32 to 63, so a blank at data[40] sets
  // bit 40.
  classes.blanks = Bits64(BlankBytesAvx2(low), BlankBytesAvx2(high));
  if constexpr (lineEnds) {
    classes.lineEnds =
        Bits64(_mm256_or_si256(_mm256_cmpeq_epi8(low, lf), _mm256_cmpeq_epi8(low, cr)),
               _mm256_or_si256(_mm256_cmpeq_epi8(high, lf), _mm256_cmpeq_epi8(high, cr)));
  }
  classes.stops = Bits64(_mm256_cmpeq_epi8(low, stop), _mm256_cmpeq_epi8(high, stop));
  return classes;
}

// The loop carries the avx2 target itself, so the block function can be inlined into it; a caller
// compiled without that target could not take it in.
template <bool lineEnds>
CHECKLIB_INLINE __attribute__((target("avx2"))) void ClassifyBlocksAvx2(const unsigned char* data,
                                                                        std::size_t count,
                                                                        ByteClasses* classes) {
  for (std::size_t i = 0; i < count; ++i) classes[i] = ClassifyBlockAvx2<lineEnds>(data + 64 * i);
}

template <bool lineEnds>
CHECKLIB_INLINE void ClassifyBlocksSse2(const unsigned char* data, std::size_t count,
                                        ByteClasses* classes) {
  for (std::size_t i = 0; i < count; ++i) classes[i] = ClassifyBlockSse2<lineEnds>(data + 64 * i);
}

#endif  // CHECKLIB_X86_VECTORS

CHECKLIB_INLINE ByteClasses ClassifyBlockPlain(const unsigned char* data) {
  ByteClasses classes;
  for (int i = 0; i < 64; ++i) {
    // The one is 64 bits wide because i goes up to 63, past the width of an int.
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (IsBlank(data[i])) classes.blanks |= bit;
    if (data[i] == '\r' || data[i] == '\n') classes.lineEnds |= bit;
    if (data[i] == EndMarker) classes.stops |= bit;
  }
  return classes;
}

template <bool lineEnds>
CHECKLIB_INLINE void ClassifyBlocksAtLevel(const unsigned char* data, std::size_t count,
                                           ByteClasses* classes) {
  // Returning before the level is asked for keeps an empty request from causing the first query of
  // the processor.
  if (count == 0) return;
  switch (ActiveVectorLevel()) {
#ifdef CHECKLIB_X86_VECTORS
    // The AVX-512 level is only supported where AVX2 is, so it shares this path.
    case VectorLevel::Avx512:
    case VectorLevel::Avx2:
      return ClassifyBlocksAvx2<lineEnds>(data, count, classes);
    case VectorLevel::Sse2:
      return ClassifyBlocksSse2<lineEnds>(data, count, classes);
#endif
    // Takes the plain level, and every level in a build without the x86 paths.
    default:
      for (std::size_t i = 0; i < count; ++i) {
        classes[i] = ClassifyBlockPlain(data + 64 * i);
        // The plain classifier always marks line ends, so they are cleared here to match what the
        // vector paths leave.
        if constexpr (!lineEnds) classes[i].lineEnds = 0;
      }
  }
}

CHECKLIB_INLINE void ClassifyBlocks(const unsigned char* data, std::size_t count,
                                    ByteClasses* classes) {
  ClassifyBlocksAtLevel<true>(data, count, classes);
}

CHECKLIB_INLINE void ClassifyTokenBlocks(const unsigned char* data, std::size_t count,
                                         ByteClasses* classes) {
  ClassifyBlocksAtLevel<false>(data, count, classes);
}

}  // namespace checklib::detail
