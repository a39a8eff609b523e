// The program runner on Windows: CreateProcessW with pipes for the standard streams, as a
// testing system starts a checker there. Names and arguments are UTF-8 in the tests.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>
#include <thread>

#include "quoted_argument.h"
#include "run_program.h"

namespace testing_support {
namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

void Drain(HANDLE pipe, std::string* sink) {
  char buffer[65536];
  DWORD count = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0) {
    sink->append(buffer, count);
  }
  CloseHandle(pipe);
}

// Starts the program with no console at all, as under a testing system's service: the
// console is standard error. Creation is tried a few times: under wine on a loaded machine it
// has failed now and then, with nothing run, where asking again starts the program. Returns
// 0, or the last error.
DWORD StartProcess(const std::wstring& path, std::wstring* line, STARTUPINFOW* startup,
                   PROCESS_INFORMATION* process) {
  DWORD error = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (attempt > 0) Sleep(100 * attempt);
    if (CreateProcessW(path.c_str(), line->data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                       nullptr, nullptr, startup, process)) {
      return 0;
    }
    error = GetLastError();
    // A program that is not there, or not a program, stays so.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
        error == ERROR_BAD_EXE_FORMAT) {
      break;
    }
  }
  return error;
}

}  // namespace

RunResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                     const RunOptions& options) {
  RunResult result;
  // Argument 0 keeps its backslashes: only quotes group it.
  const std::wstring argv0 = Wide(options.argv0.value_or(path));
  std::wstring line = argv0.empty() || argv0.find_first_of(L" \t") != std::wstring::npos
                          ? L"\"" + argv0 + L"\""
                          : argv0;
  for (const std::string& arg : args) line += L" " + QuotedArgument(Wide(arg));

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0) ||
      !CreatePipe(&errRead, &errWrite, &inherit, 0)) {
    result.setupFailed = true;
    result.err = "(the runner could not make pipes: error " + std::to_string(GetLastError()) + ")";
    return result;
  }
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE feed = nullptr;
  if (options.stdinPipe) {
    if (!CreatePipe(&input, &feed, &inherit, 0)) input = INVALID_HANDLE_VALUE;
    SetHandleInformation(feed, HANDLE_FLAG_INHERIT, 0);
  } else {
    input = CreateFileW(options.stdinPath ? Wide(*options.stdinPath).c_str() : L"NUL", GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  const DWORD startError = StartProcess(Wide(path), &line, &startup, &process);
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  CloseHandle(input);
  if (startError != 0) {
    CloseHandle(outRead);
    CloseHandle(errRead);
    if (feed != nullptr) CloseHandle(feed);
    result.setupFailed = true;
    // Said where the test compares standard error, so that a failure tells why.
    result.err =
        "(the runner could not start the program: error " + std::to_string(startError) + ")";
    return result;
  }
  // Written while the streams are drained; a program that stops reading ends the writer.
  std::thread feeder([&] {
    if (feed == nullptr) return;
    const std::string& bytes = *options.stdinPipe;
    for (std::size_t done = 0; done < bytes.size();) {
      DWORD count = 0;
      const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
      if (!WriteFile(feed, bytes.data() + done, ask, &count, nullptr)) break;
      done += count;
    }
    CloseHandle(feed);
  });
  std::thread out(Drain, outRead, &result.out);
  std::thread err(Drain, errRead, &result.err);
  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(options.timeoutMilliseconds)) !=
      WAIT_OBJECT_0) {
    result.hung = true;
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  feeder.join();
  out.join();
  err.join();
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  if (!result.hung) result.exitStatus = static_cast<int>(code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

}  // namespace testing_support
