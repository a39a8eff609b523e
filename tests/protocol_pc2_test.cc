// The PC² protocol over the fake system: the result file's faults and its security attribute.
#include <gtest/gtest.h>

#include <string>

#include "checklib/checklib.h"
#include "fake_system.h"

namespace checklib {
namespace {

using testing_support::FakeSystem;

// Lays three empty test files and runs the body with the result name as the fourth argument. A
// fault on the result file has to be laid before this call, because the run itself writes that
// file.
int RunWith(FakeSystem& system, const std::string& result, ResultNumber resultNumber) {
  system.AddFile("input", "");
  system.AddFile("output", "");
  system.AddFile("answer", "");
  // The body captures nothing, so the verdict reaches it through a static, assigned anew before
  // each run.
  static ResultNumber chosen;
  chosen = resultNumber;
  return system.Run(
      {"checker", "input", "output", "answer", result},
      [] {
        StartCheck();
        FinishCheck(chosen, "");
      },
      Protocol::Pc2);
}

TEST(Pc2ProtocolTest, ANameThatIsNotUtf8IsShownByItsGlyphs) {
  FakeSystem system;
  // Byte 0xFF occurs nowhere in valid UTF-8, and XML 1.0 does not allow the control character
  // 0x01, so neither can stand in the attribute as it is.
  const std::string name = "r\xff\x01.xml";
  EXPECT_EQ(RunWith(system, name, ResultOk), 0);
  // On Windows the name's text is code page 866, which lacks U+00FF and shows it as '?'.
#if defined(_WIN32)
  const std::string shown = "r?☺.xml";
#else
  const std::string shown = "r\u00a0☺.xml";
#endif
  // The file is looked up by its raw bytes; only the attribute carries the shown text.
  EXPECT_EQ(system.File(name).bytes,
            "<?xml version=\"1.0\"?><result outcome=\"accepted\" security=\"" + shown +
                "\">OK</result>\n");
  EXPECT_FALSE(system.terminalAllowed);
}

TEST(Pc2ProtocolTest, AResultThatCannotBeWrittenIsACheckFailure) {
  for (const auto& c : testing_support::kWriteFaults) {
    FakeSystem system;
    system.AddFile("result", "old");
    c.set(system.File("result"));
    EXPECT_EQ(RunWith(system, "result", ResultWrongAnswer), ResultCheckFailure) << c.name;
    EXPECT_EQ(system.console, "FAIL Check failed Cannot create the result file result\n") << c.name;
  }
}

TEST(Pc2ProtocolTest, ACheckFailureWritesNoResult) {
  FakeSystem system;
  EXPECT_EQ(RunWith(system, "result", ResultCheckFailure), ResultCheckFailure);
  // The file is not even created, so no outcome can be read from it.
  EXPECT_EQ(system.files.count("result"), 0u);
  EXPECT_EQ(system.console, "FAIL Check failed\n");
}

}  // namespace
}  // namespace checklib
