/*
 * Stands in for the platform layer by filling checklib::System with plain functions that act on
 * the one active FakeSystem. A path is looked up in its files map; opening records a handle with
 * the path and a read position, and reads, writes and closes go from handle to path to FakeFile,
 * where the faults and counters are. Run resets the library, hands it the arguments and calls the
 * body, and FakeExit comes back to it as an exception. Time is a number that tones and sleeps move
 * forward.
 */
#include "fake_system.h"

#include <cstdlib>
#include <cstring>
#include <set>

#include "checklib/checklib.h"
#include "checklib/console.h"
#include "checklib/process_state.h"

namespace testing_support {

// The functions in System get no context argument, so they reach the test's state through this
// pointer. It is null while no FakeSystem exists, and none of them may be called then.
FakeSystem* FakeSystem::active = nullptr;

namespace {

using checklib::FileHandle;
using checklib::NativePath;

FakeSystem& Fake() { return *FakeSystem::active; }

// The file behind a path, or null when the map has none.
FakeFile* Find(NativePath path) {
  std::string key;
  for (; *path != 0; ++path) key += static_cast<char>(*path);
  auto found = Fake().files.find(key);
  return found == Fake().files.end() ? nullptr : &found->second;
}

FakeFile& FileOf(FileHandle handle) {
  auto found = Fake().handles.find(handle);
  // A handle the fake never gave out, or closed already: the library's own fault.
  if (found == Fake().handles.end()) std::abort();
  return Fake().files.at(found->second.first);
}

// Alternates by means of lastInterrupted: with interruptions at 2, four calls in a row report
// interrupted, through, interrupted, through. The flag belongs to the file, so calls through
// different handles on it share the alternation.
bool Interrupted(FakeFile& file) {
  if (file.interruptions == 0 || file.lastInterrupted) {
    file.lastInterrupted = false;
    return false;
  }
  --file.interruptions;
  file.lastInterrupted = true;
  return true;
}

FileHandle NewHandle(NativePath path) {
  std::string key;
  for (; *path != 0; ++path) key += static_cast<char>(*path);
  const FileHandle handle = Fake().nextHandle++;
  Fake().handles[handle] = {key, 0};
  return handle;
}

void FakeCommandLine(int, char**, int* count, const NativePath** arguments) {
  *count = static_cast<int>(Fake().argumentPointers.size());
  *arguments = Fake().argumentPointers.data();
}

long FakeOpenForReading(NativePath path, FileHandle* handle) {
  FakeFile* file = Find(path);
  if (file == nullptr || !file->exists) return checklib::IoNotThere;
  if (Interrupted(*file)) return checklib::IoInterrupted;
  if (file->refuseOpen) return checklib::IoFailed;
  *handle = NewHandle(path);
  return 0;
}

long FakeRead(FileHandle handle, void* buffer, std::size_t size) {
  FakeFile& file = FileOf(handle);
  if (Interrupted(file)) return checklib::IoInterrupted;
  // Interrupted calls return before this count, so failRead = 1 with one interruption fails the
  // second call. Only the read whose number matches fails; later ones go through.
  if (++file.reads == file.failRead) return checklib::IoFailed;
  std::size_t& position = Fake().handles[handle].second;
  // What is left caps the count first: 10 bytes with the position at 8 give 2 for a request of 4,
  // then 0 at the end of the data.
  std::size_t count = file.bytes.size() - position;
  if (count > size) count = size;
  if (file.readLimit != 0 && count > file.readLimit) count = file.readLimit;
  std::memcpy(buffer, file.bytes.data() + position, count);
  position += count;
  return static_cast<long>(count);
}

long FakeOpenForMeasuring(NativePath path, bool writeAccess, FileHandle* handle,
                          long long* length) {
  FakeFile* file = Find(path);
  if (file == nullptr || !file->exists) return checklib::IoNotThere;
  if (Interrupted(*file)) return checklib::IoInterrupted;
  if (file->refuseMeasuring || (writeAccess && file->readOnly)) return checklib::IoFailed;
  *length = static_cast<long long>(file->bytes.size());
  *handle = NewHandle(path);
  return 0;
}

// One stream for the whole process, as descriptor 0 is: asking again gives the same handle.
long FakeStandardInput(FileHandle* handle) {
  FakeFile* file = Find(NativeName(Fake().standardInputPath));
  if (file == nullptr || !file->exists) return checklib::IoFailed;
  // An open handle is found by its path, which keeps the read position; once it is closed, the
  // next request starts again at 0.
  for (const auto& [open, at] : Fake().handles) {
    if (at.first == Fake().standardInputPath) {
      *handle = open;
      return 0;
    }
  }
  *handle = NewHandle(NativeName(Fake().standardInputPath));
  return 0;
}

long FakeWriteStandardOutput(const void* data, std::size_t size) {
  if (Fake().standardOutputFails) return checklib::IoFailed;
  const int failAt = Fake().standardOutputFailWrite;
  // Counts only while a fault is set, and >= makes the failure last: with 2, the first write
  // passes, and the second and later ones fail.
  if (failAt > 0 && ++Fake().standardOutputWrites >= failAt) return checklib::IoFailed;
  Fake().standardOutput.append(static_cast<const char*>(data), size);
  return static_cast<long>(size);
}

long FakeCreate(NativePath path, FileHandle* handle) {
  FakeFile* file = Find(path);
  if (file == nullptr) {
    std::string key;
    for (NativePath p = path; *p != 0; ++p) key += static_cast<char>(*p);
    // A new path enters the map as not existing, so an interrupted or refused creation leaves it
    // missing for later opens.
    FakeFile created;
    created.exists = false;
    file = &Fake().files.emplace(key, created).first->second;
  }
  if (Interrupted(*file)) return checklib::IoInterrupted;
  if (file->refuseCreate) return checklib::IoFailed;
  file->exists = true;
  file->bytes.clear();
  *handle = NewHandle(path);
  return 0;
}

long FakeWrite(FileHandle handle, const void* data, std::size_t size) {
  FakeFile& file = FileOf(handle);
  if (Interrupted(file)) return checklib::IoInterrupted;
  if (++file.writes == file.failWrite) return checklib::IoFailed;
  if (file.writeLimit != 0 && size > file.writeLimit) size = file.writeLimit;
  file.bytes.append(static_cast<const char*>(data), size);
  return static_cast<long>(size);
}

long FakeClose(FileHandle handle) {
  // Looked up before the erase, since FileOf aborts on an unknown handle. The reference stays good
  // because it points into files, not handles.
  FakeFile& file = FileOf(handle);
  ++file.closes;
  Fake().handles.erase(handle);
  // An interrupted close has still released the handle; the library must not close it again.
  if (file.interruptClose || Interrupted(file)) return checklib::IoInterrupted;
  if (file.failClose) return checklib::IoFailed;
  return 0;
}

const checklib::ConsoleOps* FakeOpenConsole(bool terminalAllowed) {
  Fake().terminalAllowed = terminalAllowed;
  return terminalAllowed ? Fake().consoleOps : &checklib::detail::StreamConsole;
}

long FakeWriteConsole(const void* data, std::size_t size) {
  if (Fake().consoleFails) return checklib::IoFailed;
  if (Fake().consoleWriteLimit != 0 && size > Fake().consoleWriteLimit) {
    size = Fake().consoleWriteLimit;
  }
  Fake().console.append(static_cast<const char*>(data), size);
  return static_cast<long>(size);
}

bool FakeStartTone(int hertz, int milliseconds) {
  if (!Fake().hasToneGenerator) return false;
  Fake().tones.emplace_back(hertz, milliseconds);
  Fake().clock += Fake().toneTakes;
  return true;
}

long long FakeClock() { return Fake().clock; }

void FakeSleep(int milliseconds) {
  Fake().sleeps.push_back(milliseconds);
  Fake().clock += milliseconds;
}

void FakeExit(int status) { throw CheckEnded{status}; }

constexpr checklib::SystemOps kFakeOps = {
    FakeCommandLine,   FakeOpenForReading,
    FakeRead,          FakeOpenForMeasuring,
    FakeStandardInput, FakeWriteStandardOutput,
    FakeCreate,        FakeWrite,
    FakeClose,         FakeOpenConsole,
    FakeWriteConsole,  FakeStartTone,
    FakeClock,         FakeSleep,
    FakeExit,
};

}  // namespace

std::basic_string<checklib::PathChar> NativeString(const std::string& text) {
  std::basic_string<checklib::PathChar> native;
  // Goes through unsigned char so that, where PathChar is wider, a byte such as 0xE0 stays 0xE0
  // instead of being sign-extended.
  for (char c : text) native += static_cast<checklib::PathChar>(static_cast<unsigned char>(c));
  return native;
}

checklib::NativePath NativeName(const std::string& text) {
  // A set does not move its strings on insertion, so earlier pointers stay valid, and the same
  // text gives the same pointer.
  static std::set<std::basic_string<checklib::PathChar>> names;
  return names.insert(NativeString(text)).first->c_str();
}

void ResetLibrary() { checklib::detail::ResetProcessState(); }

FakeSystem::FakeSystem(const checklib::ConsoleOps& console) : consoleOps(&console) {
  // Set before the reset, which may call through System and so needs active.
  active = this;
  checklib::System = kFakeOps;
  ResetLibrary();
}

FakeSystem::~FakeSystem() {
  // Still through the fake, which holds the handles the scanners may keep.
  checklib::System = kFakeOps;
  ResetLibrary();
  checklib::System = checklib::NativeSystemOps;
  active = nullptr;
}

const std::string& FakeSystem::AddFile(const std::string& path, const std::string& bytes) {
  FakeFile file;
  file.bytes = bytes;
  // Replacing a file also clears its faults and counters. The returned path is the map's own key,
  // valid while the entry stays.
  return files.insert_or_assign(path, file).first->first;
}

int FakeSystem::Run(const std::vector<std::string>& commandLine, const std::function<void()>& body,
                    checklib::Protocol protocol) {
  ResetLibrary();
  arguments.clear();
  argumentPointers.clear();
  for (const std::string& arg : commandLine) arguments.push_back(NativeString(arg));
  // Pointers are taken only once arguments is complete: growth moves the strings, and a short
  // string may keep its characters inside itself.
  for (const auto& arg : arguments) argumentPointers.push_back(arg.c_str());
  static char* noArgv[] = {nullptr};
  checklib::InitPlatform(static_cast<int>(commandLine.size()), noArgv, protocol);
  int status = -1;
  try {
    body();
  } catch (const CheckEnded& ended) {
    status = ended.status;
  }
  // The arguments die with this call; nothing may still point at them.
  checklib::SetResultFile(nullptr);
  return status;
}

}  // namespace testing_support
