#include "checklib/vector_level.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace checklib::detail
