// Portable C++: no system calls.
#include "checklib/strict_track.h"

#include <cstring>

namespace checklib {

CHECKLIB_INLINE void StrictTrack::Keep(std::string_view fill, std::uint64_t fillStart) {
  const std::uint64_t fillEnd = fillStart + fill.size();
  // The bytes an excerpt or a found token at the mark may need, before they leave the history.
  // Any of them after the fill are close enough to the mark's end to stay in the history.
  const std::uint64_t lineBefore = mark.offset - mark.lineStart;
  const std::uint64_t start =
      mark.offset - (lineBefore < kExcerptBefore ? lineBefore : kExcerptBefore);
  if (start + kHistory < fillEnd && keptMark_ != mark.offset + 1) {
    keptMark_ = mark.offset + 1;
    keptStart_ = start;
    keptSize_ = 0;
    for (std::uint64_t offset = start; keptSize_ < static_cast<int>(sizeof kept_); ++offset) {
      unsigned char byte = 0;
      if (!ByteAt(offset, fill, fillStart, &byte)) break;
      kept_[keptSize_++] = byte;
    }
  }
  if (historyEnd_ != fillStart) historySize_ = 0;
  if (fill.size() >= kHistory) {
    std::memcpy(history_, fill.data() + fill.size() - kHistory, kHistory);
    historySize_ = kHistory;
  } else {
    const int added = static_cast<int>(fill.size());
    const int kept = historySize_ < kHistory - added ? historySize_ : kHistory - added;
    std::memmove(history_, history_ + historySize_ - kept, static_cast<std::size_t>(kept));
    std::memcpy(history_ + kept, fill.data(), fill.size());
    historySize_ = kept + added;
  }
  historyEnd_ = fillEnd;
}

CHECKLIB_INLINE bool StrictTrack::ByteAt(std::uint64_t offset, std::string_view fill,
                                         std::uint64_t fillStart, unsigned char* byte) const {
  if (offset >= fillStart && offset - fillStart < fill.size()) {
    *byte = static_cast<unsigned char>(fill[static_cast<std::size_t>(offset - fillStart)]);
    return true;
  }
  if (offset < historyEnd_ && historyEnd_ - offset <= static_cast<std::uint64_t>(historySize_)) {
    *byte = history_[static_cast<std::uint64_t>(historySize_) - (historyEnd_ - offset)];
    return true;
  }
  if (keptMark_ != 0 && offset >= keptStart_ &&
      offset - keptStart_ < static_cast<std::uint64_t>(keptSize_)) {
    *byte = kept_[offset - keptStart_];
    return true;
  }
  return false;
}

}  // namespace checklib
