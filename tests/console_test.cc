/*
 * Checks how console text is turned into UTF-8 bytes and how colours, tones and writes reach the
 * console in use. The rendering tests call the conversion directly and compare bytes. The others
 * put a FakeSystem in place first, act through the global Console and System, then read back what
 * the fake recorded: bytes, tones, sleeps and clock. The fake has to exist before the call under
 * test, and its settings for failures, short writes or slow tones are made in between.
 */
#include "checklib/console.h"

#include <gtest/gtest.h>

#include <string>

#include "cp866.h"
#include "fake_system.h"

namespace checklib {
namespace {

// The library's internal parts, which these tests reach.
using namespace detail;

using testing_support::FakeSystem;
using testing_support::ScreenGlyphUtf8;

// The string is built from the returned length, so nothing depends on a terminating zero. The
// buffer has a fixed size, which limits how long a text a test may pass.
std::string Render(std::string_view text, LineEnds lineEnds) {
  char out[kMaxRenderedSize];
  return std::string(out, static_cast<size_t>(RenderUtf8(text, lineEnds, out)));
}

TEST(RenderForConsoleTest, EveryByteShowsAsItsPcScreenGlyph) {
  for (int value = 0; value < 256; ++value) {
    // CR and LF are the two bytes whose result depends on the LineEnds mode, so they have no
    // single expected glyph here.
    if (value == '\r' || value == '\n') continue;
    const std::string byte(1, static_cast<char>(value));
    const std::string expected = ScreenGlyphUtf8(static_cast<unsigned char>(value));
    EXPECT_EQ(Render(byte, LineEnds::Kept), expected) << value;
    EXPECT_EQ(Render(byte, LineEnds::LineFeedAsIndex), expected) << value;
  }
}

TEST(RenderForConsoleTest, GlyphsOfTheBytesThatMatter) {
  const struct {
    unsigned char byte;
    const char* glyph;
  } cases[] = {
      {0, " "},    {1, "☺"},    {7, "•"},    {8, "◘"},    {9, "○"},    {27, "←"},
      {31, "▼"},   {0x7f, "⌂"}, {'~', "~"},  {0x80, "А"}, {0xaf, "п"}, {0xb0, "░"},
      {0xdf, "▀"}, {0xe0, "р"}, {0xf0, "Ё"}, {0xfd, "¤"}, {0xfe, "■"}, {0xff, "\u00a0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Render(std::string(1, static_cast<char>(c.byte)), LineEnds::LineFeedAsIndex), c.glyph)
        << int(c.byte);
  }
}

TEST(RenderForConsoleTest, OnlyCrAndLfAct) {
  EXPECT_EQ(Render("a\r\nb", LineEnds::Kept), "a\r\nb");
  EXPECT_EQ(Render("a\r\nb", LineEnds::LineFeedAsIndex),
            "a\r\x1b"
            "Db");
  // CR and LF each become their own space, so the pair gives two.
  EXPECT_EQ(Render("a\r\nb\x01", LineEnds::AsSpaces), "a  b☺");
  // An escape sequence from a test file arrives as harmless glyphs.
  EXPECT_EQ(Render("\x1b[2J\b\a", LineEnds::LineFeedAsIndex), "←[2J◘•");
}

TEST(RenderForConsoleTest, WorstCaseFitsTheBuffer) {
  // Byte 1 shows as ☺, three bytes in UTF-8, while a line feed sent as ESC D takes only two.
  const std::string worst(255, '\x01');
  EXPECT_EQ(Render(worst, LineEnds::LineFeedAsIndex).size(), 255u * 3);
}

TEST(ConsoleColourTest, ForegroundCodes) {
  // The colour number has blue as 1 and red as 4, the terminal codes the reverse, so 1 gives 34
  // and 4 gives 31. Colour 7 gives 39, the terminal's default foreground, not 37. From 8 on the
  // codes start at 90: 12 is 8 + 4, hence 91.
  const int expected[16] = {30, 34, 32, 36, 31, 35, 33, 39, 90, 94, 92, 96, 91, 95, 93, 97};
  for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(ForegroundCode(colour), expected[colour]);
}

TEST(ConsoleColourTest, OnlyATerminalIsSentColours) {
  {
    FakeSystem system(TerminalConsole);
    Console = &TerminalConsole;
    SetConsoleColour(12);
    // Repeating a colour sends its code again; no call is skipped as redundant.
    SetConsoleColour(12);
    SetConsoleColour(7);
    EXPECT_EQ(system.console, "\x1b[91m\x1b[91m\x1b[39m");
  }
  {
    FakeSystem system(StreamConsole);
    SetConsoleColour(12);
    WriteConsoleText("ok");
    EXPECT_EQ(system.console, "ok");
  }
}

TEST(SoundToneTest, ToneGeneratorBellOrSilentWaitForTheWholeLength) {
  const struct {
    const char* name;
    const ConsoleOps* console;
    bool generator;
    int toneTakes;  // how long starting the tone blocks
    std::vector<std::pair<int, int>> tones;
    std::vector<int> sleeps;
    std::string bytes;
  } cases[] = {
      {"generator: the system ends the tone", &TerminalConsole, true, 0, {{100, 30}}, {30}, ""},
      {"a tone that blocks is not waited for twice",
       &TerminalConsole,
       true,
       30,
       {{100, 30}},
       {},
       ""},
      {"a tone that blocks for part of it", &TerminalConsole, true, 12, {{100, 30}}, {18}, ""},
      {"no generator: a bell and the wait", &TerminalConsole, false, 0, {}, {30}, "\a"},
      {"stream: the wait alone", &StreamConsole, true, 0, {}, {30}, ""},
  };
  for (const auto& c : cases) {
    FakeSystem system(*c.console);
    Console = c.console;
    system.hasToneGenerator = c.generator;
    system.toneTakes = c.toneTakes;
    SoundTone(100, 30);
    EXPECT_EQ(system.tones, c.tones) << c.name;
    // Only the rest of the length is slept: a tone of 30 that blocks for 12 leaves 18, and one
    // that blocks for all 30 leaves no sleep at all.
    EXPECT_EQ(system.sleeps, c.sleeps) << c.name;
    EXPECT_EQ(system.console, c.bytes) << c.name;
  }
}

TEST(SoundToneTest, ASleepThatWakesEarlyIsContinued) {
  FakeSystem system(StreamConsole);
  // Each sleep advances the clock by 7 whatever was asked, so four reach 28, short of 30, and the
  // fifth ends at 35.
  System.sleep = [](int) { FakeSystem::active->clock += 7; };
  SoundTone(100, 30);
  EXPECT_EQ(system.clock, 35);
}

TEST(ConsoleWriteTest, AFailedWriteLosesTheRestOfTheMessage) {
  FakeSystem system(StreamConsole);
  system.consoleFails = true;
  WriteConsoleText("first");
  system.consoleFails = false;
  // The console works again by now, yet this text is dropped too, because the earlier failure has
  // not been read with ReadIoStatus.
  WriteConsoleText("second");
  EXPECT_NE(ReadIoStatus(), 0);
  EXPECT_EQ(system.console, "");
}

TEST(ConsoleWriteTest, ShortWritesAreContinued) {
  FakeSystem system(TerminalConsole);
  Console = &TerminalConsole;
  // The expected output is eight bytes, two for each letter and two for ESC D, so a limit of 2
  // forces several writes.
  system.consoleWriteLimit = 2;
  WriteConsoleText(Cp866Text("абв\n"));
  EXPECT_EQ(ReadIoStatus(), 0);
  EXPECT_EQ(system.console,
            "абв\x1b"
            "D");
}

}  // namespace
}  // namespace checklib
