// Telling the blanks, line ends and stops of a reader's buffer 64 bytes at a time, so that the
// comparisons find where tokens and lines begin and end with a bit scan instead of a byte
// loop. Portable C++ with x86 vector paths (SSE2, AVX2) run at the level vector_level.h chose.
#ifndef CHECKLIB_TOKEN_SCAN_H_
#define CHECKLIB_TOKEN_SCAN_H_

#include <cstddef>
#include <cstdint>

#include "checklib/config.h"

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

}  // namespace checklib::detail

#endif  // CHECKLIB_TOKEN_SCAN_H_
