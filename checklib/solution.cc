// Portable C++ over the platform layer.
#include "checklib/solution.h"

#include "checklib/numbers.h"
#include "checklib/platform.h"
#include "checklib/protocol_output_validator.h"
#include "checklib/scanner.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE constexpr char kTeamMessageFile[] = "teammessage.txt";
CHECKLIB_INLINE constexpr char kNextPassFile[] = "nextpass.in";

CHECKLIB_INLINE CHECKLIB_CONSTINIT bool TeamMessageSet = false;
CHECKLIB_INLINE CHECKLIB_CONSTINIT ShortText TeamMessage;

// nextpass.in, created by the first WriteNextPass; a failure is kept for the end rather than
// left in the sticky status, where a read of a test file would take it for its own.
CHECKLIB_INLINE CHECKLIB_CONSTINIT TextWriter NextPassFile;
CHECKLIB_INLINE CHECKLIB_CONSTINIT bool NextPassOpen = false;
CHECKLIB_INLINE CHECKLIB_CONSTINIT bool NextPassFailed = false;

// The name a failure to write a feedback file shows: its path, or the file's own name when the
// folder could not be used at all.
CHECKLIB_INLINE ShortText FailedFileName(const char* fileName) {
  const ShortText path = FeedbackFileName(fileName);
  return path.empty() ? ShortText(fileName) : path;
}

CHECKLIB_INLINE long WriteToSolution(FileHandle, const void* bytes, std::size_t size) {
  return System.writeStandardOutput(bytes, size);
}

}  // namespace detail

CHECKLIB_INLINE void SolutionWriter::Write(std::string_view bytes) {
  // Writing after reading more of the solution's output turns to the next exchange.
  const std::uint64_t taken = OutputScanner.BytesTaken();
  if (taken != taken_) {
    taken_ = taken;
    ++exchange_;
  }
  if (closed_) return;
  if (used_ + bytes.size() > kBufferSize) Flush();
  if (bytes.size() >= kBufferSize) {
    // Too large to hold: it goes out at once, after what was buffered before it.
    if (WriteAll(detail::WriteToSolution, 0, bytes.data(), bytes.size()) < 0) closed_ = true;
    return;
  }
  for (const char c : bytes) buffer_[used_++] = c;
}

CHECKLIB_INLINE void SolutionWriter::WriteSigned(long long value) { Write(DecimalText(value)); }

CHECKLIB_INLINE void SolutionWriter::WriteUnsigned(unsigned long long value) {
  char digits[20];
  std::size_t count = 0;
  do {
    digits[sizeof digits - 1 - count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  Write(std::string_view(digits + sizeof digits - count, count));
}

CHECKLIB_INLINE void SolutionWriter::Write(double value) { Write(RealText(value)); }

CHECKLIB_INLINE void SolutionWriter::Write(double value, int digits) {
  Write(RealText(value, digits));
}

CHECKLIB_INLINE void SolutionWriter::Flush() {
  const std::size_t size = used_;
  used_ = 0;
  if (closed_ || size == 0) return;
  // A solution that closed its input or ended makes the write fail (EPIPE; SIGPIPE is ignored):
  // the rest goes nowhere, and what the solution wrote still decides. The sticky status is left
  // alone, so that no read of the solution's output takes this failure for its own.
  if (WriteAll(detail::WriteToSolution, 0, buffer_, size) < 0) closed_ = true;
}

CHECKLIB_INLINE void SolutionWriter::Reset() {
  closed_ = false;
  exchange_ = 1;
  taken_ = 0;
  used_ = 0;
}

CHECKLIB_INLINE void SetTeamMessage(const ShortText& message) {
  detail::TeamMessageSet = true;
  detail::TeamMessage = message;
}

CHECKLIB_INLINE void WriteNextPass(std::string_view bytes) {
  if (!detail::NextPassOpen) {
    detail::NextPassOpen = true;
    const NativePath path = detail::FeedbackFile(detail::kNextPassFile);
    if (path == nullptr) {
      detail::NextPassFailed = true;
      return;
    }
    detail::NextPassFile.Create(path);
    detail::NextPassFailed = ReadIoStatus() != 0;
  }
  if (detail::NextPassFailed) return;
  detail::NextPassFile.Write(bytes);
  detail::NextPassFailed = ReadIoStatus() != 0;
}

CHECKLIB_INLINE ShortText detail::FinishSolutionFiles() {
  if (NextPassOpen) {
    NextPassOpen = false;
    if (!NextPassFailed) NextPassFile.Close();
    if (ReadIoStatus() != 0 || NextPassFailed) return FailedFileName(kNextPassFile);
  }
  if (TeamMessageSet && !WriteFeedbackLine(kTeamMessageFile, ShortText(), TeamMessage)) {
    return FailedFileName(kTeamMessageFile);
  }
  return ShortText();
}

CHECKLIB_INLINE void detail::ResetSolutionFiles() {
  TeamMessageSet = false;
  TeamMessage.Clear();
  NextPassFile = TextWriter();
  NextPassOpen = NextPassFailed = false;
}

}  // namespace checklib
