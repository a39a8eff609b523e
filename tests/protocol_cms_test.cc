// The CMS protocol over the fake system: what the seam is asked for, and the faults a real run
// cannot show.
#include <gtest/gtest.h>

#include <string>

#include "checklib/checklib.h"
#include "fake_system.h"

namespace checklib {
namespace {

using testing_support::FakeSystem;

// Compares the first lines of the output and the answer.
void CompareFirstLines() {
  StartCheck();
  const ShortText expected = AnswerScanner.ReadLineText();
  const ShortText received = OutputScanner.ReadLineText();
  FinishCheck(expected == received ? ResultOk : ResultWrongAnswer, "");
}

TEST(CmsProtocolTest, ReadsTheFilesForReadingOnlyAndNeverTheTerminal) {
  FakeSystem system{detail::TerminalConsole};
  system.AddFile("input", "");
  system.AddFile("answer", "7");
  system.AddFile("output", "7");
  for (const char* name : {"input", "answer", "output"}) system.File(name).readOnly = true;
  EXPECT_EQ(system.Run({"checker", "input", "answer", "output"}, CompareFirstLines, Protocol::Cms),
            0);
  EXPECT_FALSE(system.terminalAllowed);
  EXPECT_EQ(system.standardOutput, "1.0\n");
  EXPECT_EQ(system.console, "translate:success\n");
  EXPECT_EQ(system.OpenHandles(), 0);
}

TEST(CmsProtocolTest, Byte26IsAByteLikeAnyOther) {
  FakeSystem system;
  system.AddFile("input", "");
  system.AddFile("answer", "7");
  system.AddFile("output", "7\x1a");
  EXPECT_EQ(system.Run({"checker", "input", "answer", "output"}, CompareFirstLines, Protocol::Cms),
            0);
  EXPECT_EQ(system.standardOutput, "0.0\n");
  EXPECT_EQ(system.console, "translate:wrong\n");
}

TEST(CmsProtocolTest, AnOutcomeThatCannotBeWrittenIsACheckFailure) {
  FakeSystem system;
  system.standardOutputFails = true;
  system.AddFile("input", "");
  system.AddFile("answer", "7");
  system.AddFile("output", "7");
  EXPECT_EQ(system.Run({"checker", "input", "answer", "output"}, CompareFirstLines, Protocol::Cms),
            ResultCheckFailure);
  // Standard error holds the failure alone: the verdict never reached CMS.
  EXPECT_EQ(system.console, "FAIL Check failed Cannot create the result file stdout\n");
}

}  // namespace
}  // namespace checklib
