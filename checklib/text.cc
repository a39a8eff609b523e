// Portable C++: no system calls.
#include "checklib/text.h"

namespace checklib {

// Shortens a ShortText from the front, and builds new ones from numbers and UTF-8 by appending one
// byte per digit or decoded character.
CHECKLIB_INLINE void ShortText::EraseFront(int count) {
  if (count >= length_) {
    length_ = 0;
    return;
  }
  for (int i = count; i < length_; ++i) bytes_[i - count] = bytes_[i];
  length_ = static_cast<std::uint8_t>(length_ - count);
}

CHECKLIB_INLINE char Cp866FromUnicode(char32_t codePoint) {
  const int code = Cp866Code(codePoint);
  return code < 0 ? '?' : static_cast<char>(code);
}

CHECKLIB_INLINE ShortText DecimalText(long long value) {
  char digits[24];
  int count = 0;
  // Work with the negative magnitude, which also holds the most negative value.
  long long rest = value < 0 ? value : -value;
  do {
    // `rest` is zero or negative, so its remainder is 0 to -9: for -42 it is -2, giving '2'.
    // Digits come out lowest first and are reversed below.
    digits[count++] = static_cast<char>('0' - rest % 10);
    rest /= 10;
  } while (rest != 0);
  ShortText text;
  if (value < 0) text.Append('-');
  while (count > 0) text.Append(digits[--count]);
  return text;
}

CHECKLIB_INLINE ShortText FromUtf8(std::string_view utf8) {
  ShortText text;
  // Stops once the text is full, as Append would drop whatever followed.
  while (!utf8.empty() && text.size() < ShortText::kCapacity) {
    text.Append(Cp866FromUnicode(TakeCodePoint(utf8)));
  }
  return text;
}

}  // namespace checklib
