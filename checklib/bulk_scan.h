// Comparing and counting many bytes at a time, for the comparisons in bulk of two readers'
// buffers. Portable C++ with an x86 vector path (SSE2, which every x86-64 processor has).
#ifndef CHECKLIB_BULK_SCAN_H_
#define CHECKLIB_BULK_SCAN_H_

#include <cstddef>
#include <cstdint>

namespace checklib {

// The offset of the first byte where a[0, size) and b[0, size) differ, or size.
std::size_t FindDifference(const unsigned char* a, const unsigned char* b, std::size_t size);

// How many tokens start in data[0, size): non-blank bytes that follow a blank, or the start
// when `inToken` is false. `inToken` becomes whether the last byte is not a blank.
std::uint64_t CountTokenStarts(const unsigned char* data, std::size_t size, bool& inToken);

// How many line ends data[0, size) holds: every CR, and every LF that does not follow a CR.
// `afterCr` says whether the byte before data was a CR, and becomes whether the last one is.
std::uint64_t CountLineEnds(const unsigned char* data, std::size_t size, bool& afterCr);

// The offset of the first byte that is neither a digit nor a blank, or size.
std::size_t FindNonDigit(const unsigned char* data, std::size_t size);

// The plain forms, a byte at a time: the references the vector paths must agree with.
std::size_t FindDifferencePlain(const unsigned char* a, const unsigned char* b, std::size_t size);
std::uint64_t CountTokenStartsPlain(const unsigned char* data, std::size_t size, bool& inToken);
std::uint64_t CountLineEndsPlain(const unsigned char* data, std::size_t size, bool& afterCr);
std::size_t FindNonDigitPlain(const unsigned char* data, std::size_t size);

}  // namespace checklib

#endif  // CHECKLIB_BULK_SCAN_H_
