// The SystemOps table on Linux and other POSIX systems.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/kd.h>
#endif

#include "checklib/platform.h"

namespace checklib {
namespace {

// Every system call goes through here, so an interrupted call is retried in one place.
// Returns the call's result, or minus errno.
template <typename Call>
long Retry(Call call) {
  for (;;) {
    const long result = call();
    if (result >= 0) return result;
    if (errno != EINTR) return -static_cast<long>(errno);
  }
}

int OpenForReading(const char* path) {
  // Non-blocking, so a FIFO without a writer cannot hold the check up at the open.
  return static_cast<int>(
      Retry([&] { return ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }));
}

long Read(int handle, void* buffer, std::size_t size) {
  return Retry([&] { return ::read(handle, buffer, size); });
}

int OpenForMeasuring(const char* path, long long* length) {
  const int handle = static_cast<int>(
      Retry([&] { return ::open(path, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }));
  if (handle < 0) return handle;
  struct stat info;
  if (::fstat(handle, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
    ::close(handle);
    return -EINVAL;
  }
  *length = static_cast<long long>(info.st_size);
  return handle;
}

int Create(const char* path) {
  return static_cast<int>(Retry(
      [&] { return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666); }));
}

// Writes everything or fails: a short write is continued, a write that makes no progress is
// a failure.
long WriteAll(int handle, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const long written = Retry([&] { return ::write(handle, bytes + done, size - done); });
    if (written < 0) return written;
    if (written == 0) return -EIO;
    done += static_cast<std::size_t>(written);
  }
  return static_cast<long>(done);
}

long Write(int handle, const void* data, std::size_t size) { return WriteAll(handle, data, size); }

int Close(int handle) {
  // An interrupted close has released the descriptor on Linux; retrying could close another.
  return ::close(handle) == 0 || errno == EINTR ? 0 : -errno;
}

constinit int ConsoleHandle = STDERR_FILENO;

ConsoleKind OpenConsole() {
  // A console write to a closed pipe must fail like any other write, not end the process.
  ::signal(SIGPIPE, SIG_IGN);
  const int terminal =
      static_cast<int>(Retry([] { return ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC); }));
  if (terminal < 0) {
    ConsoleHandle = STDERR_FILENO;
    return ConsoleKind::Stream;
  }
  ConsoleHandle = terminal;
  return ConsoleKind::Terminal;
}

long WriteConsole(const void* data, std::size_t size) {
  return WriteAll(ConsoleHandle, data, size);
}

bool StartTone(int hertz) {
#if defined(__linux__)
  // Only a Linux virtual console takes the sound ioctl; pseudo-terminals refuse it.
  constexpr long kTimerHertz = 1193180;
  return hertz > 0 && ::ioctl(ConsoleHandle, KIOCSOUND, kTimerHertz / hertz) == 0;
#else
  (void)hertz;
  return false;
#endif
}

void StopTone() {
#if defined(__linux__)
  ::ioctl(ConsoleHandle, KIOCSOUND, 0);
#endif
}

void Pause(int milliseconds) {
  timespec rest{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (::nanosleep(&rest, &rest) != 0 && errno == EINTR) {
  }
}

void Exit(int status) { ::_exit(status); }

constexpr SystemOps kPosixOps = {
    OpenForReading, Read,         OpenForMeasuring, Create,   Write, Close,
    OpenConsole,    WriteConsole, StartTone,        StopTone, Pause, Exit,
};

}  // namespace

constinit const SystemOps PosixSystemOps = kPosixOps;
constinit SystemOps System = kPosixOps;

}  // namespace checklib
