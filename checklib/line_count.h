// Where a reader is in its file, as line and column: the line ends (CR LF, CR and LF, as the
// scanner reads them) of the bytes a reader replaces are counted in bulk as it replaces them, so
// that reading pays one vector pass a buffer and nothing a byte, and a place is found only when a
// message names it. Portable C++ with x86 vector paths (SSE2, AVX2) run at the level vector_level.h
// chose.
#ifndef CHECKLIB_LINE_COUNT_H_
#define CHECKLIB_LINE_COUNT_H_

#include <cstddef>
#include <cstdint>

#include "checklib/config.h"

namespace checklib {

// A place in the data: both counted from 1, the column in bytes.
struct TextPosition {
  std::uint64_t line = 1;
  std::uint64_t column = 1;
};

// A byte offset in the data and the line it is on.
struct TrackedPlace {
  std::uint64_t offset = 0;
  // Lines are counted from 0 here, so that the zeroed state is the start of the data.
  std::uint64_t line = 0;
  std::uint64_t lineStart = 0;

  TextPosition Position() const { return {line + 1, offset - lineStart + 1}; }
};

namespace detail {

// The number of line ends in data[0, size): every CR, and every LF that does not follow a CR.
// `afterCr` says whether the byte before data[0] was a CR.
std::size_t CountLineEnds(const unsigned char* data, std::size_t size, bool afterCr);
// The same a byte at a time: the plain level, and the reference the vector paths must agree
// with.
std::size_t CountLineEndsPlain(const unsigned char* data, std::size_t size, bool afterCr);

// The lines of the bytes a reader has replaced, and one marked place, which may be among them.
class LineCount {
 public:
  // The bytes about to be replaced: data[0, size), which began where the last ones ended.
  void Pass(const unsigned char* data, std::size_t size);
  // The offset of the first byte in memory.
  std::uint64_t Start() const { return start_.offset; }

  // Remembers `offset`, at or after Start(), for Marked().
  void Mark(std::uint64_t offset) {
    markResolved_ = false;
    mark_.offset = offset;
  }
  // The place of the marked offset; `data` holds the bytes in memory, from Start() on.
  TrackedPlace Marked(const unsigned char* data, std::size_t size) const;
  // The place of an offset at or after Start(), within or just after `data`.
  TrackedPlace PlaceOf(std::uint64_t offset, const unsigned char* data, std::size_t size) const;

 private:
  // The first byte in memory, the line it is on and where that line began.
  TrackedPlace start_;
  TrackedPlace mark_;
  // Whether mark_ holds its line: found when the bytes it is in were replaced.
  bool markResolved_ = false;
  // Whether the byte before the first in memory was a CR, whose LF is not a line end of its own.
  bool afterCr_ = false;
};

}  // namespace detail
}  // namespace checklib

#endif  // CHECKLIB_LINE_COUNT_H_
