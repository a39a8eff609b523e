// Texts and character sets shared by the whole library. Portable C++: no system calls.
#ifndef CHECKLIB_TEXT_H_
#define CHECKLIB_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "checklib/config.h"

namespace checklib {

// A text of at most 255 single-byte characters. Every assignment and concatenation keeps the
// first 255 characters and silently drops the rest, so no text can grow without bound however
// long the input that fills it.
class ShortText {
 public:
  static constexpr int kCapacity = 255;

  constexpr ShortText() = default;
  constexpr ShortText(std::string_view text) { Append(text); }
  // A pointer's or a writable buffer's bytes as they are, up to the first NUL.
  template <
      typename Chars,
      std::enable_if_t<std::is_same_v<Chars, const char*> || std::is_same_v<Chars, char*>, int> = 0>
  constexpr ShortText(Chars text) : ShortText(std::string_view(text)) {}
  template <std::size_t N>
  constexpr ShortText(char (&buffer)[N]) : ShortText(std::string_view(buffer, Length(buffer, N))) {}
  // A literal, as a checker writes a comment: the source is UTF-8 and the texts are code
  // page 866, so one that is UTF-8 beyond ASCII is converted as Cp866Text converts it. One that
  // is not UTF-8 is taken as its bytes: code page 866 already (escapes, an old source).
  template <std::size_t N>
  constexpr ShortText(const char (&literal)[N]) {
    AppendLiteral(std::string_view(literal, Length(literal, N)));
  }

  constexpr int size() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr const char* data() const { return bytes_; }
  constexpr std::string_view view() const { return std::string_view(bytes_, length_); }
  constexpr char operator[](int index) const { return bytes_[index]; }

  // Appends as much of the text as fits.
  constexpr void Append(std::string_view text) {
    for (char c : text) {
      if (length_ == kCapacity) return;
      bytes_[length_++] = c;
    }
  }
  constexpr void Append(char c) {
    if (length_ < kCapacity) bytes_[length_++] = c;
  }
  constexpr void Clear() { length_ = 0; }

  // Deletes the first `count` characters.
  void EraseFront(int count);

  friend constexpr bool operator==(const ShortText& a, const ShortText& b) {
    return a.view() == b.view();
  }
  friend constexpr ShortText operator+(ShortText a, const ShortText& b) {
    a.Append(b.view());
    return a;
  }

 private:
  static constexpr std::size_t Length(const char* chars, std::size_t room) {
    std::size_t length = 0;
    while (length < room && chars[length] != 0) ++length;
    return length;
  }
  constexpr void AppendLiteral(std::string_view literal);

  std::uint8_t length_ = 0;
  char bytes_[kCapacity] = {};
};

// A set of 8-bit character codes.
class CharSet {
 public:
  constexpr CharSet() = default;
  constexpr CharSet(std::initializer_list<unsigned char> members) {
    for (unsigned char c : members) Add(c);
  }
  constexpr void Add(unsigned char c) { words_[c >> 6] |= std::uint64_t{1} << (c & 63); }
  constexpr void Remove(unsigned char c) { words_[c >> 6] &= ~(std::uint64_t{1} << (c & 63)); }
  constexpr bool Contains(unsigned char c) const { return (words_[c >> 6] >> (c & 63)) & 1; }
  friend constexpr bool operator==(const CharSet& a, const CharSet& b) {
    for (int i = 0; i < 4; ++i) {
      if (a.words_[i] != b.words_[i]) return false;
    }
    return true;
  }

 private:
  std::uint64_t words_[4] = {};
};

// Tab, LF, CR and space.
inline constexpr CharSet BlankChars = {9, 10, 13, 32};
inline constexpr CharSet LineEndChars = {10, 13};

namespace detail {
// Every byte but the blanks: what a token is made of.
inline constexpr CharSet kTokenChars = [] {
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    if (!BlankChars.Contains(static_cast<unsigned char>(c))) set.Add(static_cast<unsigned char>(c));
  }
  return set;
}();
}  // namespace detail
// Every byte but CR and LF: what a line is made of.
inline constexpr CharSet LineChars = [] {
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    if (c != '\r' && c != '\n') set.Add(static_cast<unsigned char>(c));
  }
  return set;
}();

// Whether a byte is one of the blanks: tab, LF, CR and space.
constexpr bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Ctrl-Z: the byte that ends the data under the native protocol, and what Current() gives at
// the end when AllowReadPastEnd is set.
inline constexpr unsigned char EndMarker = 26;

using ResultNumber = std::int8_t;
inline constexpr ResultNumber ResultOk = 0;
inline constexpr ResultNumber ResultWrongAnswer = 1;
inline constexpr ResultNumber ResultPresentationError = 2;
inline constexpr ResultNumber ResultCheckFailure = 5;
inline constexpr ResultNumber ResultPartial = 6;

enum FileRole : std::uint8_t { RoleInput = 0, RoleOutput = 1, RoleAnswer = 2 };

// ---- Code page 866 ----

// Unicode code points of the code page 866 bytes 0x80 to 0xFF.
inline constexpr char16_t kCp866High[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// The code page 866 byte of a code point, or -1 where the code page has none.
constexpr int Cp866Code(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  for (int i = 0; i < 128; ++i) {
    if (kCp866High[i] == codePoint) return 0x80 + i;
  }
  return -1;
}

// Decodes one UTF-8 sequence at the front of `text` and removes it; a malformed or overlong
// sequence yields U+FFFD and removes one byte, so decoding always moves on.
constexpr char32_t TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  int length = lead < 0x80                   ? 1
               : lead >= 0xC2 && lead < 0xE0 ? 2
               : lead >= 0xE0 && lead < 0xF0 ? 3
               : lead >= 0xF0 && lead < 0xF5 ? 4
                                             : 0;
  char32_t codePoint = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
  if (length == 4) codePoint = lead & 0x07;
  bool valid = length != 0 && static_cast<int>(text.size()) >= length;
  for (int i = 1; valid && i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    valid = (next & 0xC0) == 0x80;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (valid && length == 3)
    valid = codePoint >= 0x800 && (codePoint < 0xD800 || codePoint > 0xDFFF);
  if (valid && length == 4) valid = codePoint >= 0x10000 && codePoint <= 0x10FFFF;
  if (!valid) {
    text.remove_prefix(1);
    return 0xFFFD;
  }
  text.remove_prefix(static_cast<std::size_t>(length));
  return codePoint;
}

// The Unicode character that code page 866 gives a byte (bytes below 0x80 are ASCII).
constexpr char16_t Cp866ToUnicode(unsigned char byte) {
  return byte < 0x80 ? byte : kCp866High[byte - 0x80];
}
// The code page 866 byte of a Unicode character, '?' where the code page has none.
char Cp866FromUnicode(char32_t codePoint);

// A fixed text converted to code page 866 at compile time: Cp866Text("ОШИБКА"). A character
// that code page 866 lacks fails the build instead of showing as '?'.
template <std::size_t N>
struct Cp866Literal {
  char bytes[N] = {};
  std::size_t size = 0;
  constexpr std::string_view view() const { return std::string_view(bytes, size); }
  constexpr operator ShortText() const { return ShortText(view()); }
};

namespace detail {

// Not constexpr: reached while a text is converted at compile time, it fails the build, and
// the compiler's message names it.
inline void CharacterMissingFromCodePage866() {}

// The code page 866 byte of a character of a fixed text; '?' where a text converted at run
// time (C++17) has a character the code page lacks.
constexpr char FixedTextByte(char32_t codePoint) {
  const int code = Cp866Code(codePoint);
  if (code >= 0) return static_cast<char>(code);
  CharacterMissingFromCodePage866();
  return '?';
}

}  // namespace detail

constexpr void ShortText::AppendLiteral(std::string_view literal) {
  std::string_view rest = literal;
  while (!rest.empty()) {
    if (TakeCodePoint(rest) == 0xFFFD) {
      Append(literal);
      return;
    }
  }
  while (!literal.empty()) Append(detail::FixedTextByte(TakeCodePoint(literal)));
}

template <std::size_t N>
CHECKLIB_CONSTEVAL Cp866Literal<N> Cp866Text(const char (&utf8)[N]) {
  Cp866Literal<N> text;
  std::string_view rest(utf8, N - 1);
  while (!rest.empty()) text.bytes[text.size++] = detail::FixedTextByte(TakeCodePoint(rest));
  return text;
}

// The signed decimal form of a number, without leading spaces or zeros.
ShortText DecimalText(long long value);

// Converts UTF-8 to code page 866, the encoding of every text of the library, so that a checker
// written in a UTF-8 source can show Russian comments. Characters that code page 866 lacks, and
// malformed sequences, become '?'.
ShortText FromUtf8(std::string_view utf8);

}  // namespace checklib

#endif  // CHECKLIB_TEXT_H_
