// Portable C++: no system calls. The x86 path uses compiler intrinsics only.
#include "checklib/bulk_scan.h"

#include "checklib/text.h"
#include "checklib/vector_level.h"

#ifdef CHECKLIB_X86_VECTORS
#include <immintrin.h>
#endif

namespace checklib::detail {

CHECKLIB_INLINE constexpr std::uint32_t kLongToken = 300;

CHECKLIB_INLINE bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

CHECKLIB_INLINE bool Allowed(SharedKind kind, unsigned char c) {
  switch (kind) {
    case SharedKind::Digits:
      return IsDigit(c) || IsBlank(c);
    case SharedKind::Decimals:
      return IsDigit(c) || IsBlank(c) || c == '.' || c == '+' || c == '-';
    default:
      return true;
  }
}

// Whether the bytes of the two sides count as the same.
CHECKLIB_INLINE bool Shared(SharedKind kind, unsigned char a, unsigned char b) {
  return a == b || (kind != SharedKind::Lines && IsBlank(a) && IsBlank(b));
}

// Takes one shared byte into the state; false when the run must stop before it.
CHECKLIB_INLINE bool TakeByte(SharedKind kind, unsigned char c, SharedState& state) {
  if (c == EndMarker || !Allowed(kind, c)) return false;
  if (kind == SharedKind::Lines) {
    state.count += c == '\r' || (c == '\n' && !state.carry);
    state.carry = c == '\r';
    return true;
  }
  const bool token = !IsBlank(c);
  if (kind == SharedKind::Decimals) {
    state.run = token ? state.run + 1 : 0;
    if (state.run >= kLongToken) return false;
  }
  state.count += token && !state.carry;
  state.carry = token;
  return true;
}

#ifdef CHECKLIB_X86_VECTORS

// The blank and digit tests of blank_scan.cc's kind: a byte is a blank when it equals the
// table entry its low four bits choose.
CHECKLIB_INLINE __attribute__((target("avx2"))) __m256i Blanks(__m256i v) {
  const __m256i table = _mm256_setr_epi8(' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', 0, 0, '\r', 0, 0,
                                         ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', 0, 0, '\r', 0, 0);
  return _mm256_cmpeq_epi8(v, _mm256_shuffle_epi8(table, v));
}

CHECKLIB_INLINE __attribute__((target("avx2"))) __m256i Digits(__m256i v) {
  const __m256i offset =
      _mm256_subs_epu8(_mm256_sub_epi8(v, _mm256_set1_epi8('0')), _mm256_set1_epi8(9));
  return _mm256_cmpeq_epi8(offset, _mm256_setzero_si256());
}

CHECKLIB_INLINE __attribute__((target("avx2"))) std::uint32_t Bits(__m256i v) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(v));
}

CHECKLIB_INLINE __attribute__((target("avx2"))) __m256i Load(const unsigned char* data) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
}

// The bytes of 32 that may not be in the run: different on the two sides, a byte 26, or not
// of the kind.
template <SharedKind kind>
CHECKLIB_INLINE __attribute__((target("avx2"))) __m256i Stoppers(__m256i va, __m256i vb,
                                                                 __m256i blanks) {
  __m256i same = _mm256_cmpeq_epi8(va, vb);
  if constexpr (kind != SharedKind::Lines) {
    same = _mm256_or_si256(same, _mm256_and_si256(blanks, Blanks(vb)));
  }
  __m256i good = _mm256_andnot_si256(_mm256_cmpeq_epi8(va, _mm256_set1_epi8(EndMarker)), same);
  if constexpr (kind == SharedKind::Digits) {
    good = _mm256_and_si256(good, _mm256_or_si256(blanks, Digits(va)));
  } else if constexpr (kind == SharedKind::Decimals) {
    const __m256i signs =
        _mm256_or_si256(_mm256_cmpeq_epi8(va, _mm256_set1_epi8('.')),
                        _mm256_or_si256(_mm256_cmpeq_epi8(va, _mm256_set1_epi8('+')),
                                        _mm256_cmpeq_epi8(va, _mm256_set1_epi8('-'))));
    good = _mm256_and_si256(good, _mm256_or_si256(_mm256_or_si256(blanks, Digits(va)), signs));
  }
  return _mm256_xor_si256(good, _mm256_set1_epi8(-1));
}

// 64 bytes a step while nothing stops the run; the step where something does, and the rest,
// go a byte at a time.
template <SharedKind kind>
CHECKLIB_INLINE __attribute__((target("avx2"))) std::size_t SharedRunAvx2(const unsigned char* a,
                                                                          const unsigned char* b,
                                                                          std::size_t size,
                                                                          SharedState& state) {
  std::size_t i = 0;
  std::uint64_t carry = state.carry ? 1 : 0;
  std::uint64_t count = state.count;
  std::uint64_t run = state.run;
  for (; i + 64 <= size; i += 64) {
    const __m256i a0 = Load(a + i);
    const __m256i a1 = Load(a + i + 32);
    const __m256i b0 = Load(b + i);
    const __m256i b1 = Load(b + i + 32);
    if constexpr (kind == SharedKind::Lines) {
      const __m256i stop = _mm256_or_si256(Stoppers<kind>(a0, b0, a0), Stoppers<kind>(a1, b1, a1));
      if (!_mm256_testz_si256(stop, stop)) break;
      const __m256i cr = _mm256_set1_epi8('\r');
      const __m256i lf = _mm256_set1_epi8('\n');
      const std::uint64_t crs =
          Bits(_mm256_cmpeq_epi8(a0, cr)) | std::uint64_t{Bits(_mm256_cmpeq_epi8(a1, cr))} << 32;
      const std::uint64_t lfs =
          Bits(_mm256_cmpeq_epi8(a0, lf)) | std::uint64_t{Bits(_mm256_cmpeq_epi8(a1, lf))} << 32;
      count += static_cast<unsigned>(__builtin_popcountll(crs | (lfs & ~((crs << 1) | carry))));
      carry = crs >> 63;
    } else {
      const __m256i blanks0 = Blanks(a0);
      const __m256i blanks1 = Blanks(a1);
      const __m256i stop =
          _mm256_or_si256(Stoppers<kind>(a0, b0, blanks0), Stoppers<kind>(a1, b1, blanks1));
      if (!_mm256_testz_si256(stop, stop)) break;
      const std::uint64_t token = ~(Bits(blanks0) | std::uint64_t{Bits(blanks1)} << 32);
      if constexpr (kind == SharedKind::Decimals) {
        // The token going on from before, and the one going on after: a long one stops here.
        const std::uint64_t lead =
            token == ~0ull ? 64 : static_cast<std::uint64_t>(__builtin_ctzll(~token));
        if (run + lead >= kLongToken) break;
        run = token == ~0ull ? run + 64 : static_cast<std::uint64_t>(__builtin_clzll(~token));
      }
      count += static_cast<unsigned>(__builtin_popcountll(token & ~((token << 1) | carry)));
      carry = token >> 63;
    }
  }
  state.carry = carry != 0;
  state.count = count;
  state.run = static_cast<std::uint32_t>(run);
  return i + SharedRunPlain(kind, a + i, b + i, size - i, state);
}

#endif  // CHECKLIB_X86_VECTORS

CHECKLIB_INLINE std::size_t SharedRunPlain(SharedKind kind, const unsigned char* a,
                                           const unsigned char* b, std::size_t size,
                                           SharedState& state) {
  std::size_t i = 0;
  while (i < size && Shared(kind, a[i], b[i]) && TakeByte(kind, a[i], state)) ++i;
  return i;
}

CHECKLIB_INLINE std::size_t SharedRun(SharedKind kind, const unsigned char* a,
                                      const unsigned char* b, std::size_t size,
                                      SharedState& state) {
#ifdef CHECKLIB_X86_VECTORS
  // Short runs are not worth the processor query. There is no SSE2 path: below AVX2 the plain
  // one runs.
  if (size >= 64 && ActiveVectorLevel() >= VectorLevel::Avx2) {
    switch (kind) {
      case SharedKind::Tokens:
        return SharedRunAvx2<SharedKind::Tokens>(a, b, size, state);
      case SharedKind::Lines:
        return SharedRunAvx2<SharedKind::Lines>(a, b, size, state);
      case SharedKind::Digits:
        return SharedRunAvx2<SharedKind::Digits>(a, b, size, state);
      case SharedKind::Decimals:
        return SharedRunAvx2<SharedKind::Decimals>(a, b, size, state);
    }
  }
#endif
  return SharedRunPlain(kind, a, b, size, state);
}

}  // namespace checklib::detail
