// Portable C++ over the platform layer.
#include "checklib/solution.h"

#include "checklib/numbers.h"
#include "checklib/platform.h"
#include "checklib/protocol_output_validator.h"
#include "checklib/scanner.h"

namespace checklib {
namespace {

constexpr char kTeamMessageFile[] = "teammessage.txt";
constexpr char kNextPassFile[] = "nextpass.in";

constinit bool TeamMessageSet = false;
constinit ShortText TeamMessage;

// nextpass.in, created by the first WriteNextPass; a failure is kept for the end rather than
// left in the sticky status, where a read of a test file would take it for its own.
constinit TextWriter NextPassFile;
constinit bool NextPassOpen = false;
constinit bool NextPassFailed = false;

// The name a failure to write a feedback file shows: its path, or the file's own name when the
// folder could not be used at all.
ShortText FailedFileName(const char* fileName) {
  const ShortText path = FeedbackFileName(fileName);
  return path.empty() ? ShortText(fileName) : path;
}

long WriteToSolution(FileHandle, const void* bytes, std::size_t size) {
  return System.writeStandardOutput(bytes, size);
}

}  // namespace

void SolutionWriter::Write(std::string_view bytes) {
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
    if (WriteAll(WriteToSolution, 0, bytes.data(), bytes.size()) < 0) closed_ = true;
    return;
  }
  for (const char c : bytes) buffer_[used_++] = c;
}

void SolutionWriter::WriteSigned(long long value) { Write(DecimalText(value)); }

void SolutionWriter::WriteUnsigned(unsigned long long value) {
  char digits[20];
  int count = 0;
  do {
    digits[sizeof digits - 1 - count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  Write(std::string_view(digits + sizeof digits - count, static_cast<std::size_t>(count)));
}

void SolutionWriter::Write(double value) { Write(RealText(value)); }

void SolutionWriter::Write(double value, int digits) { Write(RealText(value, digits)); }

void SolutionWriter::Flush() {
  const std::size_t size = used_;
  used_ = 0;
  if (closed_ || size == 0) return;
  // A solution that closed its input or ended makes the write fail (EPIPE; SIGPIPE is ignored):
  // the rest goes nowhere, and what the solution wrote still decides. The sticky status is left
  // alone, so that no read of the solution's output takes this failure for its own.
  if (WriteAll(WriteToSolution, 0, buffer_, size) < 0) closed_ = true;
}

void SolutionWriter::Reset() {
  closed_ = false;
  exchange_ = 1;
  taken_ = 0;
  used_ = 0;
}

void SetTeamMessage(const ShortText& message) {
  TeamMessageSet = true;
  TeamMessage = message;
}

void WriteNextPass(std::string_view bytes) {
  if (!NextPassOpen) {
    NextPassOpen = true;
    const NativePath path = FeedbackFile(kNextPassFile);
    if (path == nullptr) {
      NextPassFailed = true;
      return;
    }
    NextPassFile.Create(path);
    NextPassFailed = ReadIoStatus() != 0;
  }
  if (NextPassFailed) return;
  NextPassFile.Write(bytes);
  NextPassFailed = ReadIoStatus() != 0;
}

ShortText FinishSolutionFiles() {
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

void ResetSolutionFiles() {
  TeamMessageSet = false;
  TeamMessage.Clear();
  NextPassFile = TextWriter();
  NextPassOpen = NextPassFailed = false;
}

}  // namespace checklib
