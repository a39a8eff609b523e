/*
 * Pins down the library's short text, which holds at most 255 bytes: how it is cut, joined,
 * compared and made from numbers, UTF-8 or literals, along with the set of blank characters. Most
 * conversions are tables of input and expected bytes, with Cp866 giving the code page 866 form of
 * Russian text.
 */
#include "checklib/text.h"

#include <gtest/gtest.h>

#include <string>

#include "cp866.h"

namespace checklib {
namespace {

using testing_support::Cp866;

TEST(ShortTextTest, KeepsAtMost255Characters) {
  const std::string long300(300, 'x');
  EXPECT_EQ(ShortText(long300).size(), 255);
  EXPECT_EQ(ShortText(std::string_view(long300)).view(), long300.substr(0, 255));

  const ShortText half(std::string(200, 'a'));
  const ShortText joined = half + ShortText(std::string(100, 'b'));
  // The two parts have 300 characters together: all 200 of the left one stay and only the first 55
  // of the right one fit.
  EXPECT_EQ(joined.view(), std::string(200, 'a') + std::string(55, 'b'));

  ShortText full(std::string(255, 'c'));
  // Appending to a full text changes nothing, whether a character or a literal is added.
  full.Append('d');
  full.Append("ef");
  EXPECT_EQ(full.view(), std::string(255, 'c'));
}

TEST(ShortTextTest, HoldsAnyByteIncludingNul) {
  // The explicit length of 5 is needed, as a string made from the bare literal would end at the
  // NUL after the first letter.
  const std::string bytes("a\0b\x1a\xff", 5);
  EXPECT_EQ(ShortText(std::string_view(bytes)).view(), bytes);
  EXPECT_EQ(ShortText("abc"), ShortText(std::string_view("abcdef", 3)));
  EXPECT_FALSE(ShortText("abc") == ShortText("abd"));
}

TEST(ShortTextTest, EraseFront) {
  ShortText text("C:\\TESTS\\CHECK.EXE");
  text.EraseFront(3);
  EXPECT_EQ(text.view(), "TESTS\\CHECK.EXE");
  // Only 15 characters are left here, so a count beyond the length must empty the text.
  text.EraseFront(100);
  EXPECT_TRUE(text.empty());
}

// The last row covers the smallest 64-bit value, whose magnitude has no positive counterpart in
// the type.
TEST(DecimalTextTest, SignedWithoutPadding) {
  const struct {
    long long value;
    const char* text;
  } cases[] = {
      {0, "0"},       {1, "1"},
      {-1, "-1"},     {121, "121"},
      {-7, "-7"},     {-134, "-134"},
      {127, "127"},   {-128, "-128"},
      {1000, "1000"}, {-9223372036854775807LL - 1, "-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalText(c.value).view(), c.text) << c.value;
}

TEST(CharSetTest, Membership) {
  EXPECT_TRUE(BlankChars.Contains(9) && BlankChars.Contains(10) && BlankChars.Contains(13) &&
              BlankChars.Contains(32));
  int members = 0;
  for (int c = 0; c < 256; ++c) members += BlankChars.Contains(static_cast<unsigned char>(c));
  // Counting over all 256 values shows that the four characters checked above are the whole set.
  EXPECT_EQ(members, 4);
  CharSet high;
  high.Add(255);
  EXPECT_TRUE(high.Contains(255));
  // 127 is 255 without its top bit, so a set that ignored that bit would fail here.
  EXPECT_FALSE(high.Contains(127));
  EXPECT_FALSE(CharSet{}.Contains(0));
}

TEST(FromUtf8Test, ConvertsToCodePage866) {
  const struct {
    const char* name;
    std::string utf8;
    std::string expected;
  } cases[] = {
      {"ascii", "plain 123", "plain 123"},
      {"russian", "строка Ёё", Cp866("строка Ёё")},
      {"box drawing and nbsp", "╬░\u00a0", "\xce\xb0\xff"},
      {"missing from the code page", "a€b", "a?b"},
      {"four-byte character", "😀", "?"},
      {"lone continuation byte", "\x80z", "?z"},
      {"truncated sequence", "\xd0", "?"},
      {"overlong form", "\xc0\xaf", "??"},
      {"surrogate", "\xed\xa0\x80", "???"},
      {"control bytes pass", "\t\r\n\x1b", "\t\r\n\x1b"},
  };
  // A valid character that the code page lacks becomes one question mark, however many bytes it
  // has, while malformed input gives one for each bad byte: two for the overlong form, three for
  // the surrogate.
  for (const auto& c : cases) EXPECT_EQ(FromUtf8(c.utf8).view(), c.expected) << c.name;
  EXPECT_EQ(FromUtf8(std::string(300, 'z')).size(), 255);
  std::string manyLetters;
  for (int i = 0; i < 300; ++i) manyLetters += "я";
  // The limit counts converted characters: 300 letters take 600 bytes in UTF-8, and 255 of them
  // remain at one byte each.
  EXPECT_EQ(FromUtf8(manyLetters).view(), std::string(255, '\xef'));
}

// What a text made from a literal, a pointer or a buffer holds: a literal is the UTF-8 of the
// source, converted; every other form keeps its bytes.
TEST(ShortTextTest, LiteralsAreConvertedOtherFormsKeepTheirBytes) {
  const char* const pointer = "неверно";
  char buffer[32] = "неверно";
  // There is no room for a NUL, so the length has to come from the array's size.
  char unterminated[3] = {'a', 'b', 'c'};
  const struct {
    const char* name;
    ShortText text;
    std::string expected;
  } cases[] = {
      {"an ASCII literal", ShortText("wrong 12"), "wrong 12"},
      {"a UTF-8 literal", ShortText("неверно Ёё"), Cp866("неверно Ёё")},
      {"concatenated with a literal", "ответ " + ShortText("12"), Cp866("ответ 12")},
      {"a literal of code page 866 bytes", ShortText("\x8d\xa5"), "\x8d\xa5"},
      {"a literal with a character the code page lacks, at run time", ShortText("a€b"), "a?b"},
      {"a literal up to its NUL", ShortText("ab\0cd"), "ab"},
      {"a pointer", ShortText(pointer), std::string(pointer)},
      {"a writable buffer", ShortText(buffer), std::string(buffer)},
      {"a buffer without a NUL ends with it", ShortText(unterminated), "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(c.text.view()), c.expected) << c.name;
  // Converted when the program is built, where a constant needs it.
  constexpr ShortText kConstant("да");
  // Checked by the compiler: the two letters, four bytes in UTF-8, must already be two bytes of
  // the code page.
  static_assert(kConstant.size() == 2 && kConstant[0] == '\xa4' && kConstant[1] == '\xa0');
}

}  // namespace
}  // namespace checklib
