// The Polygon-style protocol over the fake system: the report file and its faults.
#include <gtest/gtest.h>

#include <string>

#include "checklib/checklib.h"
#include "fake_system.h"

namespace checklib {
namespace {

using testing_support::FakeFile;
using testing_support::FakeSystem;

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
  EXPECT_EQ(system.File("report").bytes, "30 PC30 Частично верный ответ x\n");
  EXPECT_EQ(system.console, "");
  EXPECT_FALSE(system.terminalAllowed);
}

TEST(PolygonStyleProtocolTest, AnEmptyReportNameIsStandardError) {
  FakeSystem system;
  EXPECT_EQ(RunWith(system, ""), 7);
  EXPECT_EQ(system.console, "30 PC30 Частично верный ответ x\n");
}

TEST(PolygonStyleProtocolTest, AReportThatCannotBeWrittenIsACheckFailure) {
  const struct {
    const char* name;
    void (*fault)(FakeFile&);
  } cases[] = {
      {"creation", [](FakeFile& f) { f.refuseCreate = true; }},
      {"write", [](FakeFile& f) { f.failWrite = 1; }},
      {"close", [](FakeFile& f) { f.failClose = true; }},
  };
  for (const auto& c : cases) {
    FakeSystem system;
    system.AddFile("report", "old");
    c.fault(system.File("report"));
    EXPECT_EQ(RunWith(system, "report"), 3) << c.name;
    EXPECT_EQ(system.console, "ОШИБКА Невозможно создать файл с результатом проверки report \r\n")
        << c.name;
  }
}

}  // namespace
}  // namespace checklib
