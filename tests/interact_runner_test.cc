// What the runner shows of what the programs left.
#include <gtest/gtest.h>

#include <string>

#include "interact/runner.h"

namespace {

// No byte of a feedback file can act on the terminal the verdict is shown on.
TEST(InteractShown, ControlBytesEscaped) {
  const struct {
    const char* name;
    std::string bytes;
    std::string shown;
  } rows[] = {
      {"Plain", "ok", "ok"},
      {"TabAndLineEndStay", "a\tb\nc", "a\tb\nc"},
      {"Escape", "\x1b[2J", "\\x1b[2J"},
      {"CarriageReturnAndBell", "a\r\a", "a\\x0d\\x07"},
      {"Nul", std::string("a\0b", 3), "a\\x00b"},
      {"Delete", "\x7f", "\\x7f"},
      {"Utf8Stays", "Угадано", "Угадано"},
      {"C1ControlOfUtf8",
       "\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J"},
      {"LoneC2AtTheEnd", "\xc2", "\xc2"},
  };
  for (const auto& row : rows) EXPECT_EQ(interact::Shown(row.bytes), row.shown) << row.name;
}

}  // namespace
