/*
 * Runs one standard checker's body inside the test process over a fake system and holds its exit
 * status, result file and console against the model's verdict. CompareWithModel refills the fake
 * system, finds the body by name in the table made from checkers.def, runs it, and only then asks
 * PredictStandard what should have come out.
 */
#include "standard_check.h"

#include <cstring>

#include "checkers.h"
#include "cp866.h"

namespace testing_support {
namespace {

struct Body {
  const char* name;
  void (*body)();
};

// Each CHECKER line of checkers.def expands to one entry; its source argument is dropped.
constexpr Body kBodies[] = {
#define CHECKER(name, body, source) {name, body},
#include "checkers.def"
};

// The body checkers.def gives the checker's name; none when it lists no such checker.
void (*BodyOf(StandardChecker checker))() {
  for (const Body& entry : kBodies) {
    if (std::strcmp(entry.name, StandardCheckerName(checker)) == 0) return entry.body;
  }
  return nullptr;
}

// The model's comments are CP866 bytes while the console text is compared as UTF-8, so each byte
// becomes its glyph.
std::string Glyphs(const std::string& bytes) {
  std::string shown;
  for (char c : bytes) shown += ScreenGlyphUtf8(static_cast<unsigned char>(c));
  return shown;
}

}  // namespace

std::string CompareWithModel(FakeSystem& system, StandardChecker checker, const std::string& output,
                             const std::string& answer, std::size_t readLimit) {
  // The caller may reuse the system, and a result file left from an earlier run would be taken for
  // this one's.
  system.files.clear();
  system.console.clear();
  system.AddFile("input", "");
  system.AddFile("output", output);
  system.AddFile("answer", answer);
  system.File("output").readLimit = readLimit;
  system.File("answer").readLimit = readLimit;
  void (*body)() = BodyOf(checker);
  if (body == nullptr) return std::string("checkers.def lists no ") + StandardCheckerName(checker);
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
    // A check failure must leave no result file at all.
    if (status == 5 && !exists && system.console == screen) return "";
    return "expected the check failure " + screen + "; got " + got;
  }
  const std::string file = ModelResultFile(expected);
  if (status == 0 && exists && system.File("result").bytes == file) return "";
  return "expected " + file + "; got " + got;
}

}  // namespace testing_support
