// Portable C++: the operating system is reached only through the System table.
#include "checklib/platform.h"

#include <cstdlib>
#include <cstring>

#include "checklib/blank_scan.h"

namespace checklib {
namespace {

constinit int ArgCount = 0;
constinit char** ArgValues = nullptr;

void CloseHandle(int handle) {
  const int result = System.close(handle);
  if (result < 0) RecordIoFailure(result);
}

}  // namespace

// ---- Process ----

void InitPlatform(int argc, char** argv) {
  ArgCount = argc;
  ArgValues = argv;
  Console = System.openConsole();
}

int ArgumentCount() { return ArgCount > 0 ? ArgCount - 1 : 0; }

const char* ArgumentPath(int n) {
  if (n < 0 || n >= ArgCount || ArgValues == nullptr || ArgValues[n] == nullptr) return "";
  return ArgValues[n];
}

ShortText Argument(int n) { return ShortText(ArgumentPath(n)); }

void TerminateProcess(int status) {
  System.exit(status & 0xFF);
  // An exit that comes back would let the check run on; nothing may run after the report.
  std::abort();
}

// ---- The sticky I/O status ----

void RecordIoFailure(int code) { PendingIoStatus = code != 0 ? code : -1; }

// ---- Text input file ----

void TextReader::Open(const char* path) {
  next_ = end_ = 0;
  physicalEnd_ = false;
  filled_ = false;
  const int handle = System.openForReading(path);
  open_ = handle >= 0;
  handle_ = open_ ? handle : 0;
  if (!open_) RecordIoFailure(handle);
}

void TextReader::Close() {
  if (open_) CloseHandle(handle_);
  open_ = false;
  handle_ = 0;
  next_ = end_ = 0;
}

bool TextReader::Fill() {
  if (!open_ || physicalEnd_) return false;
  const long count = System.read(handle_, buffer_, filled_ ? kBufferSize : kFirstFetchSize);
  filled_ = true;
  if (count < 0) {
    RecordIoFailure(static_cast<int>(count));
    return false;
  }
  next_ = 0;
  end_ = static_cast<std::uint32_t>(count);
  physicalEnd_ = count == 0;
  return count > 0;
}

void TextReader::SkipRun(const CharSet& set) {
  const bool blanks = set == BlankChars;
  while (PendingIoStatus == 0) {
    if (next_ == end_ && !Fill()) return;
    const unsigned char* data = buffer_ + next_;
    const std::size_t size = end_ - next_;
    std::size_t run = 0;
    if (blanks) {
      run = FindNonBlank(data, size);
    } else {
      while (run < size && data[run] != EndMarker && set.Contains(data[run])) ++run;
    }
    next_ += static_cast<std::uint32_t>(run);
    if (run < size) return;
  }
}

// ---- Byte file ----

int OpenByteFile(const char* path, std::int32_t* length) {
  long long size = 0;
  const int handle = System.openForMeasuring(path, &size);
  *length = 0;
  if (handle < 0) {
    RecordIoFailure(handle);
    return -1;
  }
  *length = size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(size);
  return handle;
}

void CloseByteFile(int handle) {
  if (handle >= 0) CloseHandle(handle);
}

// ---- Text output file ----

void TextWriter::Create(const char* path) {
  used_ = 0;
  handle_ = System.create(path);
  if (handle_ < 0) {
    RecordIoFailure(handle_);
    handle_ = -1;
  }
}

void TextWriter::Write(std::string_view text) {
  while (!text.empty() && PendingIoStatus == 0) {
    if (handle_ < 0) {
      RecordIoFailure(-1);
      return;
    }
    const std::size_t room = sizeof buffer_ - used_;
    const std::size_t part = text.size() < room ? text.size() : room;
    std::memcpy(buffer_ + used_, text.data(), part);
    used_ += part;
    text.remove_prefix(part);
    if (used_ == sizeof buffer_) Flush();
  }
}

void TextWriter::Flush() {
  if (used_ == 0 || PendingIoStatus != 0) return;
  const long written = System.write(handle_, buffer_, used_);
  if (written < 0) RecordIoFailure(static_cast<int>(written));
  used_ = 0;
}

void TextWriter::Close() {
  if (handle_ < 0) {
    RecordIoFailure(-1);
    return;
  }
  Flush();
  CloseHandle(handle_);
  handle_ = -1;
  used_ = 0;
}

}  // namespace checklib
