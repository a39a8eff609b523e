// What the judging systems' protocols share: the credit of each result number and the one-line
// message.
#include "checklib/protocol.h"

#include <gtest/gtest.h>

#include <string>

#include "checklib/checklib.h"
#include "cp866.h"

namespace checklib {
namespace {

TEST(ProtocolTest, CreditOfEachResultNumber) {
  const struct {
    int resultNumber;
    int percent;
  } cases[] = {
      {0, 100},   {1, 0},     {2, 0},     {5, 0},  {6, 0},    {7, 1}, {56, 50},
      {106, 100}, {107, 100}, {127, 100}, {-1, 0}, {-128, 0}, {3, 0}, {4, 0},
  };
  // From 6 upward the credit is the number less 6, held to at most 100: 56 gives 50, and 107 gives
  // 101, cut to 100. Zero earns everything, while 1 to 5 and the negative numbers earn nothing.
  for (const auto& c : cases) {
    EXPECT_EQ(detail::CreditPercent(static_cast<ResultNumber>(c.resultNumber)), c.percent)
        << c.resultNumber;
  }
}

TEST(ProtocolTest, MessageLineIsOneLineOfUtf8) {
  const struct {
    const char* name;
    std::string verdict;
    std::string comment;
    std::string line;
  } cases[] = {
      {"the verdict alone", "ok", "", "ok\n"},
      {"with a comment", testing_support::Cp866("WA Неверный ответ"), "x", "WA Неверный ответ x\n"},
      {"CR and LF as spaces", "WA", "a\r\nb\n", "WA a  b \n"},
      {"NUL and ESC as glyphs", "WA", std::string("\0\x1b", 2), "WA  ←\n"},
      {"bytes beyond ASCII as code page 866", "WA", "\x80\xff", "WA А\u00a0\n"},
  };
  for (const auto& c : cases) {
    char out[detail::kMaxMessageLine];
    const int size = detail::MessageLine(ShortText(c.verdict), ShortText(c.comment), out);
    // The text is built from the returned length, so nothing here relies on a terminating NUL in
    // the buffer. In the NUL and ESC case one of the two spaces separates the comment, and the
    // other is how NUL is shown.
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(size)), c.line) << c.name;
  }
}

}  // namespace
}  // namespace checklib
