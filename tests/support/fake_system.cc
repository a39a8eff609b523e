#include "fake_system.h"

#include "checklib/checklib.h"

namespace testing_support {

FakeSystem* FakeSystem::active = nullptr;

namespace {

void FakeExit(int status) { throw CheckEnded{status}; }

checklib::ConsoleKind FakeOpenConsole() { return FakeSystem::active->consoleKind; }

long FakeWriteConsole(const void* data, std::size_t size) {
  FakeSystem::active->console.append(static_cast<const char*>(data), size);
  return static_cast<long>(size);
}

bool FakeStartTone(int) {
  if (!FakeSystem::active->hasToneGenerator) return false;
  ++FakeSystem::active->tonesStarted;
  return true;
}

void FakeStopTone() { ++FakeSystem::active->tonesStopped; }

void FakePause(int milliseconds) { FakeSystem::active->pauses.push_back(milliseconds); }

// A check failure ends without closing the scanners: do what process exit would. Field by
// field, since rebuilding a scanner would clear its 256 KiB buffer at every reset.
void ResetScanner(checklib::FileScanner& scanner) {
  scanner.reader.Close();
  scanner.name.Clear();
  scanner.role = checklib::RoleInput;
  scanner.current = 0;
  scanner.isOpen = false;
  scanner.byteSize = 0;
}

}  // namespace

void ResetLibrary() {
  ResetScanner(checklib::InputScanner);
  ResetScanner(checklib::OutputScanner);
  ResetScanner(checklib::AnswerScanner);
  checklib::ResultFilePath.Clear();
  checklib::ResultFileFullPath = nullptr;
  checklib::ProgramName.Clear();
  checklib::AllowReadPastEnd = false;
  checklib::PendingIoStatus = 0;
  checklib::Console = checklib::ConsoleKind::Stream;
}

FakeSystem::FakeSystem(checklib::ConsoleKind console) : consoleKind(console) {
  active = this;
  ResetLibrary();
  checklib::System.exit = FakeExit;
  checklib::System.openConsole = FakeOpenConsole;
  checklib::System.writeConsole = FakeWriteConsole;
  checklib::System.startTone = FakeStartTone;
  checklib::System.stopTone = FakeStopTone;
  checklib::System.pause = FakePause;
}

FakeSystem::~FakeSystem() {
  checklib::System = checklib::PosixSystemOps;
  ResetLibrary();
  active = nullptr;
}

int FakeSystem::Run(const std::vector<std::string>& commandLine,
                    const std::function<void()>& body) {
  ResetLibrary();
  std::vector<std::string> copies = commandLine;
  std::vector<char*> argv;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  checklib::InitPlatform(static_cast<int>(copies.size()), argv.data());
  try {
    body();
  } catch (const CheckEnded& ended) {
    // The arguments die with this call; nothing may still point at them.
    checklib::InitPlatform(0, nullptr);
    return ended.status;
  }
  checklib::InitPlatform(0, nullptr);
  return -1;
}

}  // namespace testing_support
