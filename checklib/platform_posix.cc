// The SystemOps table on Linux and other POSIX systems.
#include "checklib/platform_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/kd.h>
#endif

#include "checklib/console.h"
#include "checklib/platform.h"

namespace checklib {
namespace {

long Failure() {
  switch (errno) {
    case EINTR:
      return IoInterrupted;
    // A name that can name no file (a component too long, a loop of links) is as missing as
    // one that names none.
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return IoNotThere;
    default:
      return IoFailed;
  }
}

long Checked(long result) { return result >= 0 ? result : Failure(); }

void CommandLine(int argc, char** argv, int* count, const NativePath** arguments) {
  *count = argc;
  *arguments = const_cast<const NativePath*>(argv);
}

// Opens without waiting (a FIFO without a peer would hold the open up), then clears the
// non-blocking flag so that reading and writing wait for data as on any file or device.
long OpenWithoutWaiting(NativePath path, int flags, FileHandle* handle) {
  const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return Failure();
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
    ::close(fd);
    return IoFailed;
  }
  *handle = fd;
  return 0;
}

long OpenForReading(NativePath path, FileHandle* handle) {
  return OpenWithoutWaiting(path, O_RDONLY, handle);
}

long Read(FileHandle handle, void* buffer, std::size_t size) {
  return Checked(::read(static_cast<int>(handle), buffer, size));
}

long OpenForMeasuring(NativePath path, bool writeAccess, FileHandle* handle, long long* length) {
  const int access = writeAccess ? O_RDWR : O_RDONLY;
  const int fd = ::open(path, access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failure();
  struct stat info;
  if (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
    ::close(fd);
    return IoFailed;
  }
  *length = static_cast<long long>(info.st_size);
  *handle = fd;
  return 0;
}

long StandardInput(FileHandle* handle) {
  const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
  if (flags < 0 || (flags & O_ACCMODE) == O_WRONLY) return IoFailed;
  *handle = STDIN_FILENO;
  return 0;
}

long WriteStandardOutput(const void* data, std::size_t size) {
  return Checked(::write(STDOUT_FILENO, data, size));
}

long Create(NativePath path, FileHandle* handle) {
  // A FIFO with no reader fails here at once (ENXIO) instead of waiting for one.
  return OpenWithoutWaiting(path, O_WRONLY | O_CREAT | O_TRUNC, handle);
}

long Write(FileHandle handle, const void* data, std::size_t size) {
  return Checked(::write(static_cast<int>(handle), data, size));
}

long Close(FileHandle handle) {
  // EINTR from close has released the descriptor on Linux: it is not a failure to report.
  if (::close(static_cast<int>(handle)) == 0 || errno == EINTR) return 0;
  return IoFailed;
}

constinit int ConsoleHandle = STDERR_FILENO;

// The controlling terminal, when this process is in its foreground process group: a process in
// the background would be stopped by SIGTTOU with `stty tostop`, or write over the shell.
int ForegroundTerminal() {
  const int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::tcgetpgrp(fd) != ::getpgrp()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

const ConsoleOps* OpenConsole(bool terminalAllowed) {
  // Writes that fail must fail like any other, not end or stop the process: a console on a
  // closed pipe (SIGPIPE), a result file over the size limit (SIGXFSZ), standard error on the
  // terminal of a background job with `stty tostop` (SIGTTOU).
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGTTOU, SIG_IGN);
  const int terminal = terminalAllowed ? ForegroundTerminal() : -1;
  ConsoleHandle = terminal >= 0 ? terminal : STDERR_FILENO;
  return terminal >= 0 ? &TerminalConsole : &StreamConsole;
}

long WriteConsole(const void* data, std::size_t size) {
  return Checked(::write(ConsoleHandle, data, size));
}

bool StartTone(int hertz, int milliseconds) {
#if defined(__linux__)
  // Only a Linux virtual console takes the sound requests; pseudo-terminals refuse them.
  return hertz > 0 && ::ioctl(ConsoleHandle, KDMKTONE, ToneRequest(hertz, milliseconds)) == 0;
#else
  (void)hertz;
  (void)milliseconds;
  return false;
#endif
}

long long ClockMilliseconds() {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

void Sleep(int milliseconds) {
  const timespec length{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  ::nanosleep(&length, nullptr);
}

void Exit(int status) { ::_exit(status); }


constexpr SystemOps kPosixOps = {
    CommandLine,
    OpenForReading,
    Read,
    OpenForMeasuring,
    StandardInput,
    WriteStandardOutput,
    Create,
    Write,
    Close,
    OpenConsole,
    WriteConsole,
    StartTone,
    ClockMilliseconds,
    Sleep,
    Exit,
};

}  // namespace

unsigned long ToneRequest(int hertz, int milliseconds) {
  constexpr long kTimerHertz = 1193180;
  return (static_cast<unsigned long>(milliseconds) & 0xFFFF) << 16 |
         (static_cast<unsigned long>(kTimerHertz / hertz) & 0xFFFF);
}

constinit const SystemOps NativeSystemOps = kPosixOps;
constinit SystemOps System = kPosixOps;

}  // namespace checklib
