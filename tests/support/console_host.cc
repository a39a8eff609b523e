// Gives a checker a real Windows console, headless, and prints what it left in the screen
// buffer, so that a test can compare characters and colours exactly.
//
//   console_host BACKGROUND ROW CHECKER ARGS...
//
// Makes an 80x25 pseudo-console with a small keeper process in it, attaches to it, paints row
// ROW with BACKGROUND (0 to 15) under light grey and a different current attribute, writes
// "above" at the start of the row above it, puts the cursor at column 2 of row ROW, runs the
// checker in the console with its standard streams redirected, and prints on standard output:
// "exit N", "attribute XX" (the console's current attribute afterwards), "cursor X Y", then for
// six rows (from the one above ROW, or the last six when ROW is near the bottom) one line of the
// characters as UTF-8 and one of their attributes as two hexadecimal digits each.
//   console_host keep      is the keeper: it only waits.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <thread>

#include "quoted_argument.h"

namespace {

constexpr SHORT kColumns = 80;
constexpr SHORT kRows = 25;

std::string Utf8(const wchar_t* text, int size) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, size, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "console_host: %s failed (error %lu)\n", what, GetLastError());
  std::fflush(stderr);
  ExitProcess(100);
}

PROCESS_INFORMATION StartKeeper(HPCON console) {
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  auto* attributes = static_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(std::malloc(size));
  if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) Fail("attribute list");
  if (!UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, console,
                                 sizeof console, nullptr, nullptr)) {
    Fail("pseudo-console attribute");
  }
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.lpAttributeList = attributes;
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring line = testing_support::QuotedArgument(self) + L" keep";
  PROCESS_INFORMATION keeper{};
  if (!CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, EXTENDED_STARTUPINFO_PRESENT,
                      nullptr, nullptr, &startup.StartupInfo, &keeper)) {
    Fail("starting the keeper");
  }
  return keeper;
}

void AttachTo(DWORD process) {
  FreeConsole();
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (AttachConsole(process)) return;
    Sleep(10);
  }
  Fail("AttachConsole");
}

DWORD RunChecker(int argc, wchar_t** argv) {
  std::wstring line;
  for (int i = 3; i < argc; ++i)
    line += (i > 3 ? L" " : L"") + testing_support::QuotedArgument(argv[i]);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // Standard error redirected, as under a testing system: the console is still found.
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul;
  startup.hStdOutput = nul;
  startup.hStdError = nul;
  PROCESS_INFORMATION checker{};
  if (!CreateProcessW(argv[3], line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &checker)) {
    Fail("starting the checker");
  }
  WaitForSingleObject(checker.hProcess, 20000);
  DWORD code = 0;
  GetExitCodeProcess(checker.hProcess, &code);
  CloseHandle(checker.hThread);
  CloseHandle(checker.hProcess);
  CloseHandle(nul);
  return code;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc >= 2 && std::wcscmp(argv[1], L"keep") == 0) {
    Sleep(INFINITE);
    return 0;
  }
  if (argc < 4) return 2;
  const WORD background = static_cast<WORD>(std::wcstol(argv[1], nullptr, 10) & 15);
  const auto row = static_cast<SHORT>(std::wcstol(argv[2], nullptr, 10));
  if (row < 1 || row >= kRows) return 2;
  const SHORT first = row - 1 < kRows - 6 ? static_cast<SHORT>(row - 1) : kRows - 6;
  const HANDLE report = GetStdHandle(STD_OUTPUT_HANDLE);

  HANDLE inRead, inWrite, outRead, outWrite;
  if (!CreatePipe(&inRead, &inWrite, nullptr, 0) || !CreatePipe(&outRead, &outWrite, nullptr, 0))
    Fail("pipes");
  HPCON console = nullptr;
  if (FAILED(CreatePseudoConsole(COORD{kColumns, kRows}, inRead, outWrite, 0, &console)))
    Fail("CreatePseudoConsole");
  // What the pseudo-console sends out must be read, or it blocks the console.
  std::thread([outRead] {
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(outRead, buffer, sizeof buffer, &count, nullptr) && count > 0) {
    }
  }).detach();
  PROCESS_INFORMATION keeper = StartKeeper(console);
  AttachTo(keeper.dwProcessId);

  const HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (screen == INVALID_HANDLE_VALUE) Fail("CONOUT$");
  DWORD done = 0;
  const WORD painted = static_cast<WORD>(background << 4 | 7);
  FillConsoleOutputCharacterW(screen, L' ', kColumns * kRows, COORD{0, 0}, &done);
  FillConsoleOutputAttribute(screen, 0x07, kColumns * kRows, COORD{0, 0}, &done);
  FillConsoleOutputAttribute(screen, painted, kColumns, COORD{0, row}, &done);
  WriteConsoleOutputCharacterW(screen, L"above", 5, COORD{0, static_cast<SHORT>(row - 1)}, &done);
  // The current attribute differs from the cell's: the checker must take the cell's.
  SetConsoleTextAttribute(screen, 0x4E);
  SetConsoleCursorPosition(screen, COORD{2, row});

  const DWORD code = RunChecker(argc, argv);

  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(screen, &info);
  std::string out = "exit " + std::to_string(code) + "\n";
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X", info.wAttributes & 0xFF);
  out += "attribute " + std::string(hex) + "\n";
  out += "cursor " + std::to_string(info.dwCursorPosition.X) + " " +
         std::to_string(info.dwCursorPosition.Y) + "\n";
  for (SHORT shown = first; shown < first + 6; ++shown) {
    CHAR_INFO cells[kColumns];
    SMALL_RECT region{0, shown, kColumns - 1, shown};
    if (!ReadConsoleOutputW(screen, cells, COORD{kColumns, 1}, COORD{0, 0}, &region))
      Fail("ReadConsoleOutputW");
    wchar_t text[kColumns];
    std::string attributes;
    for (int i = 0; i < kColumns; ++i) {
      text[i] = cells[i].Char.UnicodeChar;
      std::snprintf(hex, sizeof hex, "%02X", cells[i].Attributes & 0xFF);
      attributes += hex;
    }
    out += Utf8(text, kColumns) + "\n" + attributes + "\n";
  }
  DWORD written = 0;
  WriteFile(report, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
  TerminateProcess(keeper.hProcess, 0);
  ClosePseudoConsole(console);
  ExitProcess(0);
}
