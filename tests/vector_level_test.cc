#include "checklib/vector_level.h"

#include <gtest/gtest.h>

#include <string>

namespace checklib::detail {
namespace {

// Every level up to the processor's own can be forced and is then the one that runs; a level
// beyond it is refused and changes nothing, since its instructions would not run.
TEST(VectorLevelTest, ForcedLevelsUpToTheSupportedOne) {
  const VectorLevel before = ActiveVectorLevel();
  const VectorLevel supported = SupportedVectorLevel();
  for (const VectorLevel level :
       {VectorLevel::Plain, VectorLevel::Sse2, VectorLevel::Avx2, VectorLevel::Avx512}) {
    ASSERT_TRUE(ForceVectorLevel(VectorLevel::Plain));
    EXPECT_EQ(ForceVectorLevel(level), level <= supported) << VectorLevelName(level);
    EXPECT_EQ(ActiveVectorLevel(), level <= supported ? level : VectorLevel::Plain)
        << VectorLevelName(level);
  }
  ASSERT_TRUE(ForceVectorLevel(before));
}

#ifdef CHECKLIB_X86_VECTORS
// The level the library finds by asking the processor itself is the one the compiler's own
// survey of it gives.
TEST(VectorLevelTest, SupportedLevelIsTheCompilersSurveys) {
  __builtin_cpu_init();
  VectorLevel surveyed = VectorLevel::Sse2;
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
      __builtin_cpu_supports("popcnt")) {
    surveyed = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                       __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2")
                   ? VectorLevel::Avx512
                   : VectorLevel::Avx2;
  }
  EXPECT_EQ(VectorLevelName(SupportedVectorLevel()), std::string(VectorLevelName(surveyed)));
}
#endif

}  // namespace
}  // namespace checklib::detail
