// The standard checkers against their independent model on generated cases, in-process: every
// verdict and comment must be what the model predicts.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "checklib/vector_level.h"
#include "registry.h"
#include "respell.h"
#include "standard_check.h"

namespace {

using namespace testing_support;

// Files that stay near one another, so that most cases are accepted or differ late: a random
// text of the given alphabet, and a copy with a few mutations.
std::string RandomText(std::mt19937& random, const std::string& alphabet, size_t minSize,
                       size_t maxSize) {
  std::string text(minSize + random() % (maxSize - minSize + 1), ' ');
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

// What a case is made of: its sizes, the alphabet it draws from, and how the reader fetches it.
struct Shape {
  const char* name;
  size_t minSize;
  size_t maxSize;
  bool longAlphabet;
  int rounds;
  // Reads of at most 64 to 300 bytes, so that the reader's buffer ends inside the case.
  bool shortReads;
};

constexpr Shape kShapes[] = {
    {"short", 0, 40, false, 4000, false},
    // Long enough for the vector paths (64 bytes and more) and several of their blocks.
    {"long", 64, 600, true, 800, false},
    {"long, short reads", 64, 600, true, 800, true},
    // Across the end of the reader's first fetch.
    {"across the first fetch", 16 * 1024 - 300, 16 * 1024 + 300, true, 4, false},
};

TEST(StandardModelTest, CheckersAgreeWithTheModelOnGeneratedCases) {
  const struct {
    StandardChecker checker;
    // Every byte that matters to the checker, faults and byte 26 included.
    std::string alphabet;
    // For long cases: the bytes that keep the checker's shared runs going (they end at a fault
    // or a byte 26), so the cases reach the vector paths; byte 26 and the rest come as mutations.
    std::string longAlphabet;
  } kinds[] = {
      {StandardChecker::Tokens, std::string("ab \t\r\n\v\x1a", 8), "ab \t\r\n\v"},
      {StandardChecker::Lines, std::string("ab  \t\r\n\n\x1a", 9), "ab  \t\r\n\n"},
      {StandardChecker::Integers, "0012-  \nx", "0012  \n"},
      {StandardChecker::Reals4, "0123456789.-+eE  \nx", "0123456789.-  \n"},
      {StandardChecker::Reals6, "0015..e-  \n", "0015.-  \n"},
      {StandardChecker::Reals9, "01.9e+  ", "01.9+  "},
      {StandardChecker::YesNo, "yesnoYESNO  \n", "yesYES \t\r\n      "},
  };
  // Every checker of checkers.def has a row, but first_line, whose own model its program tests
  // and fuzz target use, and checklib-default, whose model is the package tools' own default
  // validator in its differential test.
  for (const std::string& name : RegisteredCheckers()) {
    bool covered = name == "first_line" || name == "checklib-default";
    for (const auto& kind : kinds) covered = covered || name == StandardCheckerName(kind.checker);
    EXPECT_TRUE(covered) << name << " has no row here";
  }
  const char* level = checklib::detail::VectorLevelName(checklib::detail::ActiveVectorLevel());
  FakeSystem system;
  std::mt19937 random(77);
  for (const auto& kind : kinds) {
    for (const Shape& shape : kShapes) {
      const std::string& alphabet = shape.longAlphabet ? kind.longAlphabet : kind.alphabet;
      for (int round = 0; round < shape.rounds; ++round) {
        std::string answer = RandomText(random, alphabet, shape.minSize, shape.maxSize);
        std::string output = random() % 4 == 0
                                 ? RandomText(random, alphabet, shape.minSize, shape.maxSize)
                                 : Mutated(random, answer, alphabet);
        // The bytes a long alphabet leaves out, now and then, in either file.
        std::string& faulty = random() % 2 == 0 ? output : answer;
        if (shape.longAlphabet && random() % 4 == 0 && !faulty.empty()) {
          faulty[random() % faulty.size()] = kind.alphabet[random() % kind.alphabet.size()];
        }
        const size_t readLimit = shape.shortReads ? 64 + random() % 237 : 0;
        const std::string differs =
            CompareWithModel(system, kind.checker, output, answer, readLimit);
        ASSERT_EQ(differs, "") << StandardCheckerName(kind.checker) << ", " << shape.name
                               << " case at the " << level << " level, reads of at most "
                               << readLimit << "\noutput: " << output << "\nanswer: " << answer;
      }
    }
  }
}

// A token of the kind a checker of `checker` compares: words for the checkers of words and
// lines, integers (some of them zero or negative, some beyond 16 digits) and decimals (some of
// 17 to 19 digits or beyond, some in exponent form) for the checkers of numbers.
std::string RandomToken(std::mt19937& random, StandardChecker checker) {
  const auto digits = [&](size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  switch (checker) {
    case StandardChecker::Integers: {
      std::string token = random() % 4 == 0 ? "-" : "";
      token += random() % 8 == 0 ? "0" : digits(1 + random() % (random() % 4 == 0 ? 20 : 12));
      return token;
    }
    case StandardChecker::Reals4:
    case StandardChecker::Reals6:
    case StandardChecker::Reals9: {
      std::string token = random() % 4 == 0 ? "-" : "";
      token += digits(random() % 4);
      if (random() % 4 != 0) {
        token += '.';
        const int lengths[] = {9, 9, 9, 9, 9, 9, 20, 24};
        token += digits(random() % lengths[random() % 8]);
      }
      if (token.find_first_of("0123456789") == std::string::npos) token += "7";
      if (random() % 8 == 0) {
        token += 'e';
        token += std::to_string(static_cast<int>(random() % 41) - 20);
      }
      return token;
    }
    case StandardChecker::YesNo:
      return random() % 2 == 0 ? "yes" : "NO";
    default:
      return RandomText(random, "ab", 1, 6);
  }
}

std::string RandomTokens(std::mt19937& random, StandardChecker checker, size_t minSize,
                         size_t maxSize) {
  const size_t size = minSize + random() % (maxSize - minSize + 1);
  const char* const separators[] = {" ", " ", "\n", "  ", "\t", "\r\n", " \n"};
  std::string text;
  while (text.size() < size) text += RandomToken(random, checker) + separators[random() % 7];
  return text;
}

// The outputs contestants print: right in other bytes than the answer's (respell.h), so that
// the comparisons leave the shared run and settle tokens and lines in place, across the ends
// of the readers' buffers; now and then with a mutation, so that they part there too.
TEST(StandardModelTest, CheckersAgreeWithTheModelOnRespelledOutputs) {
  const struct {
    StandardChecker checker;
    std::string alphabet;
  } kinds[] = {
      {StandardChecker::Tokens, "ab \t\r\n"},     {StandardChecker::Lines, "ab \t\r\n"},
      {StandardChecker::Integers, "0123-  \nx"},  {StandardChecker::Reals4, "0159.-e  \n"},
      {StandardChecker::Reals6, "0159.-e+  \n"},  {StandardChecker::Reals9, "0159.e-  \n"},
      {StandardChecker::YesNo, "yesnoYESNO  \n"},
  };
  const char* level = checklib::detail::VectorLevelName(checklib::detail::ActiveVectorLevel());
  FakeSystem system;
  std::mt19937 random(18);
  for (const auto& kind : kinds) {
    for (const Shape& shape : kShapes) {
      for (int round = 0; round < shape.rounds; ++round) {
        const std::string answer = RandomTokens(random, kind.checker, shape.minSize, shape.maxSize);
        std::string output = Respelled(kind.checker, answer, random);
        if (random() % 3 == 0) output = Mutated(random, output, kind.alphabet);
        const size_t readLimit = shape.shortReads ? 64 + random() % 237 : 0;
        const std::string differs =
            CompareWithModel(system, kind.checker, output, answer, readLimit);
        ASSERT_EQ(differs, "") << StandardCheckerName(kind.checker) << ", " << shape.name
                               << " case at the " << level << " level, reads of at most "
                               << readLimit << "\noutput: " << output << "\nanswer: " << answer;
      }
    }
  }
}

}  // namespace
