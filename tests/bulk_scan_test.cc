#include "checklib/bulk_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace checklib {
namespace {

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Random buffers of the bytes that matter (blanks, digits, CR and LF side by side, others) at
// every length up to a few vector blocks: each vector scan must agree with its plain form,
// carried state included.
TEST(BulkScanTest, VectorScansAgreeWithThePlainOnes) {
  std::mt19937 random(2026);
  const char alphabet[] = {' ', '\t', '\r', '\n', '0', '7', '9', '-', 'a', 26, 0, '\x80'};
  for (int round = 0; round < 20000; ++round) {
    std::string a(random() % 100, ' ');
    for (char& c : a) c = alphabet[random() % sizeof alphabet];
    std::string b = a;
    if (!b.empty() && random() % 2 == 0) b[random() % b.size()] ^= 1 + random() % 255;
    ASSERT_EQ(FindDifference(Bytes(a), Bytes(b), a.size()),
              FindDifferencePlain(Bytes(a), Bytes(b), a.size()));
    ASSERT_EQ(FindNonDigit(Bytes(a), a.size()), FindNonDigitPlain(Bytes(a), a.size()));
    for (const bool start : {false, true}) {
      bool vector = start;
      bool plain = start;
      ASSERT_EQ(CountTokenStarts(Bytes(a), a.size(), vector),
                CountTokenStartsPlain(Bytes(a), a.size(), plain));
      ASSERT_EQ(vector, plain);
      vector = plain = start;
      ASSERT_EQ(CountLineEnds(Bytes(a), a.size(), vector),
                CountLineEndsPlain(Bytes(a), a.size(), plain));
      ASSERT_EQ(vector, plain);
    }
  }
}

TEST(BulkScanTest, PlainForms) {
  bool inToken = false;
  EXPECT_EQ(CountTokenStartsPlain(Bytes(" ab\tc\v\n"), 7, inToken), 2u);
  EXPECT_FALSE(inToken);
  inToken = true;
  EXPECT_EQ(CountTokenStartsPlain(Bytes("ab c"), 4, inToken), 1u) << "a token going on";
  bool afterCr = false;
  EXPECT_EQ(CountLineEndsPlain(Bytes("a\r\nb\rc\n\n\r"), 9, afterCr), 5u);
  EXPECT_TRUE(afterCr);
  EXPECT_EQ(CountLineEndsPlain(Bytes("\nx"), 2, afterCr), 0u) << "the LF of a CR LF";
  EXPECT_EQ(FindNonDigitPlain(Bytes("12 3\n-4"), 7), 5u);
  EXPECT_EQ(FindDifferencePlain(Bytes("abcd"), Bytes("abed"), 4), 2u);
}

}  // namespace
}  // namespace checklib
