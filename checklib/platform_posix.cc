// The SystemOps table on Linux and other POSIX systems.
#include "checklib/platform_posix.h"

#include "checklib/console.h"
#include "checklib/platform.h"

// The system calls this file makes, in namespace sys. With the C library of Linux they are
// declared here, bound by assembler labels to that library's own names, so that a checker that
// includes the single header meets no macro or global of the system's headers, and its own
// globals named open, fcntl or ioctl take no call's place when the program is linked: the
// names are the library's reserved ones where it has them. Elsewhere the headers give them.
#if defined(__linux__) && defined(__GLIBC__) &&                                              \
    (defined(__x86_64__) || defined(__i386__) || defined(__aarch64__) || defined(__arm__) || \
     defined(__riscv))
#define CHECKLIB_POSIX_OWN_DECLARATIONS 1
#else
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
#endif

namespace checklib::detail::sys {

#if defined(CHECKLIB_POSIX_OWN_DECLARATIONS)

// The values of the generic Linux interface, which these processors share.
inline constexpr int kReadOnly = 0;
inline constexpr int kWriteOnly = 1;
inline constexpr int kReadWrite = 2;
inline constexpr int kCreate = 0100;
inline constexpr int kNoControllingTerminal = 0400;
inline constexpr int kTruncate = 01000;
inline constexpr int kNonBlocking = 04000;
inline constexpr int kCloseOnExec = 02000000;
inline constexpr int kGetFlags = 3;
inline constexpr int kSetFlags = 4;
inline constexpr int kNoEntry = 2;
inline constexpr int kInterrupted = 4;
inline constexpr int kNotADirectory = 20;
inline constexpr int kNameTooLong = 36;
inline constexpr int kLinkLoop = 40;
inline constexpr int kAccessMode = 3;
inline constexpr int kBrokenPipe = 13;
inline constexpr int kTerminalOutput = 22;
inline constexpr int kFileTooLarge = 25;
inline constexpr int kMonotonicClock = 1;
inline constexpr unsigned kTypeMask = 0170000;
inline constexpr unsigned kRegularFile = 0100000;
inline constexpr unsigned kCharacterDevice = 0020000;
inline constexpr unsigned long kMakeTone = 0x4B30;
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;
#if defined(__x86_64__)
inline constexpr long kIoctlCall = 16;
#elif defined(__i386__) || defined(__arm__)
inline constexpr long kIoctlCall = 54;
#else
inline constexpr long kIoctlCall = 29;
#endif

// The time of the C library's timespec, on 32-bit systems too (their default 32-bit time).
struct Time {
  long tv_sec;
  long tv_nsec;
};

// The kernel's statx record, the same on every processor: the type and the 64-bit length of a
// file, whatever the program's own file-offset size.
struct FileStatus {
  std::uint32_t mask;
  std::uint32_t blockSize;
  std::uint64_t attributes;
  std::uint32_t links;
  std::uint32_t user;
  std::uint32_t group;
  std::uint16_t mode;
  std::uint16_t spare;
  std::uint64_t inode;
  std::uint64_t size;
  std::uint64_t rest[26];
};
static_assert(sizeof(FileStatus) == 256, "the kernel's statx record");
inline constexpr int kEmptyPath = 0x1000;
inline constexpr unsigned kTypeAndSize = 0x1 | 0x200;

using SignalHandler = void (*)(int);

// open64: the large-file open, so that 32-bit programs open files beyond 2 GiB.
int Open(const char* path, int flags, ...) noexcept __asm__("__open64");
long Read(int fd, void* buffer, std::size_t size) noexcept __asm__("__read");
long Write(int fd, const void* data, std::size_t size) noexcept __asm__("__write");
int Close(int fd) noexcept __asm__("__close");
int Control(int fd, int command, ...) noexcept __asm__("__fcntl");
int StatusOf(int directory, const char* path, int flags, unsigned mask, FileStatus* status) noexcept
    __asm__("statx");
long Call(long number, ...) noexcept __asm__("syscall");
int TerminalGroup(int fd) noexcept __asm__("tcgetpgrp");
int ProcessGroup() noexcept __asm__("getpgrp");
SignalHandler Signal(int signal, SignalHandler handler) noexcept __asm__("__sysv_signal");
int ClockTime(int clock, Time* now) noexcept __asm__("clock_gettime");
int SleepFor(const Time* length, Time* rest) noexcept __asm__("__nanosleep");
[[noreturn]] void ExitNow(int status) noexcept __asm__("_exit");
int* ErrorLocation() noexcept __asm__("__errno_location");

inline int Error() { return *ErrorLocation(); }
inline int Clock(Time* now) { return ClockTime(kMonotonicClock, now); }
inline SignalHandler Ignored() { return reinterpret_cast<SignalHandler>(1); }

// The type and length of an open file; false when they cannot be had.
inline bool Measure(int fd, unsigned* type, long long* length) {
  FileStatus status{};
  if (StatusOf(fd, "", kEmptyPath, kTypeAndSize, &status) != 0) return false;
  if ((status.mask & kTypeAndSize) != kTypeAndSize) return false;
  *type = status.mode & kTypeMask;
  *length = static_cast<long long>(status.size);
  return true;
}

// Only a Linux virtual console takes the sound requests; pseudo-terminals refuse them.
inline bool MakeTone(int fd, unsigned long request) {
  return Call(kIoctlCall, static_cast<long>(fd), kMakeTone, request) == 0;
}

#else

inline constexpr int kReadOnly = O_RDONLY;
inline constexpr int kWriteOnly = O_WRONLY;
inline constexpr int kReadWrite = O_RDWR;
inline constexpr int kCreate = O_CREAT;
inline constexpr int kNoControllingTerminal = O_NOCTTY;
inline constexpr int kTruncate = O_TRUNC;
inline constexpr int kNonBlocking = O_NONBLOCK;
inline constexpr int kCloseOnExec = O_CLOEXEC;
inline constexpr int kGetFlags = F_GETFL;
inline constexpr int kSetFlags = F_SETFL;
inline constexpr int kNoEntry = ENOENT;
inline constexpr int kInterrupted = EINTR;
inline constexpr int kNotADirectory = ENOTDIR;
inline constexpr int kNameTooLong = ENAMETOOLONG;
inline constexpr int kLinkLoop = ELOOP;
inline constexpr int kAccessMode = O_ACCMODE;
inline constexpr int kBrokenPipe = SIGPIPE;
inline constexpr int kTerminalOutput = SIGTTOU;
inline constexpr int kFileTooLarge = SIGXFSZ;
inline constexpr int kStandardInput = STDIN_FILENO;
inline constexpr int kStandardOutput = STDOUT_FILENO;
inline constexpr int kStandardError = STDERR_FILENO;
inline constexpr unsigned kRegularFile = S_IFREG;
inline constexpr unsigned kCharacterDevice = S_IFCHR;

using Time = timespec;
using SignalHandler = void (*)(int);

inline int Open(const char* path, int flags, int mode = 0) { return ::open(path, flags, mode); }
inline long Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
inline long Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
inline int Close(int fd) { return ::close(fd); }
inline int Control(int fd, int command) { return ::fcntl(fd, command); }
inline int Control(int fd, int command, int value) { return ::fcntl(fd, command, value); }
inline int TerminalGroup(int fd) { return static_cast<int>(::tcgetpgrp(fd)); }
inline int ProcessGroup() { return static_cast<int>(::getpgrp()); }
inline SignalHandler Signal(int signal, SignalHandler handler) { return ::signal(signal, handler); }
inline int Clock(Time* now) { return ::clock_gettime(CLOCK_MONOTONIC, now); }
inline int SleepFor(const Time* length, Time* rest) { return ::nanosleep(length, rest); }
[[noreturn]] inline void ExitNow(int status) { ::_exit(status); }
inline int Error() { return errno; }
inline SignalHandler Ignored() { return SIG_IGN; }

inline bool Measure(int fd, unsigned* type, long long* length) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return false;
  *type = static_cast<unsigned>(info.st_mode & S_IFMT);
  *length = static_cast<long long>(info.st_size);
  return true;
}

inline bool MakeTone(int fd, unsigned long request) {
#if defined(__linux__)
  return ::ioctl(fd, KDMKTONE, request) == 0;
#else
  (void)fd;
  (void)request;
  return false;
#endif
}

#endif

}  // namespace checklib::detail::sys

namespace checklib {
namespace detail {

CHECKLIB_INLINE long Failure() {
  switch (sys::Error()) {
    case sys::kInterrupted:
      return IoInterrupted;
    // A name that can name no file (a component too long, a loop of links) is as missing as
    // one that names none.
    case sys::kNoEntry:
    case sys::kNotADirectory:
    case sys::kNameTooLong:
    case sys::kLinkLoop:
      return IoNotThere;
    default:
      return IoFailed;
  }
}

CHECKLIB_INLINE long Checked(long result) { return result >= 0 ? result : Failure(); }

CHECKLIB_INLINE void CommandLine(int argc, char** argv, int* count, const NativePath** arguments) {
  *count = argc;
  *arguments = const_cast<const NativePath*>(argv);
}

// Opens without waiting (a FIFO without a peer would hold the open up), then clears the
// non-blocking flag so that reading and writing wait for data as on any file or device.
CHECKLIB_INLINE long OpenWithoutWaiting(NativePath path, int flags, FileHandle* handle) {
  const int fd = sys::Open(
      path, flags | sys::kNonBlocking | sys::kNoControllingTerminal | sys::kCloseOnExec, 0666);
  if (fd < 0) return Failure();
  const int status = sys::Control(fd, sys::kGetFlags);
  if (status < 0 || sys::Control(fd, sys::kSetFlags, status & ~sys::kNonBlocking) < 0) {
    sys::Close(fd);
    return IoFailed;
  }
  *handle = fd;
  return 0;
}

CHECKLIB_INLINE long OpenForReading(NativePath path, FileHandle* handle) {
  return OpenWithoutWaiting(path, sys::kReadOnly, handle);
}

CHECKLIB_INLINE long Read(FileHandle handle, void* buffer, std::size_t size) {
  return Checked(sys::Read(static_cast<int>(handle), buffer, size));
}

CHECKLIB_INLINE long OpenForMeasuring(NativePath path, bool writeAccess, FileHandle* handle,
                                      long long* length) {
  const int access = writeAccess ? sys::kReadWrite : sys::kReadOnly;
  const int fd =
      sys::Open(path, access | sys::kNonBlocking | sys::kNoControllingTerminal | sys::kCloseOnExec);
  if (fd < 0) return Failure();
  unsigned type = 0;
  if (!sys::Measure(fd, &type, length) ||
      !(type == sys::kRegularFile || type == sys::kCharacterDevice)) {
    sys::Close(fd);
    return IoFailed;
  }
  *handle = fd;
  return 0;
}

CHECKLIB_INLINE long StandardInput(FileHandle* handle) {
  const int flags = sys::Control(sys::kStandardInput, sys::kGetFlags);
  if (flags < 0 || (flags & sys::kAccessMode) == sys::kWriteOnly) return IoFailed;
  *handle = sys::kStandardInput;
  return 0;
}

CHECKLIB_INLINE long WriteStandardOutput(const void* data, std::size_t size) {
  return Checked(sys::Write(sys::kStandardOutput, data, size));
}

CHECKLIB_INLINE long Create(NativePath path, FileHandle* handle) {
  // A FIFO with no reader fails here at once (ENXIO) instead of waiting for one.
  return OpenWithoutWaiting(path, sys::kWriteOnly | sys::kCreate | sys::kTruncate, handle);
}

CHECKLIB_INLINE long Write(FileHandle handle, const void* data, std::size_t size) {
  return Checked(sys::Write(static_cast<int>(handle), data, size));
}

CHECKLIB_INLINE long Close(FileHandle handle) {
  // EINTR from close has released the descriptor on Linux: it is not a failure to report.
  if (sys::Close(static_cast<int>(handle)) == 0 || sys::Error() == sys::kInterrupted) return 0;
  return IoFailed;
}

CHECKLIB_INLINE CHECKLIB_CONSTINIT int ConsoleHandle = sys::kStandardError;

// The controlling terminal, when this process is in its foreground process group: a process in
// the background would be stopped by SIGTTOU with `stty tostop`, or write over the shell.
CHECKLIB_INLINE int ForegroundTerminal() {
  const int fd =
      sys::Open("/dev/tty", sys::kWriteOnly | sys::kNoControllingTerminal | sys::kCloseOnExec);
  if (fd < 0) return -1;
  if (sys::TerminalGroup(fd) != sys::ProcessGroup()) {
    sys::Close(fd);
    return -1;
  }
  return fd;
}

CHECKLIB_INLINE const ConsoleOps* OpenConsole(bool terminalAllowed) {
  // Writes that fail must fail like any other, not end or stop the process: a console on a
  // closed pipe (SIGPIPE), a result file over the size limit (SIGXFSZ), standard error on the
  // terminal of a background job with `stty tostop` (SIGTTOU).
  sys::Signal(sys::kBrokenPipe, sys::Ignored());
  sys::Signal(sys::kFileTooLarge, sys::Ignored());
  sys::Signal(sys::kTerminalOutput, sys::Ignored());
  const int terminal = terminalAllowed ? ForegroundTerminal() : -1;
  ConsoleHandle = terminal >= 0 ? terminal : sys::kStandardError;
  return terminal >= 0 ? &TerminalConsole : &StreamConsole;
}

CHECKLIB_INLINE long WriteConsole(const void* data, std::size_t size) {
  return Checked(sys::Write(ConsoleHandle, data, size));
}

CHECKLIB_INLINE bool StartTone(int hertz, int milliseconds) {
  return hertz > 0 && sys::MakeTone(ConsoleHandle, ToneRequest(hertz, milliseconds));
}

CHECKLIB_INLINE long long ClockMilliseconds() {
  sys::Time now{};
  sys::Clock(&now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

CHECKLIB_INLINE void Sleep(int milliseconds) {
  const sys::Time length{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  sys::SleepFor(&length, nullptr);
}

CHECKLIB_INLINE void Exit(int status) { sys::ExitNow(status); }

CHECKLIB_INLINE constexpr SystemOps kPosixOps = {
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

}  // namespace detail

CHECKLIB_INLINE unsigned long detail::ToneRequest(int hertz, int milliseconds) {
  constexpr long kTimerHertz = 1193180;
  return (static_cast<unsigned long>(milliseconds) & 0xFFFF) << 16 |
         (static_cast<unsigned long>(kTimerHertz / hertz) & 0xFFFF);
}

CHECKLIB_INLINE CHECKLIB_CONSTINIT const SystemOps NativeSystemOps = detail::kPosixOps;
CHECKLIB_INLINE CHECKLIB_CONSTINIT SystemOps System = detail::kPosixOps;

}  // namespace checklib
