// Telling the blanks, line ends and stops of a reader's buffer 64 bytes at a time, so that the
// comparisons find where tokens and lines begin and end with a bit scan instead of a byte
// loop. Portable C++ with x86 vector paths (SSE2, AVX2) run at the level vector_level.h chose.
#ifndef CHECKLIB_TOKEN_SCAN_H_
#define CHECKLIB_TOKEN_SCAN_H_

#include <cstddef>
#include <cstdint>

#include "checklib/config.h"
#include "checklib/vector_level.h"

#ifdef CHECKLIB_X86_VECTORS
#include <immintrin.h>
#endif

namespace checklib::detail {

// One bit per byte of a block of 64, bit i for byte i.
struct ByteClasses {
  // Tab, LF, CR and space.
  std::uint64_t blanks = 0;
  // CR and LF.
  std::uint64_t lineEnds = 0;
  // Byte 26, where the data may end: a scan goes no further than one.
  std::uint64_t stops = 0;
};

// The classes of `count` blocks of 64 bytes from data on, one after another, into
// classes[0, count): one choice of the level for all of them.
void ClassifyBlocks(const unsigned char* data, std::size_t count, ByteClasses* classes);
// The same without the line ends, which are left zero: for the walks over tokens, which have no
// use for them.
void ClassifyTokenBlocks(const unsigned char* data, std::size_t count, ByteClasses* classes);

// The classes of one block, a byte at a time: the plain level, and the reference the vector paths
// must agree with.
ByteClasses ClassifyBlockPlain(const unsigned char* data);

#ifdef CHECKLIB_X86_VECTORS
// One bit a byte of 64, bit i for byte i, from the masks of their two halves of 32: what every
// AVX2 scan of a block makes of its comparisons.
inline __attribute__((target("avx2"))) std::uint64_t Bits64(__m256i low, __m256i high) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
         std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

// The index of the lowest bit set in `bits`, 64 where none is, for the loops of the AVX2 level,
// whose processors have tzcnt: as a 64-bit position, where LowestBit's int is widened again at
// every use, and with no clearing of the register first, which the compiler adds to tzcnt
// against a dependence on its old value. Encoded as rep bsf, which is tzcnt's encoding.
inline __attribute__((always_inline)) std::uint64_t LowestBitAvx2(std::uint64_t bits) {
  std::uint64_t bit;
  __asm__("rep bsf {%1, %0|%0, %1}" : "=r"(bit) : "r"(bits) : "cc");
  return bit;
}

// The blanks of 32 bytes as a mask. A byte is a blank when it equals the table entry chosen by
// its low four bits: the four blanks have distinct low nibbles (0x20, 0x09, 0x0A, 0x0D), every
// other entry holds a value whose low nibble differs from its index, and bytes of 0x80 and above
// look up 0.
inline __attribute__((target("avx2"))) __m256i BlankBytesAvx2(__m256i bytes) {
  const __m256i table = _mm256_setr_epi8(' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', 0, 0, '\r', 0, 0,
                                         ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', 0, 0, '\r', 0, 0);
  return _mm256_cmpeq_epi8(bytes, _mm256_shuffle_epi8(table, bytes));
}
#endif

}  // namespace checklib::detail

#endif  // CHECKLIB_TOKEN_SCAN_H_
