#include "checklib/bulk_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace checklib {
namespace {

// The library's internal parts, which these tests reach.
using namespace detail;

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

constexpr SharedKind kKinds[] = {SharedKind::Tokens, SharedKind::Lines, SharedKind::Digits,
                                 SharedKind::Decimals};

// Random buffers of the bytes that matter, long enough for several vector blocks, with a
// difference at a random place or none: the vector path must agree with the plain one on
// where the run stops and on everything it counts and carries.
TEST(BulkScanTest, TheVectorPathAgreesWithThePlainOne) {
  std::mt19937 random(2026);
  const char alphabet[] = {' ', '\t', '\r', '\n', '0', '7', '9', '-', '.', '+', 'e', 'a', 26, 0};
  for (int round = 0; round < 20000; ++round) {
    std::string a(random() % 400, ' ');
    // Mostly digits and blanks, so that the number kinds run long.
    for (char& c : a)
      c = alphabet[random() % 3 == 0 ? random() % sizeof alphabet : 4 + random() % 3];
    if (random() % 3 == 0) a.replace(random() % (a.size() + 1), 0, std::string(310, '5'));
    std::string b = a;
    if (!b.empty() && random() % 2 == 0) b[random() % b.size()] ^= 1 + random() % 255;
    // Other blanks in place of blanks: the same for the token kinds, a difference for lines.
    if (random() % 2 == 0) {
      for (char& c : b) {
        if ((c == ' ' || c == '\t' || c == '\r' || c == '\n') && random() % 8 == 0) {
          c = " \t\r\n"[random() % 4];
        }
      }
    }
    for (const SharedKind kind : kKinds) {
      SharedState start;
      start.carry = random() % 2 == 0;
      start.run = kind == SharedKind::Decimals && start.carry ? random() % 299 : 0;
      start.count = random() % 5;
      SharedState vector = start;
      SharedState plain = start;
      ASSERT_EQ(SharedRun(kind, Bytes(a), Bytes(b), a.size(), vector),
                SharedRunPlain(kind, Bytes(a), Bytes(b), a.size(), plain))
          << "kind " << int(kind) << " round " << round;
      ASSERT_EQ(vector.count, plain.count) << "kind " << int(kind) << " round " << round;
      ASSERT_EQ(vector.carry, plain.carry) << "kind " << int(kind);
      ASSERT_EQ(vector.run, plain.run) << "kind " << int(kind);
    }
  }
}

TEST(BulkScanTest, WhereRunsStopAndWhatTheyCount) {
  const struct {
    SharedKind kind;
    std::string a;
    std::string b;
    std::size_t shared;
    std::uint64_t count;
  } cases[] = {
      {SharedKind::Tokens, " ab\tc\v\n", " ab\tc\v\n", 7, 2},
      {SharedKind::Tokens, "abcd", "abxd", 2, 1},
      {SharedKind::Tokens, std::string("ab\x1a", 3), std::string("ab\x1a", 3), 2, 1},
      {SharedKind::Lines, "a\r\nb\rc\n\n\r", "a\r\nb\rc\n\n\r", 9, 5},
      // Blanks are shared with other blanks where tokens are counted, not in lines.
      {SharedKind::Tokens, "a b\nc\t", "a\nb c\r", 6, 3},
      {SharedKind::Tokens, "a  b", "a b ", 2, 1},
      {SharedKind::Digits, "12 3\n", "12\n3 ", 5, 2},
      {SharedKind::Decimals, "1.5\t2", "1.5\r2", 5, 2},
      {SharedKind::Lines, "a b\n", "a\tb\n", 1, 0},
      {SharedKind::Lines, "a\r\n", "a\n\n", 1, 0},
      {SharedKind::Digits, "12 3\n-4", "12 3\n-4", 5, 2},
      {SharedKind::Decimals, "1.5 -2e3", "1.5 -2e3", 6, 2},
      {SharedKind::Decimals, std::string(299, '1') + "2", std::string(299, '1') + "2", 299, 1},
  };
  for (const auto& c : cases) {
    SharedState state;
    EXPECT_EQ(SharedRunPlain(c.kind, Bytes(c.a), Bytes(c.b), c.a.size(), state), c.shared) << c.a;
    EXPECT_EQ(state.count, c.count) << c.a;
  }
  SharedState afterCr;
  afterCr.carry = true;
  EXPECT_EQ(SharedRunPlain(SharedKind::Lines, Bytes("\nx"), Bytes("\nx"), 2, afterCr), 2u);
  EXPECT_EQ(afterCr.count, 0u) << "the LF of a CR LF";
}

}  // namespace
}  // namespace checklib
