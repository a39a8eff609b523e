// The SystemOps table on Windows, over the Win32 interface.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "checklib/command_line.h"
#include "checklib/console.h"
#include "checklib/console_windows.h"
#include "checklib/platform.h"

namespace checklib {
namespace detail {

// The longest command line and path Windows has.
CHECKLIB_INLINE constexpr DWORD kLongest = 32768;

CHECKLIB_INLINE long Failure() {
  switch (GetLastError()) {
    // A name the system refuses as a name can name no file: it is as missing as one that
    // names none.
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return IoNotThere;
    case ERROR_OPERATION_ABORTED:
      return IoInterrupted;
    default:
      return IoFailed;
  }
}

CHECKLIB_INLINE HANDLE AsHandle(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }
CHECKLIB_INLINE FileHandle FromHandle(HANDLE handle) {
  return reinterpret_cast<FileHandle>(handle);
}

// The C runtime's argv is in the ANSI code page, which loses every character outside it: the
// arguments come from the wide command line instead, split by the runtime's rules.
CHECKLIB_INLINE CHECKLIB_CONSTINIT wchar_t ArgumentText[kLongest + kLongest / 2 + 2] = {};
CHECKLIB_INLINE CHECKLIB_CONSTINIT const wchar_t* ArgumentPointers[kLongest / 2 + 2] = {};

CHECKLIB_INLINE void CommandLine(int, char**, int* count, const NativePath** arguments) {
  *count = SplitCommandLine(GetCommandLineW(), ArgumentText, ArgumentPointers);
  *arguments = ArgumentPointers;
}

// A path Windows opens whatever its length: one of 260 characters or more is made absolute and
// given the \\?\ prefix, which lifts the limit.
CHECKLIB_INLINE CHECKLIB_CONSTINIT wchar_t LongPath[kLongest + 8] = {};

CHECKLIB_INLINE NativePath Openable(NativePath path) {
  if (lstrlenW(path) < MAX_PATH) return path;
  if (path[0] == L'\\' && path[1] == L'\\' && (path[2] == L'?' || path[2] == L'.')) return path;
  wchar_t* full = LongPath + 8;
  const DWORD length = GetFullPathNameW(path, kLongest, full, nullptr);
  if (length == 0 || length >= kLongest) return path;
  // C:\... becomes \\?\C:\..., and \\server\share\... becomes \\?\UNC\server\share\...
  const bool unc = full[0] == L'\\' && full[1] == L'\\';
  const wchar_t* prefix = unc ? L"\\\\?\\UNC" : L"\\\\?\\";
  const int prefixLength = unc ? 7 : 4;
  wchar_t* start = full + (unc ? 1 : 0) - prefixLength;
  for (int i = 0; i < prefixLength; ++i) start[i] = prefix[i];
  return start;
}

// Share modes let a testing system keep its own handles on the test files open.
CHECKLIB_INLINE constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

CHECKLIB_INLINE long Open(NativePath path, DWORD access, DWORD share, DWORD disposition,
                          FileHandle* handle) {
  const HANDLE file = CreateFileW(Openable(path), access, share, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failure();
  *handle = FromHandle(file);
  return 0;
}

CHECKLIB_INLINE long OpenForReading(NativePath path, FileHandle* handle) {
  return Open(path, GENERIC_READ, kShareAll, OPEN_EXISTING, handle);
}

CHECKLIB_INLINE long Read(FileHandle handle, void* buffer, std::size_t size) {
  DWORD count = 0;
  const DWORD ask = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
  if (ReadFile(AsHandle(handle), buffer, ask, &count, nullptr)) return static_cast<long>(count);
  // A pipe whose writer has gone has ended, like a file at its end.
  if (GetLastError() == ERROR_BROKEN_PIPE || GetLastError() == ERROR_HANDLE_EOF) return 0;
  return Failure();
}

CHECKLIB_INLINE long OpenForMeasuring(NativePath path, bool writeAccess, FileHandle* handle,
                                      long long* length) {
  FileHandle opened = 0;
  const DWORD access = writeAccess ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  const long result = Open(path, access, kShareAll, OPEN_EXISTING, &opened);
  if (result < 0) return result;
  const DWORD type = GetFileType(AsHandle(opened));
  LARGE_INTEGER size{};
  if (type == FILE_TYPE_DISK && GetFileSizeEx(AsHandle(opened), &size)) {
    *length = size.QuadPart;
  } else if (type == FILE_TYPE_CHAR) {
    *length = 0;
  } else {
    // A pipe, or a file whose length cannot be had.
    CloseHandle(AsHandle(opened));
    return IoFailed;
  }
  *handle = opened;
  return 0;
}

// A handle that is not there, or that names nothing the system knows, is a closed stream.
CHECKLIB_INLINE bool StandardHandle(DWORD which, HANDLE* handle) {
  *handle = GetStdHandle(which);
  if (*handle == nullptr || *handle == INVALID_HANDLE_VALUE) return false;
  SetLastError(NO_ERROR);
  return GetFileType(*handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

CHECKLIB_INLINE long StandardInput(FileHandle* handle) {
  HANDLE input = nullptr;
  if (!StandardHandle(STD_INPUT_HANDLE, &input)) return IoFailed;
  *handle = FromHandle(input);
  return 0;
}

CHECKLIB_INLINE long Create(NativePath path, FileHandle* handle) {
  return Open(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, handle);
}

CHECKLIB_INLINE long Write(FileHandle handle, const void* data, std::size_t size) {
  DWORD count = 0;
  const DWORD ask = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
  if (WriteFile(AsHandle(handle), data, ask, &count, nullptr)) return static_cast<long>(count);
  return Failure();
}

CHECKLIB_INLINE long WriteStandardOutput(const void* data, std::size_t size) {
  HANDLE output = nullptr;
  if (!StandardHandle(STD_OUTPUT_HANDLE, &output)) return IoFailed;
  return Write(FromHandle(output), data, size);
}

CHECKLIB_INLINE long Close(FileHandle handle) {
  if (CloseHandle(AsHandle(handle))) return 0;
  return IoFailed;
}

CHECKLIB_INLINE CHECKLIB_CONSTINIT HANDLE StreamHandle = nullptr;

CHECKLIB_INLINE const ConsoleOps* OpenConsole(bool terminalAllowed) {
  // A device error is an ordinary failure: no dialog may ask the operator anything.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  StreamHandle = GetStdHandle(STD_ERROR_HANDLE);
  return terminalAllowed && OpenWindowsConsole() ? &WindowsConsole : &StreamConsole;
}

CHECKLIB_INLINE long WriteConsole(const void* data, std::size_t size) {
  if (StreamHandle == nullptr || StreamHandle == INVALID_HANDLE_VALUE) return IoFailed;
  return Write(FromHandle(StreamHandle), data, size);
}

CHECKLIB_INLINE bool StartTone(int hertz, int milliseconds) {
  return Beep(static_cast<DWORD>(hertz), static_cast<DWORD>(milliseconds)) != 0;
}

CHECKLIB_INLINE long long ClockMilliseconds() { return static_cast<long long>(GetTickCount64()); }

CHECKLIB_INLINE void Sleep(int milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

CHECKLIB_INLINE void Exit(int status) { ExitProcess(static_cast<UINT>(status & 0xFF)); }

CHECKLIB_INLINE constexpr SystemOps kWindowsOps = {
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

CHECKLIB_INLINE CHECKLIB_CONSTINIT const SystemOps NativeSystemOps = detail::kWindowsOps;
CHECKLIB_INLINE CHECKLIB_CONSTINIT SystemOps System = detail::kWindowsOps;

}  // namespace checklib
