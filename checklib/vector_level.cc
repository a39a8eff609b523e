// Portable C++: the processor is asked with the compiler's own cpuid header.
#include "checklib/vector_level.h"

#ifdef CHECKLIB_X86_VECTORS
#include <cpuid.h>
#endif

namespace checklib::detail {

// Not chosen yet: one past the highest level.
CHECKLIB_INLINE constexpr std::uint8_t kUnchosen =
    static_cast<std::uint8_t>(VectorLevel::Avx512) + 1;

CHECKLIB_INLINE CHECKLIB_CONSTINIT std::uint8_t ChosenLevel = kUnchosen;

#ifdef CHECKLIB_X86_VECTORS
// The registers' states the system saves (XCR0), which the processor says it can be asked for.
CHECKLIB_INLINE std::uint64_t SavedRegisterStates() {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return std::uint64_t{high} << 32 | low;
}

CHECKLIB_INLINE bool Bit(unsigned word, int bit) { return (word >> bit & 1) != 0; }
#endif

// The processor is asked itself, for the few features the levels need, and only where a level
// is wanted: the compiler's built-ins for it survey the whole processor when any program that
// uses them starts, and in a virtual machine each question goes to the host, which costs a
// small check a tenth of a millisecond.
CHECKLIB_INLINE VectorLevel SupportedVectorLevel() {
#ifdef CHECKLIB_X86_VECTORS
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  if (__get_cpuid_max(0, nullptr) < 7 || __get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
    return VectorLevel::Sse2;
  }
  // AVX with the system saving its registers (SSE's and AVX's states), and POPCNT.
  if (!Bit(ecx, 27) || !Bit(ecx, 28) || !Bit(ecx, 23)) return VectorLevel::Sse2;
  const std::uint64_t states = SavedRegisterStates();
  if ((states & 0x6) != 0x6) return VectorLevel::Sse2;
  __cpuid_count(7, 0, eax, ebx, ecx, edx);
  // The AVX2 code counts and finds bits with the instructions every processor that has AVX2
  // has beside it, but which are not part of it (BMI1 and POPCNT).
  if (!Bit(ebx, 5) || !Bit(ebx, 3)) return VectorLevel::Sse2;
  // AVX-512 F, BW, VL and VBMI2, with the system saving its masks and upper registers.
  const bool avx512 =
      (states & 0xE0) == 0xE0 && Bit(ebx, 16) && Bit(ebx, 30) && Bit(ebx, 31) && Bit(ecx, 6);
  return avx512 ? VectorLevel::Avx512 : VectorLevel::Avx2;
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
