#include "standard_check.h"

#include "cp866.h"
#include "standard_checkers.h"

namespace testing_support {
namespace {

void (*Body(StandardChecker checker))() {
  switch (checker) {
    case StandardChecker::Tokens:
      return CheckTokens;
    case StandardChecker::Lines:
      return CheckLines;
    case StandardChecker::Integers:
      return CheckIntegers;
    case StandardChecker::Reals4:
      return CheckReals4;
    case StandardChecker::Reals6:
      return CheckReals6;
    case StandardChecker::Reals9:
      return CheckReals9;
    case StandardChecker::YesNo:
      return CheckYesNo;
  }
  return nullptr;
}

std::string Glyphs(const std::string& bytes) {
  std::string shown;
  for (char c : bytes) shown += ScreenGlyphUtf8(static_cast<unsigned char>(c));
  return shown;
}

}  // namespace

std::string CompareWithModel(FakeSystem& system, StandardChecker checker, const std::string& output,
                             const std::string& answer) {
  system.files.clear();
  system.console.clear();
  system.AddFile("input", "");
  system.AddFile("output", output);
  system.AddFile("answer", answer);
  void (*body)() = Body(checker);
  const int status =
      system.Run({StandardCheckerName(checker), "input", "output", "answer", "result"}, [body] {
        checklib::StartCheck();
        body();
      });
  ModelVerdict expected;
  if (!PredictStandard(checker, output, answer, &expected)) return "";
  const bool exists = system.files.count("result") != 0;
  const std::string got = "status " + std::to_string(status) +
                          ", result file: " + (exists ? system.File("result").bytes : "none") +
                          ", console: " + system.console;
  if (expected.checkFailure) {
    const std::string screen = "ОШИБКА " + Glyphs(expected.comment) + " (answer) \r\n";
    if (status == 5 && !exists && system.console == screen) return "";
    return "expected the check failure " + screen + "; got " + got;
  }
  const std::string file = ModelResultFile(expected);
  if (status == 0 && exists && system.File("result").bytes == file) return "";
  return "expected " + file + "; got " + got;
}

}  // namespace testing_support
