#include "checklib/token_scan.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "checklib/vector_level.h"

namespace checklib {
namespace {

// The library's internal parts, which these tests reach.
using namespace detail;

// Every byte value at every offset of a block, so that neither a lane nor its half hides one.
TEST(ClassifyBlockTest, EveryByteValueAtEveryOffset) {
  const char* level = VectorLevelName(ActiveVectorLevel());
  for (int value = 0; value < 256; ++value) {
    for (int at = 0; at < 64; ++at) {
      unsigned char block[64];
      for (int i = 0; i < 64; ++i) block[i] = 'x';
      block[at] = static_cast<unsigned char>(value);
      const ByteClasses classes = ClassifyBlock(block);
      const std::uint64_t bit = std::uint64_t{1} << at;
      const bool lineEnd = value == '\r' || value == '\n';
      const bool blank = lineEnd || value == ' ' || value == '\t';
      ASSERT_EQ(classes.blanks, blank ? bit : 0)
          << "byte " << value << " at " << at << ", " << level;
      ASSERT_EQ(classes.lineEnds, lineEnd ? bit : 0)
          << "byte " << value << " at " << at << ", " << level;
      ASSERT_EQ(classes.stops, value == 26 ? bit : 0)
          << "byte " << value << " at " << at << ", " << level;
    }
  }
}

TEST(ClassifyBlockTest, AgreesWithThePlainClassesOnMixedBlocks) {
  const unsigned char alphabet[] = {' ', '\t', '\r', '\n', 26, 'a', 0, 0x8d, 0xa0, '0'};
  std::uint32_t state = 18;
  for (int round = 0; round < 5000; ++round) {
    unsigned char block[64];
    for (unsigned char& c : block) {
      state = state * 1664525u + 1013904223u;
      c = alphabet[(state >> 24) % sizeof alphabet];
    }
    const ByteClasses vector = ClassifyBlock(block);
    const ByteClasses plain = ClassifyBlockPlain(block);
    ASSERT_EQ(vector.blanks, plain.blanks) << "round " << round;
    ASSERT_EQ(vector.lineEnds, plain.lineEnds) << "round " << round;
    ASSERT_EQ(vector.stops, plain.stops) << "round " << round;
  }
}

}  // namespace
}  // namespace checklib
