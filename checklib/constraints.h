// Which constraints a test reaches: per variable name, the smallest and the largest value
// strict reading took, whether each bound was reached, and the bounds, written in the format
// the problem package tools read, so that a jury sees which bounds its tests never reach.
// Portable C++ over the platform layer.
#ifndef CHECKLIB_CONSTRAINTS_H_
#define CHECKLIB_CONSTRAINTS_H_

#include <string_view>

#include "checklib/platform.h"

namespace checklib {

// Whether values are being recorded; off unless a file to write them to was named.
inline CHECKLIB_CONSTINIT bool RecordingConstraints = false;

// Starts recording, for the file at `path` (the whole path, kept by the caller).
void RecordConstraintsFor(NativePath path);
// Forgets every record and stops recording.
void ResetConstraints();

// A value of `name` read within [low, high]. Names beyond the first kMaxConstraintNames are not
// recorded.
inline constexpr int kMaxConstraintNames = 256;
void RecordInteger(std::string_view name, long long value, long long low, long long high);
void RecordReal(std::string_view name, double value, double low, double high);

// Writes one line per name, "NAME NAME has_min has_max min max low high", in the order the
// names were first read; true when written (or when nothing is recorded).
bool WriteConstraints();
// The file's name as a text, for the message saying it could not be written.
ShortText ConstraintsFileName();

}  // namespace checklib

#endif  // CHECKLIB_CONSTRAINTS_H_
