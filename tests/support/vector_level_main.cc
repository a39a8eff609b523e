// The unit tests' main. With --vector-level=NAME (plain, sse2, avx2, avx512) the library's vector
// code runs at that level for the whole run, so the lower levels' paths are tested on a processor
// that has the higher ones; on one that lacks the level no test runs, and it says so.
// Without it the tests run at the best level the processor has.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "checklib/vector_level.h"

namespace {

using checklib::detail::VectorLevel;

// A reset of the library between checks must keep the forced level; if one did not, the rest
// of the run would test another level than it says.
class LevelKept : public testing::Environment {
 public:
  explicit LevelKept(VectorLevel level) : level_(level) {}
  void TearDown() override {
    EXPECT_EQ(checklib::detail::ActiveVectorLevel(), level_)
        << "the forced vector level " << checklib::detail::VectorLevelName(level_) << " was lost";
  }

 private:
  VectorLevel level_;
};

bool LevelNamed(const char* name, VectorLevel* level) {
  for (const VectorLevel candidate :
       {VectorLevel::Plain, VectorLevel::Sse2, VectorLevel::Avx2, VectorLevel::Avx512}) {
    if (std::strcmp(name, checklib::detail::VectorLevelName(candidate)) == 0) {
      *level = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  constexpr char kOption[] = "--vector-level=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kOption, sizeof kOption - 1) != 0) {
      std::fprintf(stderr, "unknown argument %s\n", argv[i]);
      return 2;
    }
    VectorLevel level;
    if (!LevelNamed(argv[i] + sizeof kOption - 1, &level)) {
      std::fprintf(stderr, "no vector level %s (plain, sse2, avx2, avx512)\n",
                   argv[i] + sizeof kOption - 1);
      return 2;
    }
    if (!checklib::detail::ForceVectorLevel(level)) {
      // In GoogleTest's words, which CTest takes for a skipped test.
      std::printf("[  SKIPPED ] this processor or build has no %s level: no test runs at it\n",
                  checklib::detail::VectorLevelName(level));
      return 0;
    }
    testing::AddGlobalTestEnvironment(new LevelKept(level));
  }
  return RUN_ALL_TESTS();
}
