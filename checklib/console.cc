// Portable C++: the console is reached only through the System table.
#include "checklib/console.h"

namespace checklib {
namespace {

// What a PC text screen shows for the control bytes 1 to 31.
constexpr char16_t kControlGlyphs[32] = {
    u' ', u'☺', u'☻', u'♥', u'♦', u'♣', u'♠', u'•', u'◘', u'○', u'◙', u'♂', u'♀', u'♪', u'♫', u'☼',
    u'►', u'◄', u'↕', u'‼', u'¶', u'§', u'▬', u'↨', u'↑', u'↓', u'→', u'←', u'∟', u'↔', u'▲', u'▼',
};

char16_t ScreenGlyph(unsigned char byte) {
  if (byte < 0x20) return kControlGlyphs[byte];  // byte 0 shows as a space
  if (byte == 0x7F) return u'⌂';
  return Cp866ToUnicode(byte);
}

int AppendUtf8(char16_t codePoint, char* out) {
  if (codePoint < 0x80) {
    out[0] = static_cast<char>(codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
    out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
  out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
  return 3;
}

// Console writes follow the sticky status like file writes: once one fails, the rest of the
// report is lost rather than sent somewhere else.
void SendToConsole(const char* data, int size) {
  if (size == 0 || PendingIoStatus != 0) return;
  const long written = System.writeConsole(data, static_cast<std::size_t>(size));
  if (written < 0) RecordIoFailure(static_cast<int>(written));
}

}  // namespace

int ForegroundCode(int colour) {
  // Colour 7, the PC's normal text, is the terminal's own foreground: plain white or grey is
  // hard to read on a light background.
  static constexpr int kCodes[16] = {30, 34, 32, 36, 31, 35, 33, 39,
                                     90, 94, 92, 96, 91, 95, 93, 97};
  return kCodes[colour & 15];
}

int RenderForConsole(std::string_view text, ConsoleKind kind, char* out) {
  int size = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\r') {
      out[size++] = '\r';
    } else if (byte == '\n' && kind == ConsoleKind::Terminal) {
      // Index: down one line in the same column, as the PC screen moves on LF. A raw LF would
      // come out as CR LF through the terminal's line discipline.
      out[size++] = '\x1b';
      out[size++] = 'D';
    } else if (byte == '\n') {
      out[size++] = '\n';
    } else {
      // Every other byte, 7 and 8 and ESC included, is a glyph: nothing taken from a test file
      // can ring, move the cursor or start an escape sequence.
      size += AppendUtf8(ScreenGlyph(byte), out + size);
    }
  }
  return size;
}

void SetConsoleColour(int colour) {
  if (Console != ConsoleKind::Terminal) return;
  const int code = ForegroundCode(colour);
  const char sequence[5] = {'\x1b', '[', static_cast<char>('0' + code / 10),
                            static_cast<char>('0' + code % 10), 'm'};
  SendToConsole(sequence, 5);
}

void WriteConsoleText(const ShortText& text) {
  char rendered[kMaxRenderedSize];
  SendToConsole(rendered, RenderForConsole(text.view(), Console, rendered));
}

void SoundTone(int hertz, int milliseconds) {
  if (Console == ConsoleKind::Terminal) {
    if (System.startTone(hertz)) {
      System.pause(milliseconds);
      System.stopTone();
      return;
    }
    SendToConsole("\a", 1);
  }
  System.pause(milliseconds);
}

}  // namespace checklib
