// Portable C++: the processor is asked through the compiler's built-ins only.
#include "checklib/vector_level.h"

namespace checklib::detail {

// Not chosen yet: one past the highest level.
CHECKLIB_INLINE constexpr std::uint8_t kUnchosen =
    static_cast<std::uint8_t>(VectorLevel::Avx512) + 1;

CHECKLIB_INLINE CHECKLIB_CONSTINIT std::uint8_t ChosenLevel = kUnchosen;

CHECKLIB_INLINE VectorLevel SupportedVectorLevel() {
#ifdef CHECKLIB_X86_VECTORS
  __builtin_cpu_init();
  // The AVX2 code counts and finds bits with the instructions every processor that has AVX2
  // has beside it, but which are not part of it.
  if (!(__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
        __builtin_cpu_supports("popcnt"))) {
    return VectorLevel::Sse2;
  }
  // The compiler's answer for AVX-512 includes the system's: it saves their registers.
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                 __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2")
             ? VectorLevel::Avx512
             : VectorLevel::Avx2;
#else
  return VectorLevel::Plain;
#endif
}

CHECKLIB_INLINE VectorLevel ActiveVectorLevel() {
  if (ChosenLevel == kUnchosen) ChosenLevel = static_cast<std::uint8_t>(SupportedVectorLevel());
  return static_cast<VectorLevel>(ChosenLevel);
}

CHECKLIB_INLINE bool ForceVectorLevel(VectorLevel level) {
  if (level > SupportedVectorLevel()) return false;
  ChosenLevel = static_cast<std::uint8_t>(level);
  return true;
}

CHECKLIB_INLINE const char* VectorLevelName(VectorLevel level) {
  switch (level) {
    case VectorLevel::Plain:
      return "plain";
    case VectorLevel::Sse2:
      return "sse2";
    case VectorLevel::Avx2:
      return "avx2";
    case VectorLevel::Avx512:
      return "avx512";
  }
  return "?";
}

}  // namespace checklib::detail
