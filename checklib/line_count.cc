// Portable C++: no system calls. The x86 paths use compiler intrinsics only.
#include "checklib/line_count.h"

#include "checklib/vector_level.h"

#ifdef CHECKLIB_X86_VECTORS
#include <immintrin.h>
#endif

namespace checklib::detail {

#ifdef CHECKLIB_X86_VECTORS

// The count of the vectors, which took data[0, i), with the bytes after them.
CHECKLIB_INLINE std::size_t FinishCount(std::size_t count, const unsigned char* data,
                                        std::size_t size, std::size_t i, bool afterCr) {
  if (i == 0) return CountLineEndsPlain(data, size, afterCr);
  // The vectors counted an LF at data[0] whose CR came before the data.
  if (afterCr && data[0] == '\n') --count;
  // A CR at data[i - 1] that an LF follows was counted by that LF, which the vectors saw.
  return count + CountLineEndsPlain(data + i, size - i, false);
}

// Line ends of 16 bytes as -1 bytes: each LF, and each CR that no LF follows (the LF after a CR
// stands for both), found by a second load one byte on; added to `lanes`.
CHECKLIB_INLINE __m128i AddLineEnds(__m128i lanes, const unsigned char* at) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
  const __m128i isCr = _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'));
  const __m128i isLf = _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'));
  const __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8('\n')), isCr);
  return _mm_add_epi8(_mm_add_epi8(lanes, isLf), loneCr);
}

// The lanes hold 0 down to -255 as bytes: their negation, widened, is the count.
CHECKLIB_INLINE std::size_t LaneSum(__m128i lanes) {
  const __m128i sums = _mm_sad_epu8(_mm_sub_epi8(_mm_setzero_si128(), lanes), _mm_setzero_si128());
  return static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
         static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
}

// Four vectors a step into four sets of lanes, so that the additions do not wait on each other;
// each set takes at most 1 a lane a step, and is widened every 255 steps.
CHECKLIB_INLINE std::size_t CountLineEndsSse2(const unsigned char* data, std::size_t size,
                                              bool afterCr) {
  std::size_t count = 0;
  std::size_t i = 0;
  while (i + 65 <= size) {
    __m128i a = _mm_setzero_si128(), b = a, c = a, d = a;
    const std::size_t stop = i + 255 * 64 < size ? i + 255 * 64 + 1 : size;
    for (; i + 65 <= stop; i += 64) {
      a = AddLineEnds(a, data + i);
      b = AddLineEnds(b, data + i + 16);
      c = AddLineEnds(c, data + i + 32);
      d = AddLineEnds(d, data + i + 48);
    }
    count += LaneSum(a) + LaneSum(b) + LaneSum(c) + LaneSum(d);
  }
  return FinishCount(count, data, size, i, afterCr);
}

// The same for 32 bytes.
CHECKLIB_INLINE __attribute__((target("avx2"))) __m256i AddLineEnds(__m256i lanes,
                                                                    const unsigned char* at) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
  const __m256i isCr = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r'));
  const __m256i isLf = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n'));
  const __m256i loneCr = _mm256_andnot_si256(_mm256_cmpeq_epi8(next, _mm256_set1_epi8('\n')), isCr);
  return _mm256_add_epi8(_mm256_add_epi8(lanes, isLf), loneCr);
}

CHECKLIB_INLINE __attribute__((target("avx2"))) std::size_t LaneSum(__m256i lanes) {
  const __m256i sums =
      _mm256_sad_epu8(_mm256_sub_epi8(_mm256_setzero_si256(), lanes), _mm256_setzero_si256());
  return static_cast<std::size_t>(_mm256_extract_epi64(sums, 0)) +
         static_cast<std::size_t>(_mm256_extract_epi64(sums, 1)) +
         static_cast<std::size_t>(_mm256_extract_epi64(sums, 2)) +
         static_cast<std::size_t>(_mm256_extract_epi64(sums, 3));
}

CHECKLIB_INLINE __attribute__((target("avx2"))) std::size_t CountLineEndsAvx2(
    const unsigned char* data, std::size_t size, bool afterCr) {
  std::size_t count = 0;
  std::size_t i = 0;
  while (i + 129 <= size) {
    __m256i a = _mm256_setzero_si256(), b = a, c = a, d = a;
    const std::size_t stop = i + 255 * 128 < size ? i + 255 * 128 + 1 : size;
    for (; i + 129 <= stop; i += 128) {
      a = AddLineEnds(a, data + i);
      b = AddLineEnds(b, data + i + 32);
      c = AddLineEnds(c, data + i + 64);
      d = AddLineEnds(d, data + i + 96);
    }
    count += LaneSum(a) + LaneSum(b) + LaneSum(c) + LaneSum(d);
  }
  return FinishCount(count, data, size, i, afterCr);
}

#endif  // CHECKLIB_X86_VECTORS

// The offset just after the last CR or LF of data[0, size), or `none` when it holds none.
CHECKLIB_INLINE std::uint64_t AfterLastLineEnd(const unsigned char* data, std::size_t size,
                                               std::uint64_t start, std::uint64_t none) {
  for (std::size_t i = size; i > 0; --i) {
    if (data[i - 1] == '\n' || data[i - 1] == '\r') return start + i;
  }
  return none;
}

CHECKLIB_INLINE std::size_t CountLineEndsPlain(const unsigned char* data, std::size_t size,
                                               bool afterCr) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < size; ++i) {
    count += data[i] == '\r' || (data[i] == '\n' && !afterCr);
    afterCr = data[i] == '\r';
  }
  return count;
}

CHECKLIB_INLINE std::size_t CountLineEnds(const unsigned char* data, std::size_t size,
                                          bool afterCr) {
  if (size < 64) return CountLineEndsPlain(data, size, afterCr);
  switch (ActiveVectorLevel()) {
#ifdef CHECKLIB_X86_VECTORS
    case VectorLevel::Avx512:
    case VectorLevel::Avx2:
      return CountLineEndsAvx2(data, size, afterCr);
    case VectorLevel::Sse2:
      return CountLineEndsSse2(data, size, afterCr);
#endif
    default:
      return CountLineEndsPlain(data, size, afterCr);
  }
}

CHECKLIB_INLINE void LineCount::Pass(const unsigned char* data, std::size_t size) {
  // A mark among the bytes leaving memory takes its line with it.
  if (!markResolved_ && mark_.offset < start_.offset + size) {
    mark_ = PlaceOf(mark_.offset, data, size);
    markResolved_ = true;
  }
  const std::size_t lines = CountLineEnds(data, size, afterCr_);
  // Where there is one, the last line end is near the end of all but odd buffers: searched from
  // there. An LF that only completes a CR LF still starts the line after it.
  if (lines > 0 || (afterCr_ && size > 0 && data[0] == '\n')) {
    start_.lineStart = AfterLastLineEnd(data, size, start_.offset, start_.lineStart);
  }
  start_.line += lines;
  start_.offset += size;
  if (size > 0) afterCr_ = data[size - 1] == '\r';
}

CHECKLIB_INLINE TrackedPlace LineCount::Marked(const unsigned char* data, std::size_t size) const {
  return markResolved_ ? mark_ : PlaceOf(mark_.offset, data, size);
}

CHECKLIB_INLINE TrackedPlace LineCount::PlaceOf(std::uint64_t offset, const unsigned char* data,
                                                std::size_t size) const {
  TrackedPlace place = start_;
  const std::uint64_t before = offset - start_.offset;
  const std::size_t in = before < size ? static_cast<std::size_t>(before) : size;
  place.offset = offset;
  place.line += CountLineEnds(data, in, afterCr_);
  place.lineStart = AfterLastLineEnd(data, in, start_.offset, start_.lineStart);
  return place;
}

}  // namespace checklib::detail
