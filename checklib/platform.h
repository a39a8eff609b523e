// The operating system as the library sees it: arguments, exit, the sticky I/O status, text
// input files, byte files, text output files, the console and the tone. Everything here is
// portable C++ except the SystemOps table, whose entries are realised once per system
// (platform_posix.cc, platform_windows.cc); that table is the only way the library reaches the
// operating system.
#ifndef CHECKLIB_PLATFORM_H_
#define CHECKLIB_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checklib/line_count.h"
#include "checklib/protocol.h"
#include "checklib/text.h"

namespace checklib {

// A path as the system takes it, whole and NUL-terminated: bytes on POSIX, UTF-16 on Windows.
#if defined(_WIN32)
using PathChar = wchar_t;
#else
using PathChar = char;
#endif
using NativePath = const PathChar*;

// An open file: a descriptor on POSIX, a HANDLE on Windows.
using FileHandle = std::intptr_t;

// How a system call failed, in portable terms. Every failure is negative; the realisations
// report the two cases the library treats apart and IoFailed for everything else.
enum IoError : long {
  IoFailed = -1,
  // A signal came before the call did anything: it is simply made again.
  IoInterrupted = -2,
  // The file, or a folder on its path, does not exist.
  IoNotThere = -3,
};

struct ConsoleOps;

// The raw system services, each one call with no loop around it: interrupted calls are made
// again, and short reads and writes continued, by the portable code above. A test replaces
// single entries to record what was asked or to inject a fault, and restores them from
// NativeSystemOps.
struct SystemOps {
  // The arguments, argument 0 first: argc and argv on POSIX, the wide command line on Windows.
  void (*commandLine)(int argc, char** argv, int* count, const NativePath** arguments);
  // Opens an existing file for reading only; the open does not wait on a FIFO or a device,
  // the reads do.
  long (*openForReading)(NativePath path, FileHandle* handle);
  // Reads up to `size` bytes; 0 means the physical end.
  long (*read)(FileHandle handle, void* buffer, std::size_t size);
  // Opens an existing file for reading, and for writing too when asked, and gives its length;
  // anything but a disk file or a character device is refused, so no FIFO or socket can stall
  // the check.
  long (*openForMeasuring)(NativePath path, bool writeAccess, FileHandle* handle,
                           long long* length);
  // The standard input, already open; a failure when it is closed or not open for reading.
  long (*standardInput)(FileHandle* handle);
  // Writes up to `size` bytes on the process's standard output; returns how many it wrote.
  long (*writeStandardOutput)(const void* data, std::size_t size);
  // Creates a file, or truncates an existing one, for writing, without waiting on a FIFO.
  long (*create)(NativePath path, FileHandle* handle);
  // Writes up to `size` bytes; returns how many it wrote.
  long (*write)(FileHandle handle, const void* data, std::size_t size);
  // Never made again: an interrupted close has released the handle, which may be reused.
  long (*close)(FileHandle handle);
  // Makes failing writes fail rather than stop or kill the process, and chooses the console:
  // the process's terminal or console when `terminalAllowed` and there is one, otherwise
  // standard error. Writes nothing.
  const ConsoleOps* (*openConsole)(bool terminalAllowed);
  // Writes up to `size` bytes to the console chosen; returns how many it wrote.
  long (*writeConsole)(const void* data, std::size_t size);
  // Starts a tone that the system itself ends after `milliseconds`, so nothing can leave it
  // sounding; false where there is no tone generator.
  bool (*startTone)(int hertz, int milliseconds);
  // A clock that never goes back, in milliseconds.
  long long (*clockMilliseconds)();
  // Sleeps for up to `milliseconds`; may wake early.
  void (*sleep)(int milliseconds);
  void (*exit)(int status);
};

extern const SystemOps NativeSystemOps;
extern SystemOps System;

// ---- Retry loops over the raw calls ----

// Makes the call again while it reports IoInterrupted.
template <typename Call>
long Retried(Call call) {
  long result;
  do {
    result = call();
  } while (result == IoInterrupted);
  return result;
}

// Writes all of `data` through `write`, continuing short writes and retrying interrupted ones;
// a write that makes no progress is a failure. Returns the size or a failure.
long WriteAll(long (*write)(FileHandle, const void*, std::size_t), FileHandle handle,
              const void* data, std::size_t size);

// Waits the whole time, however often the sleep wakes early.
void Pause(int milliseconds);

// ---- Process ----

// Hands the command line to the library, chooses the protocol (protocol.h) and sets up the
// console. Called first by every checker.
void InitPlatform(int argc, char** argv, Protocol protocol = Protocol::Native);
// Forgets the command line InitPlatform was given: no arguments, not even argument 0.
void ForgetCommandLine();
// The argument count, not counting argument 0.
int ArgumentCount();
// Argument n as a text, cut to 255 characters; argument 0 is the program's path, possibly empty.
ShortText Argument(int n);
// Argument n whole, for opening files by their full name; empty when absent.
NativePath ArgumentPath(int n);
[[noreturn]] void TerminateProcess(int status);
// Whether the standard input is open for reading; reads nothing from it.
bool StandardInputReadable();

// The text a path is shown and kept as: its bytes on POSIX; on Windows code page 866, with '?'
// for what the code page lacks. Cut to 255 characters.
ShortText PathText(NativePath path);

// ---- The sticky I/O status ----
// A failing file or console operation records a status instead of stopping anything. While
// one is recorded, reads yield no data and writes do nothing; opening and closing still act.

void RecordIoFailure(long code);
inline CHECKLIB_CONSTINIT long PendingIoStatus = 0;
// Returns the recorded status (0: no failure; otherwise an IoError) and clears it.
inline long ReadIoStatus() {
  const long status = PendingIoStatus;
  PendingIoStatus = 0;
  return status;
}

// ---- Text input file ----

// A buffered reader of raw bytes. The data ends at the physical end or, when the reader was
// opened so, before the first byte 26, which and whatever follows it are never delivered.
class TextReader {
 public:
  static constexpr std::size_t kBufferSize = 256 * 1024;
  // The first fetch is small: most test files are, and a check often ends within the first
  // line however large the file.
  static constexpr std::size_t kFirstFetchSize = 16 * 1024;

  // Records a status when the file cannot be opened (IoNotThere when it does not exist).
  void Open(NativePath path, bool endsAtByte26 = true);
  // Reads the standard input; records a status when there is none.
  void OpenStandardInput(bool endsAtByte26 = true);
  void Close();

  // Whether a byte follows. A failing fetch records a status and is never taken for the end.
  bool HasMore() {
    if (PendingIoStatus != 0) return false;
    if (next_ == end_ && !Fill()) return false;
    return buffer_[next_] != stopByte_;
  }
  // The next byte; call only after HasMore() answered true, which it never does while a status
  // is pending, so the check is not repeated here for every byte.
  unsigned char ReadByte() { return buffer_[next_++]; }

  // Consumes the bytes that belong to `set`, stopping before the first that does not, before a
  // byte 26, at the end or at a failing fetch. Much faster than a byte at a time for blanks.
  void SkipRun(const CharSet& set);

  // For comparisons in bulk: the bytes fetched and not yet delivered, preceded by the last
  // byte delivered when `withLast` (there is one after any ReadByte). They may hold a byte 26,
  // which the caller must not read past. Never fetches.
  std::string_view Pending(bool withLast) const {
    const std::uint32_t start = withLast && next_ > 0 ? next_ - 1 : next_;
    return std::string_view(reinterpret_cast<const char*>(buffer_) + start, end_ - start);
  }
  // The last byte delivered, as Pending(true) holds it; false when there is none in the buffer.
  bool HoldsLast(unsigned char byte) const { return next_ > 0 && buffer_[next_ - 1] == byte; }
  // The bytes of the last fetch delivered so far, for showing what was read before.
  std::string_view DeliveredOfFetch() const {
    return std::string_view(reinterpret_cast<const char*>(buffer_), next_);
  }
  // Delivers `count` of the pending bytes at once.
  void Consume(std::size_t count) { next_ += static_cast<std::uint32_t>(count); }
  // How many bytes were delivered since the file was opened.
  std::uint64_t Delivered() const { return before_ + next_; }

  // ---- Where the reader is, for messages that name a line and a column ----

  // Counts the line ends of the bytes delivered from now on (right after an open, so from the
  // start): once a buffer, as the next one replaces it.
  void CountLines() { countsLines_ = true; }
  // Remembers an offset, at or after the first byte in memory, for MarkedPlace().
  void Mark(std::uint64_t offset) { lines_.Mark(offset); }
  // The place Mark() remembered; meaningful only while lines are counted.
  TrackedPlace MarkedPlace() const { return lines_.Marked(buffer_, end_); }

 private:
  // Takes the handle an open gave, or records the open's failure.
  void Start(long openResult, FileHandle handle, bool endsAtByte26);
  bool Fill();

  // Every field starts as zero, so the three scanners' buffers stay in zero-filled memory
  // rather than in the program file.
  bool open_ = false;
  bool physicalEnd_ = false;
  bool filled_ = false;
  // Reading the standard input, where the protocol may have to act before each read.
  bool standardInput_ = false;
  // The byte that ends the data, or a value no byte has.
  int stopByte_ = 0;
  FileHandle handle_ = 0;
  std::uint32_t next_ = 0;
  std::uint32_t end_ = 0;
  // The bytes of the fetches before the one in the buffer.
  std::uint64_t before_ = 0;
  bool countsLines_ = false;
  detail::LineCount lines_;
  // On a cache line, so that the vector loads of a fill are aligned and never straddle two.
  alignas(64) unsigned char buffer_[kBufferSize] = {};
};

// ---- Byte file ----

// Opens a file with read access, and write access when asked, and takes its length in bytes,
// held to what a signed 32-bit number can say; records a status on failure.
FileHandle OpenByteFile(NativePath path, bool writeAccess, std::int32_t* length);
void CloseByteFile(FileHandle handle);

// ---- Standard output ----

// Writes all of `data` on the standard output; records a status when that fails.
void WriteStandardOutput(std::string_view data);

// ---- Text output file ----

class TextWriter {
 public:
  // Creates or truncates the file; records a status on failure.
  void Create(NativePath path);
  void Write(std::string_view text);
  void WriteLineEnd() { Write("\r\n"); }
  // Flushes and closes; closing a file whose creation failed fails in its turn.
  void Close();

 private:
  void Flush();

  bool open_ = false;
  FileHandle handle_ = 0;
  std::size_t used_ = 0;
  char buffer_[1024] = {};
};

}  // namespace checklib

#endif  // CHECKLIB_PLATFORM_H_
