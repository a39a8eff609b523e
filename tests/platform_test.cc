/*
 * Checks the platform layer's argument access, write loop, standard output and, outside Windows,
 * tone encoding, with FakeSystem standing in for the system where one is needed.
 */
#include "checklib/platform.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_system.h"

#if !defined(_WIN32)
#include "checklib/platform_posix.h"
#endif

namespace checklib {
namespace {

// The library's internal parts, which these tests reach.
using namespace detail;

using testing_support::FakeSystem;

TEST(ArgumentsTest, ComeThroughTheCommandLineSeamWholeAndAsCutTexts) {
  FakeSystem system;
  const std::string deep = std::string(300, 'd');
  // Starts at a value no count can have, so a body that never ran fails the test.
  int count = -1;
  std::string shown, whole, missing;
  system.Run({"C:\\TESTS\\CHECK.EXE", "a", deep}, [&] {
    count = ArgumentCount();
    shown = Argument(2).view();
    whole = std::string(ArgumentPath(2), ArgumentPath(2) + deep.size());
    missing = Argument(3).view();
  });
  EXPECT_EQ(count, 2);
  // Argument keeps the first 255 of the 300 characters, while ArgumentPath reaches them all.
  EXPECT_EQ(shown, deep.substr(0, 255));
  EXPECT_EQ(whole, deep);
  EXPECT_EQ(missing, "");
}

long NoProgress(FileHandle, const void*, std::size_t) { return 0; }

TEST(WriteAllTest, AWriteThatMakesNoProgressFails) {
  EXPECT_EQ(WriteAll(NoProgress, 0, "x", 1), IoFailed);
}

TEST(StandardOutputTest, WritesThroughTheSeamAndAFailureIsSticky) {
  FakeSystem system;
  WriteStandardOutput("5\n");
  // The explicit length keeps the zero byte, at which a plain literal would end.
  WriteStandardOutput(std::string_view("a\0b", 3));
  EXPECT_EQ(system.standardOutput, std::string("5\na\0b", 5));
  EXPECT_EQ(ReadIoStatus(), 0);

  system.standardOutputFails = true;
  WriteStandardOutput("lost");
  system.standardOutputFails = false;
  // The system accepts writes again here, so only the remembered failure can keep this text out.
  WriteStandardOutput("also lost");
  EXPECT_EQ(ReadIoStatus(), IoFailed);
  EXPECT_EQ(system.standardOutput, std::string("5\na\0b", 5));
}

#if !defined(_WIN32)
// The period is cut, not rounded: 1193180 / 100 = 11931.8 gives 11931.
TEST(ToneRequestTest, LengthInTheHighHalfAndTimerPeriodInTheLow) {
  // 1193180 Hz is the PC timer; the kernel ends the tone itself after the length.
  EXPECT_EQ(ToneRequest(100, 30), (30UL << 16) | 11931UL);
  EXPECT_EQ(ToneRequest(1000, 65535), (65535UL << 16) | 1193UL);
}
#endif

}  // namespace
}  // namespace checklib
