// Portable C++: the console is reached only through the System table.
#include "checklib/console.h"

#include "checklib/platform.h"

namespace checklib::detail {

// What a PC text screen shows for the control bytes 1 to 31.
CHECKLIB_INLINE constexpr char16_t kControlGlyphs[32] = {
    u' ', u'☺', u'☻', u'♥', u'♦', u'♣', u'♠', u'•', u'◘', u'○', u'◙', u'♂', u'♀', u'♪', u'♫', u'☼',
    u'►', u'◄', u'↕', u'‼', u'¶', u'§', u'▬', u'↨', u'↑', u'↓', u'→', u'←', u'∟', u'↔', u'▲', u'▼',
};

CHECKLIB_INLINE int AppendUtf8(char16_t codePoint, char* out) {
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

CHECKLIB_INLINE char16_t ScreenGlyph(unsigned char byte) {
  if (byte < 0x20) return kControlGlyphs[byte];
  if (byte == 0x7F) return u'⌂';
  return Cp866ToUnicode(byte);
}

CHECKLIB_INLINE int RenderUtf8(std::string_view text, LineEnds lineEnds, char* out) {
  int size = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (lineEnds == LineEnds::AsGlyphs) {
      size += AppendUtf8(ScreenGlyph(byte), out + size);
    } else if ((byte == '\r' || byte == '\n') && lineEnds == LineEnds::AsSpaces) {
      out[size++] = ' ';
    } else if (byte == '\r') {
      out[size++] = '\r';
    } else if (byte == '\n' && lineEnds == LineEnds::LineFeedAsIndex) {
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

CHECKLIB_INLINE int ForegroundCode(int colour) {
  // Colour 7, the PC's normal text, is the terminal's own foreground: plain white or grey is
  // hard to read on a light background.
  static constexpr int kCodes[16] = {30, 34, 32, 36, 31, 35, 33, 39,
                                     90, 94, 92, 96, 91, 95, 93, 97};
  return kCodes[colour & 15];
}

CHECKLIB_INLINE void SendToConsole(const char* data, std::size_t size) {
  if (size == 0 || PendingIoStatus != 0) return;
  const long written = WriteAll([](FileHandle, const void* bytes,
                                   std::size_t count) { return System.writeConsole(bytes, count); },
                                0, data, size);
  if (written < 0) RecordIoFailure(written);
}

CHECKLIB_INLINE void SetConsoleColour(int colour) { Console->setColour(colour); }

CHECKLIB_INLINE void WriteConsoleText(const ShortText& text) { Console->write(text.view()); }

CHECKLIB_INLINE void SoundTone(int hertz, int milliseconds) {
  const long long start = System.clockMilliseconds();
  Console->tone(hertz, milliseconds);
  // The tone may take its time or return at once: wait out what is left of its length.
  const long long left = start + milliseconds - System.clockMilliseconds();
  if (left > 0) Pause(static_cast<int>(left));
}

}  // namespace checklib::detail
