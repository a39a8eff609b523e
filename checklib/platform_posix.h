// What the POSIX realisation of the platform layer computes without a system call, exposed so
// that a test can check it where the device itself cannot be had.
#ifndef CHECKLIB_PLATFORM_POSIX_H_
#define CHECKLIB_PLATFORM_POSIX_H_

#include "checklib/config.h"

namespace checklib::detail {

// The argument of the Linux console's KDMKTONE request: the length in milliseconds in the high
// 16 bits, the timer period of the pitch in the low 16.
unsigned long ToneRequest(int hertz, int milliseconds);

}  // namespace checklib::detail

#endif  // CHECKLIB_PLATFORM_POSIX_H_
