// The standard checkers against their independent model on generated cases, in-process: every
// verdict and comment must be what the model predicts.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "standard_check.h"

namespace {

using namespace testing_support;

// Files that stay near one another, so that most cases are accepted or differ late: a random
// text of the given alphabet, and a copy with a few mutations.
std::string RandomText(std::mt19937& random, const std::string& alphabet, size_t maxSize) {
  std::string text(random() % (maxSize + 1), ' ');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  return text;
}

std::string Mutated(std::mt19937& random, std::string text, const std::string& alphabet) {
  const int edits = static_cast<int>(random() % 3);
  for (int i = 0; i < edits; ++i) {
    const size_t at = text.empty() ? 0 : random() % (text.size() + 1);
    switch (random() % 3) {
      case 0:
        text.insert(at, 1, alphabet[random() % alphabet.size()]);
        break;
      case 1:
        if (at < text.size()) text.erase(at, 1);
        break;
      default:
        if (at < text.size()) text[at] = alphabet[random() % alphabet.size()];
    }
  }
  return text;
}

TEST(StandardModelTest, CheckersAgreeWithTheModelOnGeneratedCases) {
  const struct {
    StandardChecker checker;
    std::string alphabet;
  } kinds[] = {
      {StandardChecker::Tokens, std::string("ab \t\r\n\v\x1a", 8)},
      {StandardChecker::Lines, std::string("ab  \t\r\n\n\x1a", 9)},
      {StandardChecker::Integers, "0012-  \nx"},
      {StandardChecker::Reals4, "0123456789.-+eE  \nx"},
      {StandardChecker::Reals6, "0015..e-  \n"},
      {StandardChecker::Reals9, "01.9e+  "},
      {StandardChecker::YesNo, "yesnoYESNO  \n"},
  };
  FakeSystem system;
  std::mt19937 random(77);
  int compared = 0;
  for (const auto& kind : kinds) {
    for (int round = 0; round < 4000; ++round) {
      const std::string answer = RandomText(random, kind.alphabet, 40);
      const std::string output = random() % 4 == 0 ? RandomText(random, kind.alphabet, 40)
                                                   : Mutated(random, answer, kind.alphabet);
      const std::string differs = CompareWithModel(system, kind.checker, output, answer);
      ASSERT_EQ(differs, "") << StandardCheckerName(kind.checker) << "\noutput: " << output
                             << "\nanswer: " << answer;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 7 * 4000);
}

}  // namespace
