#include "checklib/token_scan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "checklib/vector_level.h"

namespace checklib {
namespace {

// The library's internal parts, which these tests reach.
using namespace detail;

// The two classifications: with the line ends, and without them for the walks over tokens,
// which must leave them zero and tell the rest alike.
struct Classifier {
  const char* name;
  void (*classify)(const unsigned char*, std::size_t, ByteClasses*);
  bool lineEnds;
};

constexpr Classifier kClassifiers[] = {
    {"ClassifyBlocks", ClassifyBlocks, true},
    {"ClassifyTokenBlocks", ClassifyTokenBlocks, false},
};

// Every byte value at every offset of a block, so that neither a lane nor its half hides one.
TEST(ClassifyBlockTest, EveryByteValueAtEveryOffset) {
  const char* level = VectorLevelName(ActiveVectorLevel());
  for (const Classifier& classifier : kClassifiers) {
    for (int value = 0; value < 256; ++value) {
      for (int at = 0; at < 64; ++at) {
        unsigned char block[64];
        for (int i = 0; i < 64; ++i) block[i] = 'x';
        block[at] = static_cast<unsigned char>(value);
        ByteClasses classes;
        classifier.classify(block, 1, &classes);
        const std::uint64_t bit = std::uint64_t{1} << at;
        const bool lineEnd = value == '\r' || value == '\n';
        const bool blank = lineEnd || value == ' ' || value == '\t';
        ASSERT_EQ(classes.blanks, blank ? bit : 0)
            << classifier.name << ", byte " << value << " at " << at << ", " << level;
        ASSERT_EQ(classes.lineEnds, lineEnd && classifier.lineEnds ? bit : 0)
            << classifier.name << ", byte " << value << " at " << at << ", " << level;
        ASSERT_EQ(classes.stops, value == 26 ? bit : 0)
            << classifier.name << ", byte " << value << " at " << at << ", " << level;
      }
    }
  }
}

// Several blocks at once, each where it lies: a batch must not classify one block's bytes as
// another's.
TEST(ClassifyBlockTest, AgreesWithThePlainClassesOnMixedBlocks) {
  const unsigned char alphabet[] = {' ', '\t', '\r', '\n', 26, 'a', 0, 0x8d, 0xa0, '0'};
  for (const Classifier& classifier : kClassifiers) {
    std::uint32_t state = 18;
    for (int round = 0; round < 2000; ++round) {
      unsigned char blocks[4 * 64];
      for (unsigned char& c : blocks) {
        state = state * 1664525u + 1013904223u;
        c = alphabet[(state >> 24) % sizeof alphabet];
      }
      const std::size_t count = 1 + round % 4;
      ByteClasses vector[4];
      classifier.classify(blocks, count, vector);
      for (std::size_t i = 0; i < count; ++i) {
        const ByteClasses plain = ClassifyBlockPlain(blocks + 64 * i);
        ASSERT_EQ(vector[i].blanks, plain.blanks)
            << classifier.name << ", round " << round << ", block " << i;
        ASSERT_EQ(vector[i].lineEnds, classifier.lineEnds ? plain.lineEnds : 0)
            << classifier.name << ", round " << round << ", block " << i;
        ASSERT_EQ(vector[i].stops, plain.stops)
            << classifier.name << ", round " << round << ", block " << i;
      }
    }
  }
}

}  // namespace
}  // namespace checklib
