// Where strict reading is in a file: the line and the column of the next byte, the start of
// the last value read, and enough of the bytes already read to show the line around either,
// in constant memory however long the line. Portable C++: no system calls.
#ifndef CHECKLIB_STRICT_TRACK_H_
#define CHECKLIB_STRICT_TRACK_H_

#include <cstdint>
#include <string_view>

#include "checklib/line_count.h"
#include "checklib/strict_message.h"

namespace checklib {

class StrictTrack {
 public:
  // The last bytes before the part of the data in memory: more than an excerpt needs before
  // any position, and more than the longest value the fast paths read.
  static constexpr int kHistory = 256;

  // The next byte, and the start of the last value read.
  TrackedPlace next;
  TrackedPlace mark;
  // Where byte 26 ends the data in memory (clipAt), found for the bytes that end at clipFor,
  // where the native protocol has it so.
  const char* clipFor = nullptr;
  const char* clipAt = nullptr;

  // Called when the bytes in memory, `fill`, starting at offset `fillStart`, are about to be
  // replaced by the next ones.
  void Keep(std::string_view fill, std::uint64_t fillStart);

  // The byte at `offset` if it is kept or in `fill` (which starts at `fillStart`).
  bool ByteAt(std::uint64_t offset, std::string_view fill, std::uint64_t fillStart,
              unsigned char* byte) const;

 private:
  std::uint64_t historyEnd_ = 0;
  int historySize_ = 0;
  unsigned char history_[kHistory] = {};
  // The mark's neighbourhood, kept once it would leave the history; keptMark_ is the mark's
  // offset plus 1 (0: nothing kept).
  std::uint64_t keptMark_ = 0;
  std::uint64_t keptStart_ = 0;
  int keptSize_ = 0;
  unsigned char kept_[kExcerptBefore + kExcerptAfter + kFoundBytes] = {};
};

}  // namespace checklib

#endif  // CHECKLIB_STRICT_TRACK_H_
