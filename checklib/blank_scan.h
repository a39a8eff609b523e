// Finding the end of a run of blanks many bytes at a time. Portable C++ with x86 vector paths
// (SSE2, AVX2) run at the level vector_level.h chose.
#ifndef CHECKLIB_BLANK_SCAN_H_
#define CHECKLIB_BLANK_SCAN_H_

#include <cstddef>

#include "checklib/config.h"

namespace checklib::detail {

// The offset of the first byte of data[0, size) that is not a blank (tab, LF, CR, space), or
// size. Byte 26 is not a blank, so a scan never runs past the end of the data.
std::size_t FindNonBlank(const unsigned char* data, std::size_t size);

// The same, a byte at a time: the plain level, and the reference the vector paths must agree
// with.
std::size_t FindNonBlankPlain(const unsigned char* data, std::size_t size);

}  // namespace checklib::detail

#endif  // CHECKLIB_BLANK_SCAN_H_
