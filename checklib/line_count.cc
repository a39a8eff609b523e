// Portable C++: no system calls. The x86 paths use compiler intrinsics only.
#include "checklib/line_count.h"

#include "checklib/vector_level.h"

#ifdef CHECKLIB_X86_VECTORS
#include <immintrin.h>
#endif

namespace checklib {
namespace {

#ifdef CHECKLIB_X86_VECTORS

// Each byte adds 1 to its lane when it is a CR or an LF, and takes it back when it is a CR that
// an LF follows: at most 1 a step, so the byte lanes hold 255 steps before the sum of absolute
// differences widens them. The LF after each byte is found by a second load one byte on.
std::size_t CountLineEndsSse2(const unsigned char* data, std::size_t size, bool afterCr) {
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  std::size_t count = 0;
  std::size_t i = 0;
  while (i + 17 <= size) {
    __m128i lanes = _mm_setzero_si128();
    const std::size_t stop = i + 255 * 16 < size ? i + 255 * 16 + 1 : size;
    for (; i + 17 <= stop; i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
      const __m128i isCr = _mm_cmpeq_epi8(v, cr);
      const __m128i ends = _mm_or_si128(isCr, _mm_cmpeq_epi8(v, lf));
      const __m128i crLf = _mm_and_si128(isCr, _mm_cmpeq_epi8(next, lf));
      lanes = _mm_add_epi8(_mm_sub_epi8(lanes, ends), crLf);
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
  }
  if (i == 0) return CountLineEndsPlain(data, size, afterCr);
  // The first byte's LF after a CR before the data was counted by the vectors.
  if (afterCr && data[0] == '\n') --count;
  // A CR at data[i - 1] that an LF follows was counted by that LF, which the vectors saw.
  return count + CountLineEndsPlain(data + i, size - i, false);
}

__attribute__((target("avx2"))) std::size_t CountLineEndsAvx2(const unsigned char* data,
                                                              std::size_t size, bool afterCr) {
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i lf = _mm256_set1_epi8('\n');
  std::size_t count = 0;
  std::size_t i = 0;
  while (i + 33 <= size) {
    __m256i lanes = _mm256_setzero_si256();
    const std::size_t stop = i + 255 * 32 < size ? i + 255 * 32 + 1 : size;
    for (; i + 33 <= stop; i += 32) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
      const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + 1));
      const __m256i isCr = _mm256_cmpeq_epi8(v, cr);
      const __m256i ends = _mm256_or_si256(isCr, _mm256_cmpeq_epi8(v, lf));
      const __m256i crLf = _mm256_and_si256(isCr, _mm256_cmpeq_epi8(next, lf));
      lanes = _mm256_add_epi8(_mm256_sub_epi8(lanes, ends), crLf);
    }
    const __m256i sums = _mm256_sad_epu8(lanes, _mm256_setzero_si256());
    count += static_cast<std::size_t>(_mm256_extract_epi64(sums, 0)) +
             static_cast<std::size_t>(_mm256_extract_epi64(sums, 1)) +
             static_cast<std::size_t>(_mm256_extract_epi64(sums, 2)) +
             static_cast<std::size_t>(_mm256_extract_epi64(sums, 3));
  }
  if (i == 0) return CountLineEndsPlain(data, size, afterCr);
  // The first byte's LF after a CR before the data was counted by the vectors.
  if (afterCr && data[0] == '\n') --count;
  // A CR at data[i - 1] that an LF follows was counted by that LF, which the vectors saw.
  return count + CountLineEndsPlain(data + i, size - i, false);
}

#endif  // CHECKLIB_X86_VECTORS

// The offset just after the last CR or LF of data[0, size), or `none` when it holds none.
std::uint64_t AfterLastLineEnd(const unsigned char* data, std::size_t size, std::uint64_t start,
                               std::uint64_t none) {
  for (std::size_t i = size; i > 0; --i) {
    if (data[i - 1] == '\n' || data[i - 1] == '\r') return start + i;
  }
  return none;
}

}  // namespace

std::size_t CountLineEndsPlain(const unsigned char* data, std::size_t size, bool afterCr) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < size; ++i) {
    count += data[i] == '\r' || (data[i] == '\n' && !afterCr);
    afterCr = data[i] == '\r';
  }
  return count;
}

std::size_t CountLineEnds(const unsigned char* data, std::size_t size, bool afterCr) {
  if (size < 64) return CountLineEndsPlain(data, size, afterCr);
  switch (ActiveVectorLevel()) {
#ifdef CHECKLIB_X86_VECTORS
    case VectorLevel::Avx2:
      return CountLineEndsAvx2(data, size, afterCr);
    case VectorLevel::Sse2:
      return CountLineEndsSse2(data, size, afterCr);
#endif
    default:
      return CountLineEndsPlain(data, size, afterCr);
  }
}

void LineCount::Pass(const unsigned char* data, std::size_t size) {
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

TrackedPlace LineCount::Marked(const unsigned char* data, std::size_t size) const {
  return markResolved_ ? mark_ : PlaceOf(mark_.offset, data, size);
}

TrackedPlace LineCount::PlaceOf(std::uint64_t offset, const unsigned char* data,
                                std::size_t size) const {
  TrackedPlace place = start_;
  const std::uint64_t before = offset - start_.offset;
  const std::size_t in = before < size ? static_cast<std::size_t>(before) : size;
  place.offset = offset;
  place.line += CountLineEnds(data, in, afterCr_);
  place.lineStart = AfterLastLineEnd(data, in, start_.offset, start_.lineStart);
  return place;
}

}  // namespace checklib
