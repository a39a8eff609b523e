// The `.interaction` transcript: lines by direction in the order they were complete, passes
// apart, cut at whole lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interact/transcript.h"

namespace {

using interact::Direction;
using interact::Transcript;

constexpr Direction kFrom = Direction::FromSolution;
constexpr Direction kTo = Direction::ToSolution;

struct Piece {
  Direction direction;
  const char* bytes;  // "---" alone: the next pass
};

struct Row {
  const char* name;
  std::size_t capacity;
  std::vector<Piece> pieces;
  const char* expected;
  bool cut;
};

const Row kRows[] = {
    {"Exchange",
     100,
     {{kTo, "10\n"}, {kFrom, "5\n"}, {kTo, "bigger\n"}},
     "<10\n>5\n<bigger\n",
     false},
    {"Nothing", 100, {}, "", false},
    // Lines arrive in pieces; a line is placed when it is complete.
    {"LineInPieces", 100, {{kFrom, "12"}, {kTo, "a\n"}, {kFrom, "3\n"}}, "<a\n>123\n", false},
    {"SeveralLinesAtOnce", 100, {{kFrom, "1\n2\n3\n"}}, ">1\n>2\n>3\n", false},
    {"EmptyLine", 100, {{kFrom, "\n"}}, ">\n", false},
    // Lines left open at the end are ended, the one begun first first.
    {"OpenAtTheEnd", 100, {{kTo, "x"}, {kFrom, "y"}}, "<x\n>y\n", false},
    {"OpenAtTheEndOtherOrder", 100, {{kFrom, "y"}, {kTo, "x"}}, ">y\n<x\n", false},
    // Bytes are kept as they are, CR included.
    {"RawBytes", 100, {{kFrom, "a\r\n\x1b[2J\n"}}, ">a\r\n>\x1b[2J\n", false},
    {"Passes", 100, {{kTo, "1"}, {kFrom, "---"}, {kTo, "2\n"}}, "<1\n---\n<2\n", false},
    // The capacity.
    {"ExactlyFull", 6, {{kFrom, "1\n2\n"}}, ">1\n>2\n", false},
    {"CutAtAWholeLine", 6, {{kFrom, "1\n22\n3\n"}}, ">1\n", true},
    {"NothingAfterTheCut", 4, {{kFrom, "1\n2345\n"}, {kTo, "6\n"}}, ">1\n", true},
    {"LineLongerThanEverything", 4, {{kFrom, "123456789"}, {kFrom, "0\n"}}, "", true},
};

TEST(InteractTranscript, Table) {
  for (const Row& row : kRows) {
    Transcript transcript(row.capacity);
    for (const Piece& piece : row.pieces) {
      if (std::string(piece.bytes) == "---") {
        transcript.NextPass();
      } else {
        transcript.Record(piece.direction, piece.bytes);
      }
    }
    EXPECT_EQ(transcript.Finish(), row.expected) << row.name;
    EXPECT_EQ(transcript.cut(), row.cut) << row.name;
  }
}

}  // namespace
