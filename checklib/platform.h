// The operating system as the library sees it: arguments, exit, the sticky I/O status, text
// input files, byte files, text output files, the console and the tone. Everything here is
// portable C++ except the SystemOps table, whose POSIX entries live in platform_posix.cc; that
// table is the only way the library reaches the operating system.
#ifndef CHECKLIB_PLATFORM_H_
#define CHECKLIB_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checklib/text.h"

namespace checklib {

enum class ConsoleKind : std::uint8_t {
  Stream,    // standard error: no colours, no bell, LF written as LF
  Terminal,  // the controlling terminal: colours, LF as index (ESC D), bell for the tone
};

// The raw system services. Failures are negative error codes (minus errno on POSIX). A test
// replaces single entries to record what was asked or to inject a fault, and restores them
// from PosixSystemOps.
struct SystemOps {
  // Opens an existing file for reading only, without blocking on a FIFO.
  int (*openForReading)(const char* path);
  // Reads up to `size` bytes; 0 means the physical end.
  long (*read)(int handle, void* buffer, std::size_t size);
  // Opens an existing file for reading and writing and gives its length; anything but a
  // regular file or a character device is refused, so no FIFO or socket can stall the check.
  int (*openForMeasuring)(const char* path, long long* length);
  // Creates a file, or truncates an existing one, for writing.
  int (*create)(const char* path);
  // Writes all `size` bytes or fails.
  long (*write)(int handle, const void* data, std::size_t size);
  int (*close)(int handle);
  // Chooses the console, ignores SIGPIPE; writes nothing.
  ConsoleKind (*openConsole)();
  long (*writeConsole)(const void* data, std::size_t size);
  // Starts the tone on a console that has a tone generator; false when there is none.
  bool (*startTone)(int hertz);
  void (*stopTone)();
  void (*pause)(int milliseconds);
  void (*exit)(int status);
};

extern const SystemOps PosixSystemOps;
extern SystemOps System;

// ---- Process ----

// Hands the command line to the library and sets up the console. Called first by every checker.
void InitPlatform(int argc, char** argv);
// The argument count, not counting argument 0.
int ArgumentCount();
// Argument n as a text, cut to 255 characters; argument 0 is the program's path, possibly empty.
ShortText Argument(int n);
// Argument n whole, for opening files by their full name; "" when absent.
const char* ArgumentPath(int n);
[[noreturn]] void TerminateProcess(int status);

// ---- The sticky I/O status ----
// A failing file or console operation records a status instead of stopping anything. While
// one is recorded, reads yield no data and writes do nothing; opening and closing still act.

void RecordIoFailure(int code);
inline constinit int PendingIoStatus = 0;
// Returns the recorded status (0: no failure) and clears it.
inline int ReadIoStatus() {
  const int status = PendingIoStatus;
  PendingIoStatus = 0;
  return status;
}

// ---- Text input file ----

// A buffered reader of raw bytes. The data ends at the physical end or before the first
// byte 26, which and whatever follows it are never delivered.
class TextReader {
 public:
  static constexpr std::size_t kBufferSize = 256 * 1024;
  // The first fetch is small: most test files are, and a check often ends within the first
  // line however large the file.
  static constexpr std::size_t kFirstFetchSize = 16 * 1024;

  // Records a status when the file cannot be opened.
  void Open(const char* path);
  void Close();

  // Whether a byte follows. A failing fetch records a status and is never taken for the end.
  bool HasMore() {
    if (PendingIoStatus != 0) return false;
    if (next_ == end_ && !Fill()) return false;
    return buffer_[next_] != EndMarker;
  }
  // The next byte; call only after HasMore() answered true, which it never does while a status
  // is pending, so the check is not repeated here for every byte.
  unsigned char ReadByte() { return buffer_[next_++]; }

  // Consumes the bytes that belong to `set`, stopping before the first that does not, before a
  // byte 26, at the end or at a failing fetch. Much faster than a byte at a time for blanks.
  void SkipRun(const CharSet& set);

 private:
  bool Fill();

  // Every field starts as zero, so the three scanners' buffers stay in zero-filled memory
  // rather than in the program file.
  bool open_ = false;
  bool physicalEnd_ = false;
  bool filled_ = false;
  int handle_ = 0;
  std::uint32_t next_ = 0;
  std::uint32_t end_ = 0;
  unsigned char buffer_[kBufferSize] = {};
};

// ---- Byte file ----

// Opens a file with read and write access and takes its length in bytes, held to what a
// signed 32-bit number can say; -1 and a recorded status on failure.
int OpenByteFile(const char* path, std::int32_t* length);
void CloseByteFile(int handle);

// ---- Text output file ----

class TextWriter {
 public:
  // Creates or truncates the file; records a status on failure.
  void Create(const char* path);
  void Write(std::string_view text);
  void WriteLineEnd() { Write("\r\n"); }
  // Flushes and closes; closing a file whose creation failed fails in its turn.
  void Close();

 private:
  void Flush();

  int handle_ = -1;
  std::size_t used_ = 0;
  char buffer_[1024] = {};
};

// The console chosen when the platform was set up.
inline constinit ConsoleKind Console = ConsoleKind::Stream;

}  // namespace checklib

#endif  // CHECKLIB_PLATFORM_H_
