// The Windows console: the verdict is written into the cells of the screen buffer with their
// attributes, and the cursor is moved by this code, never by the console's own processing.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include "checklib/console_windows.h"

#include <windows.h>

#include "checklib/platform.h"

namespace checklib::detail {

CHECKLIB_INLINE CHECKLIB_CONSTINIT HANDLE Screen = nullptr;
// The background found at the cursor at set-up (its four bits, blinking or bright included),
// kept under every message.
CHECKLIB_INLINE CHECKLIB_CONSTINIT WORD Background = 0;
CHECKLIB_INLINE CHECKLIB_CONSTINIT WORD Attribute = 7;

CHECKLIB_INLINE bool Failed() {
  RecordIoFailure(IoFailed);
  return false;
}

CHECKLIB_INLINE bool Position(COORD* cursor, COORD* size) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(Screen, &info)) return Failed();
  *cursor = info.dwCursorPosition;
  *size = info.dwSize;
  return true;
}

// Moves the buffer up one line, the new bottom line blank in the current colours. The rows
// below the first are moved onto the buffer from row 0, never to a row outside it, which not
// every console clips; the last row is then blanked by this code, whatever the console left.
CHECKLIB_INLINE bool ScrollUp(COORD size) {
  if (size.Y > 1) {
    const SMALL_RECT below = {0, 1, static_cast<SHORT>(size.X - 1), static_cast<SHORT>(size.Y - 1)};
    CHAR_INFO fill;
    fill.Char.UnicodeChar = L' ';
    fill.Attributes = Attribute;
    if (!ScrollConsoleScreenBufferW(Screen, &below, nullptr, COORD{0, 0}, &fill)) return Failed();
  }
  const COORD last = {0, static_cast<SHORT>(size.Y - 1)};
  const DWORD cells = static_cast<DWORD>(size.X);
  DWORD done = 0;
  if (!FillConsoleOutputCharacterW(Screen, L' ', cells, last, &done) || done != cells ||
      !FillConsoleOutputAttribute(Screen, Attribute, cells, last, &done) || done != cells) {
    return Failed();
  }
  return true;
}

// Down one line in the same column, scrolling at the bottom of the buffer.
CHECKLIB_INLINE bool LineDown(COORD& cursor, COORD size) {
  if (cursor.Y + 1 < size.Y) {
    ++cursor.Y;
    return true;
  }
  return ScrollUp(size);
}

// Writes glyphs into the cells of one row from the cursor on.
CHECKLIB_INLINE bool WriteCells(const wchar_t* glyphs, DWORD count, COORD cursor) {
  WORD attributes[ShortText::kCapacity];
  for (DWORD i = 0; i < count; ++i) attributes[i] = Attribute;
  DWORD written = 0;
  if (!WriteConsoleOutputCharacterW(Screen, glyphs, count, cursor, &written) || written != count)
    return Failed();
  if (!WriteConsoleOutputAttribute(Screen, attributes, count, cursor, &written) || written != count)
    return Failed();
  return true;
}

CHECKLIB_INLINE void SetWindowsColour(int colour) {
  if (PendingIoStatus != 0) return;
  Attribute = static_cast<WORD>(Background | (colour & 15));
  // What follows the report (the shell's prompt) appears in the last colour set, 7.
  if (!SetConsoleTextAttribute(Screen, Attribute)) Failed();
}

CHECKLIB_INLINE void WriteWindows(std::string_view text) {
  COORD cursor, size;
  if (PendingIoStatus != 0 || !Position(&cursor, &size)) return;
  wchar_t run[ShortText::kCapacity];
  DWORD runLength = 0;
  COORD runStart = cursor;
  auto flush = [&] {
    const bool ok = runLength == 0 || WriteCells(run, runLength, runStart);
    runLength = 0;
    return ok;
  };
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    bool ok = true;
    if (byte == '\r') {
      ok = flush();
      cursor.X = 0;
    } else if (byte == '\n') {
      ok = flush() && LineDown(cursor, size);
    } else {
      if (runLength == 0) runStart = cursor;
      run[runLength++] = static_cast<wchar_t>(ScreenGlyph(byte));
      if (++cursor.X == size.X) {
        // Wrapping at the right edge, as the PC screen does.
        ok = flush() && LineDown(cursor, size);
        cursor.X = 0;
      }
    }
    if (!ok) return;
  }
  if (flush() && !SetConsoleCursorPosition(Screen, cursor)) Failed();
}

// Beep may return at once; the caller waits out the tone's length.
CHECKLIB_INLINE void WindowsTone(int hertz, int milliseconds) {
  System.startTone(hertz, milliseconds);
}

CHECKLIB_INLINE CHECKLIB_CONSTINIT const ConsoleOps WindowsConsole = {SetWindowsColour,
                                                                      WriteWindows, WindowsTone};

CHECKLIB_INLINE bool OpenWindowsConsole() {
  const HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (screen == INVALID_HANDLE_VALUE) return false;
  CONSOLE_SCREEN_BUFFER_INFO info;
  WORD found = 0;
  DWORD read = 0;
  if (!GetConsoleScreenBufferInfo(screen, &info) ||
      !ReadConsoleOutputAttribute(screen, &found, 1, info.dwCursorPosition, &read) || read != 1) {
    CloseHandle(screen);
    return false;
  }
  Screen = screen;
  Background = static_cast<WORD>(found & 0xF0);
  Attribute = static_cast<WORD>(Background | 7);
  return true;
}

}  // namespace checklib::detail
