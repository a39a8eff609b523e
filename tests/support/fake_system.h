// In-process checks: replaces the whole platform layer so that a test (or the fuzz target) can
// run the library's real code up to its final report over files held in memory, with faults
// set per file, and look at what it did.
#ifndef TESTS_SUPPORT_FAKE_SYSTEM_H_
#define TESTS_SUPPORT_FAKE_SYSTEM_H_

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "checklib/console.h"
#include "checklib/platform.h"

namespace testing_support {

// The separator the library puts between a folder and a file name.
#if defined(_WIN32)
inline const std::string kSep = "\\";
#else
inline const std::string kSep = "/";
#endif

// Thrown by the fake exit; the library's code neither throws nor catches.
struct CheckEnded {
  int status;
};

// A file of the fake file system and the faults it shows. Counts are of calls on this file,
// from 1; 0 sets no fault.
struct FakeFile {
  std::string bytes;
  bool exists = true;
  // Every open for reading fails, as when descriptors or memory run out.
  bool refuseOpen = false;
  bool refuseMeasuring = false;
  // The open with write access fails, as for a file the checker may only read.
  bool readOnly = false;
  bool refuseCreate = false;
  int failRead = 0;
  int failWrite = 0;
  bool failClose = false;
  // Reads and writes move at most this many bytes; 0: no limit.
  std::size_t readLimit = 0;
  std::size_t writeLimit = 0;
  // This many calls on the file (opens, reads, writes, closes) report IoInterrupted, every other
  // call from the first, so that each is made again once.
  int interruptions = 0;
  bool interruptClose = false;
  bool lastInterrupted = false;

  // What was done to it.
  int reads = 0;
  int writes = 0;
  int closes = 0;
};

// The ways writing a file the verdict goes to can fail: its creation, a write, its close.
struct WriteFault {
  const char* name;
  void (*set)(FakeFile& file);
};
inline constexpr WriteFault kWriteFaults[] = {
    {"creation", [](FakeFile& f) { f.refuseCreate = true; }},
    {"write", [](FakeFile& f) { f.failWrite = 1; }},
    {"close", [](FakeFile& f) { f.failClose = true; }},
};

// While one exists, checklib::System is the fake: exit throws CheckEnded, the console is
// recorded, files live in `files` by path, tones and pauses are recorded on a fake clock, and
// the library's globals start afresh. Single entries may be replaced further by the test; all
// are restored at the end.
class FakeSystem {
 public:
  explicit FakeSystem(const checklib::ConsoleOps& console = checklib::detail::StreamConsole);
  ~FakeSystem();
  FakeSystem(const FakeSystem&) = delete;
  FakeSystem& operator=(const FakeSystem&) = delete;

  // Adds (or replaces) a file and returns its path.
  const std::string& AddFile(const std::string& path, const std::string& bytes);
  // The file at `path`, which must exist in the map.
  FakeFile& File(const std::string& path) { return files.at(path); }

  // Runs `body` with the given command line (program name first) through InitPlatform and
  // returns the exit status it ended with; -1 if it returned without ending the check.
  int Run(const std::vector<std::string>& commandLine, const std::function<void()>& body,
          checklib::Protocol protocol = checklib::Protocol::Native);
  // Handles opened and not closed.
  int OpenHandles() const { return static_cast<int>(handles.size()); }

  std::map<std::string, FakeFile> files;
  std::map<checklib::FileHandle, std::pair<std::string, std::size_t>> handles;  // path, position
  checklib::FileHandle nextHandle = 100;

  const checklib::ConsoleOps* consoleOps;
  std::string console;  // every byte sent to the console
  // Console writes move at most this many bytes (0: no limit); a failing console refuses all.
  std::size_t consoleWriteLimit = 0;
  bool consoleFails = false;

  bool hasToneGenerator = false;
  std::vector<std::pair<int, int>> tones;  // hertz, milliseconds of every tone started
  int toneTakes = 0;                       // how long starting a tone blocks, in milliseconds
  long long clock = 0;                     // the fake clock, in milliseconds
  std::vector<int> sleeps;

  // The file the standard input reads; none there: the standard input is closed.
  std::string standardInputPath = "<stdin>";
  // Every byte written on the standard output; a failing one refuses all.
  std::string standardOutput;
  bool standardOutputFails = false;
  // Fails the Nth write on the standard output (counted from 1) and every one after it; 0: none.
  int standardOutputFailWrite = 0;
  int standardOutputWrites = 0;
  // What the library asked for when it chose the console.
  bool terminalAllowed = true;

  std::vector<std::basic_string<checklib::PathChar>> arguments;
  std::vector<checklib::NativePath> argumentPointers;

  static FakeSystem* active;
};

// Puts the library's process-wide state back to how it is at process start.
void ResetLibrary();

// A path for the system from a test's ASCII or byte string.
std::basic_string<checklib::PathChar> NativeString(const std::string& text);
// The same as a path that stays valid to the end of the test program.
checklib::NativePath NativeName(const std::string& text);

}  // namespace testing_support

#endif  // TESTS_SUPPORT_FAKE_SYSTEM_H_
