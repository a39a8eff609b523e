/*
 * Converts between the UTF-8 text of the tests and single console bytes. Both directions split a
 * table string into one entry per character, so a character's place in the table gives its byte:
 * the upper half starts at 0x80, the control glyphs at 0. Each table is split once, on first use,
 * and kept.
 */
#include "cp866.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace testing_support {
namespace {

// The 128 characters of code page 866 from 0x80 on, and the PC glyphs of bytes 0 to 31.
constexpr std::string_view kHigh =
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌"
    "▐▀"
    "рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00a0";
constexpr std::string_view kLow = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";

// Splits UTF-8 into one string per character.
std::vector<std::string> Characters(std::string_view utf8) {
  std::vector<std::string> result;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells how many bytes the character takes: А starts with 0xD0 and takes 2, ░
    // starts with 0xE2 and takes 3.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    result.emplace_back(utf8.substr(i, length));
    i += length;
  }
  return result;
}

const std::vector<std::string>& High() {
  static const std::vector<std::string> high = Characters(kHigh);
  return high;
}

}  // namespace

std::string Cp866(std::string_view utf8) {
  std::string bytes;
  for (const std::string& c : Characters(utf8)) {
    if (c.size() == 1) {
      bytes += c;
      continue;
    }
    // The index is the distance from 0x80: р stands at index 96, so it becomes 0xE0.
    size_t i = 0;
    while (i < High().size() && High()[i] != c) ++i;
    if (i == High().size()) {
      std::fprintf(stderr, "not in code page 866: %s\n", c.c_str());
      std::abort();
    }
    bytes += static_cast<char>(0x80 + i);
  }
  return bytes;
}

std::string ScreenGlyphUtf8(unsigned char byte) {
  static const std::vector<std::string> low = Characters(kLow);
  if (byte < 0x20) return low.at(byte);
  if (byte == 0x7F) return "⌂";
  if (byte < 0x80) return std::string(1, static_cast<char>(byte));
  return High().at(byte - 0x80);
}

}  // namespace testing_support
