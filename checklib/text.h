// Texts and character sets shared by the whole library. Portable C++: no system calls.
#ifndef CHECKLIB_TEXT_H_
#define CHECKLIB_TEXT_H_

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace checklib {

// A text of at most 255 single-byte characters. Every assignment and concatenation keeps the
// first 255 characters and silently drops the rest, so no text can grow without bound however
// long the input that fills it.
class ShortText {
 public:
  static constexpr int kCapacity = 255;

  constexpr ShortText() = default;
  constexpr ShortText(std::string_view text) { Append(text); }
  constexpr ShortText(const char* text) : ShortText(std::string_view(text)) {}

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
  constexpr bool Contains(unsigned char c) const { return (words_[c >> 6] >> (c & 63)) & 1; }
  friend constexpr bool operator==(const CharSet&, const CharSet&) = default;

 private:
  std::uint64_t words_[4] = {};
};

// Tab, LF, CR and space.
inline constexpr CharSet BlankChars = {9, 10, 13, 32};
inline constexpr CharSet LineEndChars = {10, 13};

// A scanner's current character when no data is left (Ctrl-Z).
inline constexpr unsigned char EndMarker = 26;

using ResultNumber = std::int8_t;
inline constexpr ResultNumber ResultOk = 0;
inline constexpr ResultNumber ResultWrongAnswer = 1;
inline constexpr ResultNumber ResultPresentationError = 2;
inline constexpr ResultNumber ResultCheckFailure = 5;
inline constexpr ResultNumber ResultPartial = 6;

enum FileRole : std::uint8_t { RoleInput = 0, RoleOutput = 1, RoleAnswer = 2 };

// The Unicode character that code page 866 gives a byte (bytes below 0x80 are ASCII).
char16_t Cp866ToUnicode(unsigned char byte);

// The signed decimal form of a number, without leading spaces or zeros.
ShortText DecimalText(long long value);

// Converts UTF-8 to code page 866, the encoding of every text of the library, so that a checker
// written in a UTF-8 source can show Russian comments. Characters that code page 866 lacks, and
// malformed sequences, become '?'.
ShortText FromUtf8(std::string_view utf8);

}  // namespace checklib

#endif  // CHECKLIB_TEXT_H_
