/*
 * Checks that FindNonBlank returns the offset of the first byte other than space, tab, CR or LF,
 * or the buffer's size if there is none. One test places a stopping byte at each offset of buffers
 * of chosen lengths, one compares the result with FindNonBlankPlain on random buffers, and one
 * tries all 256 byte values at a fixed offset.
 */
#include "checklib/blank_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace checklib {
namespace {

// The library's internal parts, which these tests reach.
using namespace detail;

size_t Scan(const std::string& bytes) {
  return FindNonBlank(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(FindNonBlankTest, StopsAtTheFirstNonBlankAtAnyOffset) {
  // Every stopping byte at every offset of buffers long enough for the vector paths, so a lane
  // or block boundary cannot hide one.
  const unsigned char stoppers[] = {0,   8,    11,   12,   26,   31,   33,
                                    'x', 0x80, 0x89, 0x8a, 0x8d, 0xa0, 0xff};
  const std::string blanks = " \t\r\n";
  for (size_t length : {1, 15, 16, 31, 32, 63, 64, 65, 127, 128, 200}) {
    for (size_t at = 0; at <= length; ++at) {
      for (unsigned char stopper : stoppers) {
        std::string bytes;
        for (size_t i = 0; i < length; ++i) bytes += blanks[i % 4];
        // When `at` equals `length` nothing is replaced, and the scan of blanks alone must return
        // the length.
        if (at < length) bytes[at] = static_cast<char>(stopper);
        ASSERT_EQ(Scan(bytes), at) << "length " << length << " stopper " << int(stopper);
      }
    }
  }
}

TEST(FindNonBlankTest, AgreesWithThePlainScanOnRandomBuffers) {
  // The fixed seed gives the same buffers on every run, so a failure can be repeated.
  std::mt19937 random(12345);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 300, ' ');
    // The order matters below: indexes 0 to 3 are the blanks, 4 to 6 the stopping bytes, drawn
    // about once in 50 bytes.
    const unsigned char alphabet[] = {' ', '\t', '\r', '\n', 26, 'a', 0};
    for (char& c : bytes) {
      c = random() % 50 == 0 ? static_cast<char>(alphabet[4 + random() % 3])
                             : static_cast<char>(alphabet[random() % 4]);
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    ASSERT_EQ(FindNonBlank(data, bytes.size()), FindNonBlankPlain(data, bytes.size()));
  }
}

TEST(FindNonBlankTest, EveryByteValueIsClassified) {
  for (int value = 0; value < 256; ++value) {
    std::string bytes(100, ' ');
    // Offset 70 lies beyond the first 64 bytes: value 9, a tab, gives 100, while value 26 gives
    // 70.
    bytes[70] = static_cast<char>(value);
    const bool blank = value == ' ' || value == '\t' || value == '\r' || value == '\n';
    EXPECT_EQ(Scan(bytes), blank ? 100u : 70u) << value;
  }
}

}  // namespace
}  // namespace checklib
