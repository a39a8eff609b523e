// The fixed texts are written in their Russian spelling and converted at compile time; these
// are the code page 866 bytes they must be, spelled out once.
#include "checklib/messages.h"

#include <gtest/gtest.h>

#include <string_view>

namespace checklib {
namespace {

// The library's internal parts, which these tests reach.
using namespace detail;

static_assert(kVerdictWrongAnswer.russian.view() ==
              "WA \x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9 \xae\xe2\xa2\xa5\xe2");
static_assert(
    kVerdictPresentationError.russian.view() ==
    "PE \x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9 \xe4\xae\xe0\xac\xa0\xe2 \xa2\xeb\xa2\xae\xa4\xa0");
static_assert(kVerdictCheckFailure.russian.view() == "\x8e\x98\x88\x81\x8a\x80");
static_assert(kVerdictPartialSuffix.russian.view() ==
              " \x97\xa0\xe1\xe2\xa8\xe7\xad\xae \xa2\xa5\xe0\xad\xeb\xa9 \xae\xe2\xa2\xa5\xe2");
static_assert(
    kInvalidResult.russian.view() ==
    "\x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9 \xaa\xae\xa4 \xe0\xa5\xa7\xe3\xab\xec\xe2\xa0\xe2\xa0 "
    "\xaf\xe0\xae\xa2\xa5\xe0\xaa\xa8");
static_assert(kExtraOutput.russian.view() ==
              "\x8b\xa8\xe8\xad\xef\xef \xa8\xad\xe4\xae\xe0\xac\xa0\xe6\xa8\xef \xa2 "
              "\xa2\xeb\xe5\xae\xa4\xad\xae\xac \xe4\xa0\xa9\xab\xa5");
static_assert(
    kCannotCreate.russian.view() ==
    "\x8d\xa5\xa2\xae\xa7\xac\xae\xa6\xad\xae \xe1\xae\xa7\xa4\xa0\xe2\xec \xe4\xa0\xa9\xab "
    "\xe1 \xe0\xa5\xa7\xe3\xab\xec\xe2\xa0\xe2\xae\xac \xaf\xe0\xae\xa2\xa5\xe0\xaa\xa8 ");
static_assert(kMissingFile.russian.view() ==
              "\x8e\xe2\xe1\xe3\xe2\xe1\xe2\xa2\xe3\xa5\xe2 \xe4\xa0\xa9\xab ");
static_assert(kOpenError.russian.view() ==
              "\x8e\xe8\xa8\xa1\xaa\xa0 \xae\xe2\xaa\xe0\xeb\xe2\xa8\xef \xe4\xa0\xa9\xab\xa0 ");
static_assert(kReadError.russian.view() ==
              "\x8e\xe8\xa8\xa1\xaa\xa0 \xe7\xe2\xa5\xad\xa8\xef \xe4\xa0\xa9\xab\xa0");
static_assert(
    kReadPastEnd.russian.view() ==
    "\x97\xe2\xa5\xad\xa8\xa5 \xaf\xae\xe1\xab\xa5 \xaa\xae\xad\xe6\xa0 \xe4\xa0\xa9\xab\xa0");
static_assert(
    kLineTooLong.russian.view() ==
    "\x91\xab\xa8\xe8\xaa\xae\xac \xa4\xab\xa8\xad\xad\xa0\xef \xe1\xe2\xe0\xae\xaa\xa0 \xa2\xae "
    "\xa2\xe5\xae\xa4\xad\xae\xac \xe4\xa0\xa9\xab\xa5");
static_assert(
    kUsage.russian.view() ==
    "\x92\xa5\xe1\xe2\xa8\xe0\xe3\xee\xe9\xa0\xef \xaf\xe0\xae\xa3\xe0\xa0\xac\xac\xa0 "
    "\xa4\xae\xab\xa6\xad\xa0 \xa2\xeb\xa7\xeb\xa2\xa0\xe2\xec\xe1\xef \xe1\xae "
    "\xe1\xab\xa5\xa4\xe3\xee\xe9\xa8\xac\xa8 \xaf\xa0\xe0\xa0\xac\xa5\xe2\xe0\xa0\xac\xa8:");
static_assert(Cp866Text(" вместо ").view() == " \xa2\xac\xa5\xe1\xe2\xae ");
static_assert(Cp866Text("ok").view() == "ok");

// Every fixed text in both languages.
struct TextRow {
  const char* name;
  std::string_view russian;
  std::string_view english;
};

#define ROW(text) \
  { #text, text.russian.view(), text.english.view() }
constexpr TextRow kTexts[] = {
    ROW(kVerdictOk),
    ROW(kVerdictWrongAnswer),
    ROW(kVerdictPresentationError),
    ROW(kVerdictCheckFailure),
    ROW(kVerdictPartialSuffix),
    ROW(kInvalidResult),
    ROW(kExtraOutput),
    ROW(kCannotCreate),
    ROW(kMissingFile),
    ROW(kOpenError),
    ROW(kReadError),
    ROW(kReadPastEnd),
    ROW(kLineTooLong),
    ROW(kTokenTooLong),
    ROW(kInInputFile),
    ROW(kInOutputFile),
    ROW(kInAnswerFile),
    ROW(kPlaceLine),
    ROW(kPlaceColumn),
    ROW(kUnexpectedEnd),
    ROW(kAnInteger),
    ROW(kAReal),
    ROW(kExpectedInteger),
    ROW(kExpectedReal),
    ROW(kNumber),
    ROW(kOutOfRange),
    ROW(kExpectedLineEnd),
    ROW(kInsteadOf),
    ROW(kOutputShorter),
    ROW(kExpectedValue),
    ROW(kExpected),
    ROW(kReceived),
    ROW(kError),
    ROW(kWordUnit),
    ROW(kWordMissing),
    ROW(kLineUnit),
    ROW(kLineMissing),
    ROW(kNumberMissing),
    ROW(kExpectedYesNo),
    ROW(kUsage),
    ROW(kAtExchange),
};
#undef ROW

// The texts whose Russian form is empty: what the native texts leave unsaid.
bool OnlyEnglish(std::string_view name) {
  return name == "kInInputFile" || name == "kInOutputFile" || name == "kInAnswerFile";
}

// Texts are pieces of comments put together: a piece that begins or ends with a space, or ends
// with ": " or ", ", must do so in both languages, or a comment of one would run its words
// together or double a space.
TEST(MessagesTest, BothLanguagesJoinAlike) {
  for (const TextRow& row : kTexts) {
    ASSERT_FALSE(row.english.empty()) << row.name;
    if (OnlyEnglish(row.name)) {
      EXPECT_TRUE(row.russian.empty()) << row.name;
      EXPECT_EQ(row.english.front(), ' ') << row.name;
      continue;
    }
    ASSERT_FALSE(row.russian.empty()) << row.name;
    EXPECT_EQ(row.russian.front() == ' ', row.english.front() == ' ') << row.name;
    EXPECT_EQ(row.russian.back() == ' ', row.english.back() == ' ') << row.name;
    const auto ending = [](std::string_view text) {
      return text.size() < 2 ? std::string_view() : text.substr(text.size() - 2);
    };
    if (ending(row.russian) == ": " || ending(row.russian) == ", ") {
      EXPECT_EQ(ending(row.english), ending(row.russian)) << row.name;
    }
    for (const char c : row.english) {
      EXPECT_TRUE(c >= 32 && c <= 126) << row.name << ": byte " << int(c);
    }
  }
}

}  // namespace
}  // namespace checklib
