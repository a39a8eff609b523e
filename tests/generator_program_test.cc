// The README's example generator run as a jury runs it: its standard output compared byte for
// byte (by digest) with the committed tests, its mistakes on standard error with status 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "sha256.h"

namespace {

using namespace testing_support;

TEST(GeneratorProgramTest, TheSameArgumentsGiveTheCommittedTest) {
  struct Row {
    std::vector<std::string> arguments;
    const char* sha256;
  };
  // The toolchain test gets the same digests from the single header with every compiler.
  const Row rows[] = {
      {{"2", "0"}, "08a675ef02ad57266f39c308294ccbd274d328f002e16c1d463ae19052a36a15"},
      {{"10", "5"}, "caa0ce160f8d99deb47140a80a09cd05f67ebc518729493f25d24f818234f411"},
      {{"10", "5", "random"}, "014dc99f8020531c7e08695055b8e6d24574624633a9025f7d717b0566d00855"},
      {{"10", "5", "path"}, "e917d94b8b58055ae5705a0a557855e47407cf09195a365d6716377da5490002"},
      {{"1000", "2000", "star"},
       "9e7e1141bb77f7a5ef3ef0e1f7e4752c2592439554fa91b615ed3c6cd7e7e421"},
      {{"100000", "100000"}, "9f70ce086ee1f4aa7c75346ac5c50a1ac23d3b40a78a9be8bf520dd671b1dd60"},
  };
  for (const Row& row : rows) {
    const std::string name = ::testing::PrintToString(row.arguments);
    const RunResult first = RunProgram(EXAMPLE_GENERATOR_PATH, row.arguments);
    EXPECT_EQ(first.exitStatus, 0) << name << ": " << first.err;
    EXPECT_EQ(first.err, "") << name;
    EXPECT_EQ(Sha256Hex(first.out), row.sha256) << name;
    const RunResult second = RunProgram(EXAMPLE_GENERATOR_PATH, row.arguments);
    EXPECT_TRUE(second.out == first.out) << name << ": a second run differs";
  }
}

TEST(GeneratorProgramTest, MistakesInTheArgumentsEndWithStatus1) {
  struct Row {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;  // UTF-8, as standard error shows it
  };
  const Row rows[] = {
      {"not a number", {"x", "5"}, "Expected an integer in argument 1, got x"},
      {"out of range", {"1", "5"}, "Out of range: argument 1 = 1, allowed [2, 100000]"},
      {"missing", {"10"}, "Missing generator argument 2"},
      {"no arguments", {}, "Missing generator argument 1"},
      {"the generator's own check", {"10", "5", "ring"}, "the shape must be random, path or star"},
  };
  for (const Row& row : rows) {
    const RunResult run = RunProgram(EXAMPLE_GENERATOR_PATH, row.arguments);
    EXPECT_EQ(run.exitStatus, 1) << row.name;
    EXPECT_EQ(run.err, row.message + "\n") << row.name;
    EXPECT_EQ(run.out, "") << row.name << ": nothing of a failed test is written";
  }
}

}  // namespace
