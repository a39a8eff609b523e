// In-process checks: replaces the exit and the console of the platform layer so that a test can
// run the library's real code up to its final report and look at what it did.
#ifndef TESTS_SUPPORT_FAKE_SYSTEM_H_
#define TESTS_SUPPORT_FAKE_SYSTEM_H_

#include <functional>
#include <string>
#include <vector>

#include "checklib/platform.h"

namespace testing_support {

// Thrown by the fake exit; the library's code neither throws nor catches.
struct CheckEnded {
  int status;
};

// While one exists, the process exit throws CheckEnded, the console is recorded, pauses and
// tones are recorded instead of waited for, and the library's globals start afresh. Entries of
// checklib::System may be replaced further by the test; all are restored at the end.
class FakeSystem {
 public:
  explicit FakeSystem(checklib::ConsoleKind console = checklib::ConsoleKind::Stream);
  ~FakeSystem();
  FakeSystem(const FakeSystem&) = delete;
  FakeSystem& operator=(const FakeSystem&) = delete;

  // Runs `body` with the given command line (program name first) through InitPlatform and
  // returns the exit status it ended with; -1 if it returned without ending the check.
  int Run(const std::vector<std::string>& commandLine, const std::function<void()>& body);

  std::string console;  // every byte sent to the console
  std::vector<int> pauses;
  int tonesStarted = 0;
  int tonesStopped = 0;
  bool hasToneGenerator = false;
  checklib::ConsoleKind consoleKind;

  static FakeSystem* active;
};

// Puts the library's process-wide state back to how it is at process start, closing whatever
// the scanners still hold.
void ResetLibrary();

}  // namespace testing_support

#endif  // TESTS_SUPPORT_FAKE_SYSTEM_H_
