// The Polygon-style protocol over the fake system: the report file and its faults.
#include <gtest/gtest.h>

#include <string>

#include "checklib/checklib.h"
#include "fake_system.h"

namespace checklib {
namespace {

using testing_support::FakeSystem;

// Thirty points above ResultPartial: the expected line starts with the bare points, 30, then holds
// the verdict PC30 and the comment x.
void Partial() {
  StartCheck();
  FinishCheck(ResultPartial + 30, "x");
}

int RunWith(FakeSystem& system, const std::string& report) {
  system.AddFile("input", "");
  system.AddFile("output", "");
  system.AddFile("answer", "");
  return system.Run({"checker", "input", "output", "answer", report}, Partial,
                    Protocol::PolygonStyle);
}

TEST(PolygonStyleProtocolTest, TheReportFileTakesTheMessage) {
  FakeSystem system;
  EXPECT_EQ(RunWith(system, "report"), 7);
  EXPECT_EQ(system.File("report").bytes, "30 PC30 Partially correct x\n");
  EXPECT_EQ(system.console, "");
  EXPECT_FALSE(system.terminalAllowed);
}

TEST(PolygonStyleProtocolTest, AnEmptyReportNameIsStandardError) {
  FakeSystem system;
  // The empty name is still passed as a fourth argument, which is not the same command line as one
  // without a report.
  EXPECT_EQ(RunWith(system, ""), 7);
  EXPECT_EQ(system.console, "30 PC30 Partially correct x\n");
}

TEST(PolygonStyleProtocolTest, AReportThatCannotBeWrittenIsACheckFailure) {
  for (const auto& c : testing_support::kWriteFaults) {
    FakeSystem system;
    system.AddFile("report", "old");
    c.set(system.File("report"));
    // The status 7 of the partial credit gives way to 3, and the message names the file instead of
    // the points.
    EXPECT_EQ(RunWith(system, "report"), 3) << c.name;
    EXPECT_EQ(system.console, "FAIL Check failed Cannot create the result file report\n") << c.name;
  }
}

}  // namespace
}  // namespace checklib
