#include "checklib/line_count.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace checklib {
namespace {

// The library's internal parts, which these tests reach.
using namespace detail;

const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

TEST(LineCountTest, CountsAgreeWithThePlainCountAtEveryLength) {
  // Line ends at every offset of buffers long enough for the vector paths, with and without a
  // CR before the data, so that a lane or block boundary cannot split a CR LF unseen.
  const std::string ends[] = {"\r", "\n", "\r\n", "\n\r"};
  for (std::size_t length : {1, 16, 17, 31, 32, 33, 63, 64, 65, 100, 128, 129, 130, 257}) {
    for (std::size_t at = 0; at + 1 < length; ++at) {
      for (const std::string& end : ends) {
        for (const bool afterCr : {false, true}) {
          std::string bytes(length, 'x');
          bytes.replace(at, end.size(), end);
          bytes.resize(length);
          bytes[0] = afterCr && at % 2 == 0 ? '\n' : bytes[0];
          ASSERT_EQ(CountLineEnds(Bytes(bytes), bytes.size(), afterCr),
                    CountLineEndsPlain(Bytes(bytes), bytes.size(), afterCr))
              << "length " << length << " at " << at << " after CR " << afterCr;
        }
      }
    }
  }
}

TEST(LineCountTest, CountsAgreeOnRandomAndLongBuffers) {
  std::mt19937 random(24);
  for (int round = 0; round < 500; ++round) {
    std::string bytes(random() % 20000, 'a');
    const char alphabet[] = {'\r', '\n', 'a', ' '};
    for (char& c : bytes) c = alphabet[random() % 4];
    const bool afterCr = random() % 2 == 0;
    ASSERT_EQ(CountLineEnds(Bytes(bytes), bytes.size(), afterCr),
              CountLineEndsPlain(Bytes(bytes), bytes.size(), afterCr))
        << "round " << round;
  }
  // Every byte a line end, beyond the 255 steps a byte lane holds.
  const std::string lfs(40000, '\n');
  EXPECT_EQ(CountLineEnds(Bytes(lfs), lfs.size(), false), 40000u);
  std::string crLfs;
  for (int i = 0; i < 20000; ++i) crLfs += "\r\n";
  EXPECT_EQ(CountLineEnds(Bytes(crLfs), crLfs.size(), false), 20000u);
  EXPECT_EQ(CountLineEnds(Bytes(crLfs) + 1, crLfs.size() - 1, true), 19999u);
}

TEST(LineCountTest, PlacesAcrossBuffers) {
  const std::string many(2000, '\n');
  const struct {
    const char* name;
    // The buffers the reader holds one after the other; the mark is made while the one it
    // falls in (or, for the end of the data, the last) is in memory.
    std::vector<std::string> buffers;
    std::uint64_t mark;
    TextPosition expected;
  } cases[] = {
      {"the first byte", {"abc"}, 0, {1, 1}},
      {"after an LF", {"a\nbc"}, 3, {2, 2}},
      {"CR LF is one line end", {"a\r\nb"}, 3, {2, 1}},
      {"a lone CR ends a line", {"a\rb"}, 2, {2, 1}},
      {"LF CR is two", {"a\n\rb"}, 3, {3, 1}},
      {"CR LF split between buffers", {"a\r", "\nb"}, 3, {2, 1}},
      {"an empty line", {"\n\n", "x"}, 2, {3, 1}},
      {"the mark in a buffer since replaced", {"ab\ncd", "ef\ng"}, 4, {2, 2}},
      {"a line across three buffers", {"x\nabc", "def", "gh"}, 7, {2, 6}},
      {"no line end before a later buffer", {"abc", "def"}, 4, {1, 5}},
      {"the end of the data", {"a\n"}, 2, {2, 1}},
      {"the end after empty buffers", {"a\n", "", "b"}, 3, {2, 2}},
      {"many line ends in bulk", {many, "xyz"}, 2002, {2001, 3}},
  };
  for (const auto& c : cases) {
    LineCount count;
    std::uint64_t start = 0;
    bool marked = false;
    for (std::size_t i = 0; i < c.buffers.size(); ++i) {
      const std::string& buffer = c.buffers[i];
      const bool last = i + 1 == c.buffers.size();
      if (!marked && (c.mark < start + buffer.size() || last)) {
        count.Mark(c.mark);
        marked = true;
      }
      if (!last) count.Pass(Bytes(buffer), buffer.size());
      start += buffer.size();
    }
    const std::string& held = c.buffers.back();
    const TrackedPlace place = count.Marked(Bytes(held), held.size());
    EXPECT_EQ(place.offset, c.mark) << c.name;
    EXPECT_EQ(place.Position().line, c.expected.line) << c.name;
    EXPECT_EQ(place.Position().column, c.expected.column) << c.name;
  }
}

}  // namespace
}  // namespace checklib
