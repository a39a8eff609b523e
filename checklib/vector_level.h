// The one choice of the vector code's instruction set, made once at run time for the whole
// library, and the way tests force a lower one so that every path runs on any machine.
#ifndef CHECKLIB_VECTOR_LEVEL_H_
#define CHECKLIB_VECTOR_LEVEL_H_

#include <cstdint>

#include "checklib/config.h"

// The x86 vector paths are compiled where the compiler offers their intrinsics; elsewhere
// every level below is the plain one.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CHECKLIB_X86_VECTORS 1
#endif

// What the code of the AVX-512 level is compiled for: AVX2's, and AVX-512's that level needs.
#define CHECKLIB_AVX512_TARGET "avx2,bmi,popcnt,avx512f,avx512bw,avx512vl,avx512vbmi2"

namespace checklib::detail {

// In the order of what they need of the processor.
enum class VectorLevel : std::uint8_t {
  // A byte at a time, portable C++.
  Plain,
  // 16 bytes at a time; every x86-64 processor has it.
  Sse2,
  // 32 bytes at a time, where the processor has it.
  Avx2,
  // AVX2, and AVX-512 with its bytes' masks and compress (F, BW, VL and VBMI2), where the
  // processor and the system have them.
  Avx512,
};

// The highest level this processor and this build run. Asks the processor each time.
VectorLevel SupportedVectorLevel();

// The level the vector code runs at: the supported one, asked of the processor on the first
// call only (a small check that never scans a long run never asks), unless a test forced one.
VectorLevel ActiveVectorLevel();

// For tests: runs the vector code at `level` from now on. False, changing nothing, when the
// processor or the build lacks it. The level is the processor's, not a check's: resetting the
// library's state between checks keeps it.
bool ForceVectorLevel(VectorLevel level);

// "plain", "sse2", "avx2" or "avx512", as tests name the levels.
const char* VectorLevelName(VectorLevel level);

}  // namespace checklib::detail

#endif  // CHECKLIB_VECTOR_LEVEL_H_
