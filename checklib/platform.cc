// Portable C++: the operating system is reached only through the System table.
#include "checklib/platform.h"

#include <cstdlib>
#include <cstring>

#include "checklib/blank_scan.h"
#include "checklib/console.h"

namespace checklib {
namespace detail {

// Turns the raw calls of the System table into command line access, buffered text reading and
// writing, timed waits and process exit. InitPlatform picks the ActiveProtocol that
// TextReader::Fill consults and fills the two variables below, which the argument functions read.
// A failed call leaves its code in PendingIoStatus, and while that is non-zero SkipRun and the
// output writes do nothing, so a caller can make a series of calls and look at the status once
// afterwards.
CHECKLIB_INLINE CHECKLIB_CONSTINIT int ArgCount = 0;
CHECKLIB_INLINE CHECKLIB_CONSTINIT const NativePath* ArgValues = nullptr;

// Closes once: an interrupted close has released the handle all the same, and closing it again
// could close a file opened meanwhile under the same handle.
CHECKLIB_INLINE void CloseFile(FileHandle handle) {
  const long result = System.close(handle);
  if (result < 0 && result != IoInterrupted) RecordIoFailure(result);
}

}  // namespace detail

// ---- Retry loops over the raw calls ----

CHECKLIB_INLINE long WriteAll(long (*write)(FileHandle, const void*, std::size_t),
                              FileHandle handle, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  // A write may take only part of the data, so each round offers what is left: 100 bytes of which
  // 60 are taken lead to a second call for 40.
  while (done < size) {
    const long written = Retried([&] { return write(handle, bytes + done, size - done); });
    if (written < 0) return written;
    // Without progress the loop would never end, so a write of nothing counts as a failure.
    if (written == 0) return IoFailed;
    done += static_cast<std::size_t>(written);
  }
  return static_cast<long>(done);
}

CHECKLIB_INLINE void Pause(int milliseconds) {
  const long long until = System.clockMilliseconds() + milliseconds;
  // The time left is measured against a fixed deadline, so a sleep that returns early is resumed:
  // Pause(100) woken after 30 ms sleeps about 70 more. Zero or a negative time does not sleep at
  // all.
  for (long long left = milliseconds; left > 0; left = until - System.clockMilliseconds()) {
    System.sleep(static_cast<int>(left));
  }
}

// ---- Process ----

CHECKLIB_INLINE void InitPlatform(int argc, char** argv, Protocol protocol) {
  ActiveProtocol = &ProtocolOf(protocol);
  // With a null argv nothing fills the arguments again, so those of an earlier call must be
  // dropped here.
  ForgetCommandLine();
  if (argv != nullptr) System.commandLine(argc, argv, &detail::ArgCount, &detail::ArgValues);
  detail::Console = System.openConsole(ActiveProtocol->terminalAllowed);
}

CHECKLIB_INLINE void ForgetCommandLine() {
  detail::ArgCount = 0;
  detail::ArgValues = nullptr;
}

// The first entry is not counted: three entries give 2, and an empty list gives 0 rather than -1.
CHECKLIB_INLINE int ArgumentCount() { return detail::ArgCount > 0 ? detail::ArgCount - 1 : 0; }

// An index out of range gives an empty path, never null, so PathText can read the result
// unchecked. The array is static because the pointer outlives the call.
CHECKLIB_INLINE NativePath ArgumentPath(int n) {
  static constexpr PathChar kNone[1] = {};
  if (n < 0 || n >= detail::ArgCount || detail::ArgValues == nullptr ||
      detail::ArgValues[n] == nullptr)
    return kNone;
  return detail::ArgValues[n];
}

CHECKLIB_INLINE ShortText Argument(int n) { return PathText(ArgumentPath(n)); }

CHECKLIB_INLINE ShortText PathText(NativePath path) {
  ShortText text;
  for (; *path != 0 && text.size() < ShortText::kCapacity; ++path) {
    if constexpr (sizeof(PathChar) == 1) {
      text.Append(static_cast<char>(*path));
    } else {
      // A UTF-16 surrogate is outside code page 866 like every character it could form.
      const auto unit = static_cast<char16_t>(*path);
      // The high half of a surrogate pair has already given a '?', so D83D DE00 comes out as one
      // '?' and not two.
      if (unit >= 0xDC00 && unit <= 0xDFFF) continue;
      text.Append(unit >= 0xD800 && unit <= 0xDBFF ? '?' : Cp866FromUnicode(unit));
    }
  }
  return text;
}

CHECKLIB_INLINE void TerminateProcess(int status) {
  // Only the low eight bits are passed on: 256 becomes 0 and -1 becomes 255.
  System.exit(status & 0xFF);
  // An exit that comes back would let the check run on; nothing may run after the report.
  std::abort();
}

CHECKLIB_INLINE bool StandardInputReadable() {
  FileHandle handle = 0;
  return System.standardInput(&handle) >= 0;
}

// ---- The sticky I/O status ----

CHECKLIB_INLINE void RecordIoFailure(long code) { PendingIoStatus = code < 0 ? code : IoFailed; }

// ---- Text input file ----

CHECKLIB_INLINE void TextReader::Open(NativePath path, bool endsAtByte26) {
  FileHandle handle = 0;
  const long result = Retried([&] { return System.openForReading(path, &handle); });
  Start(result, handle, endsAtByte26);
}

CHECKLIB_INLINE void TextReader::OpenStandardInput(bool endsAtByte26) {
  FileHandle handle = 0;
  const long result = System.standardInput(&handle);
  Start(result, handle, endsAtByte26);
  // Has to follow Start, which clears the flag.
  standardInput_ = true;
}

CHECKLIB_INLINE void TextReader::Start(long openResult, FileHandle handle, bool endsAtByte26) {
  // No byte equals 256, so without an end marker the comparison with stopByte_ never matches.
  stopByte_ = endsAtByte26 ? EndMarker : 256;
  next_ = end_ = 0;
  before_ = 0;
  physicalEnd_ = false;
  filled_ = false;
  standardInput_ = false;
  open_ = openResult >= 0;
  handle_ = open_ ? handle : 0;
  if (!open_) RecordIoFailure(openResult);
}

CHECKLIB_INLINE void TextReader::Close() {
  if (open_) detail::CloseFile(handle_);
  open_ = false;
  handle_ = 0;
  next_ = end_ = 0;
}

// Replaces the whole buffer, so it may be called only once next_ has reached end_; unread bytes
// would be lost. False means no new bytes: not open, at the end, or failed, and only a failure is
// recorded.
CHECKLIB_INLINE bool TextReader::Fill() {
  if (!open_ || physicalEnd_) return false;
  if (standardInput_ && ActiveProtocol->beforeReadingStandardInput != nullptr) {
    ActiveProtocol->beforeReadingStandardInput();
  }
  const std::size_t size = filled_ ? kBufferSize : kFirstFetchSize;
  const long count = Retried([&] { return System.read(handle_, buffer_, size); });
  filled_ = true;
  if (count < 0) {
    RecordIoFailure(count);
    return false;
  }
  // Adds the length of the old buffer before end_ is overwritten, which keeps before_ + next_ the
  // offset in the input.
  before_ += end_;
  next_ = 0;
  end_ = static_cast<std::uint32_t>(count);
  physicalEnd_ = count == 0;
  return count > 0;
}

CHECKLIB_INLINE void TextReader::SkipRun(const CharSet& set) {
  // The blank scan is not told stopByte_, so it relies on that byte not being a blank.
  const bool blanks = set == BlankChars;
  while (PendingIoStatus == 0) {
    if (next_ == end_ && !Fill()) return;
    const unsigned char* data = buffer_ + next_;
    const std::size_t size = end_ - next_;
    std::size_t run = 0;
    if (blanks) {
      run = detail::FindNonBlank(data, size);
    } else {
      while (run < size && data[run] != stopByte_ && set.Contains(data[run])) ++run;
    }
    next_ += static_cast<std::uint32_t>(run);
    // A byte outside the set was found and stays unread. A run that reaches the end of the buffer
    // may go on in the next one, hence another round.
    if (run < size) return;
  }
}

// ---- Byte file ----

CHECKLIB_INLINE FileHandle OpenByteFile(NativePath path, bool writeAccess, std::int32_t* length) {
  // Failure returns -1, which CloseByteFile ignores, so a caller may close whatever it got. A size
  // above INT32_MAX is reported as INT32_MAX.
  long long size = 0;
  FileHandle handle = 0;
  const long result =
      Retried([&] { return System.openForMeasuring(path, writeAccess, &handle, &size); });
  *length = 0;
  if (result < 0) {
    RecordIoFailure(result);
    return -1;
  }
  *length = size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(size);
  return handle;
}

CHECKLIB_INLINE void CloseByteFile(FileHandle handle) {
  if (handle != -1) detail::CloseFile(handle);
}

// ---- Standard output ----

CHECKLIB_INLINE void WriteStandardOutput(std::string_view data) {
  if (PendingIoStatus != 0) return;
  // Gives the call the signature WriteAll expects; the handle 0 passed below is ignored.
  constexpr auto kWrite = [](FileHandle, const void* bytes, std::size_t size) {
    return System.writeStandardOutput(bytes, size);
  };
  const long written = WriteAll(kWrite, 0, data.data(), data.size());
  if (written < 0) RecordIoFailure(written);
}

// ---- Text output file ----

CHECKLIB_INLINE void TextWriter::Create(NativePath path) {
  used_ = 0;
  const long result = Retried([&] { return System.create(path, &handle_); });
  open_ = result >= 0;
  if (!open_) RecordIoFailure(result);
}

CHECKLIB_INLINE void TextWriter::Write(std::string_view text) {
  while (!text.empty() && PendingIoStatus == 0) {
    if (!open_) {
      RecordIoFailure(IoFailed);
      return;
    }
    const std::size_t room = sizeof buffer_ - used_;
    const std::size_t part = text.size() < room ? text.size() : room;
    std::memcpy(buffer_ + used_, text.data(), part);
    used_ += part;
    text.remove_prefix(part);
    // Flushing as soon as the buffer is full leaves room for at least one byte in the next round,
    // so the loop always advances.
    if (used_ == sizeof buffer_) Flush();
  }
}

CHECKLIB_INLINE void TextWriter::Flush() {
  if (used_ == 0 || PendingIoStatus != 0) return;
  const long written = WriteAll(System.write, handle_, buffer_, used_);
  if (written < 0) RecordIoFailure(written);
  used_ = 0;
}

CHECKLIB_INLINE void TextWriter::Close() {
  if (!open_) {
    RecordIoFailure(IoFailed);
    return;
  }
  // Bytes still in the buffer must go out while the handle is open; the handle is closed even if
  // that write fails.
  Flush();
  detail::CloseFile(handle_);
  open_ = false;
  used_ = 0;
}

}  // namespace checklib
