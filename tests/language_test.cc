// The language of the fixed texts: the protocol's, unless the checker chose one.
#include "checklib/language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "checklib/checklib.h"
#include "cp866.h"
#include "fake_system.h"

namespace checklib {
namespace {

using testing_support::Cp866;
using testing_support::FakeSystem;
using testing_support::kSep;

// Compares the tokens of an output "1\n5\n" (the file `outputName`) with the answer "1 7" under
// `protocol`, in the language chosen when there is one: token 2 differs, on line 2.
void CompareTokensUnder(FakeSystem& system, Protocol protocol,
                        const std::vector<std::string>& commandLine, const std::string& outputName,
                        std::optional<Language> choice) {
  system.AddFile("input", "");
  system.AddFile(outputName, "1\n5\n");
  system.AddFile("answer", "1 7\n");
  system.Run(
      commandLine,
      [&] {
        if (choice) SetLanguage(*choice);
        StartCheck();
        FinishComparison(CompareTokens(OutputScanner, AnswerScanner), {kWordUnit, kWordMissing, ""},
                         OutputScanner, AnswerScanner);
      },
      protocol);
}

TEST(LanguageTest, TheProtocolsLanguageUnlessTheCheckerChoseOne) {
  const std::string russian = "WA Неверный ответ";
  const std::string english = "WA Wrong answer";
  const struct {
    const char* name;
    Protocol protocol;
    std::optional<Language> choice;
    // In UTF-8: the result file's description and comment (native, code page 866 there), or
    // the judge message's two parts (output validator).
    std::string verdict;
    std::string comment;
  } cases[] = {
      {"native", Protocol::Native, std::nullopt, russian, "Слово 2: 5 вместо 7"},
      {"native, Russian chosen", Protocol::Native, Language::Russian, russian,
       "Слово 2: 5 вместо 7"},
      {"native, English chosen", Protocol::Native, Language::English, english,
       "Token 2: 5 instead of 7"},
      {"output validator", Protocol::OutputValidator, std::nullopt, english,
       "Token 2: 5 instead of 7 (line 2, column 1)"},
      {"output validator, Russian chosen", Protocol::OutputValidator, Language::Russian, russian,
       "Слово 2: 5 вместо 7 (строка 2, столбец 1)"},
  };
  for (const auto& c : cases) {
    FakeSystem system;
    const bool native = c.protocol == Protocol::Native;
    const std::vector<std::string> commandLine =
        native ? std::vector<std::string>{"checker", "input", "output", "answer", "result"}
               : std::vector<std::string>{"checker", "input", "answer", "fb"};
    CompareTokensUnder(system, c.protocol, commandLine, native ? "output" : "<stdin>", c.choice);
    if (native) {
      EXPECT_EQ(system.File("result").bytes,
                ".Result Number = 1\r\n.Result Description = " + Cp866(c.verdict) +
                    "\r\n.Check Comments = " + Cp866(c.comment) + "\r\n")
          << c.name;
    } else {
      EXPECT_EQ(system.File("fb" + kSep + "judgemessage.txt").bytes,
                c.verdict + " " + c.comment + "\n")
          << c.name;
    }
  }
}

// The judging systems' own protocols speak English and name the place; a checker that chooses
// Russian has it there as UTF-8 like the rest of the message, never as code page 866.
TEST(LanguageTest, TheJudgingSystemsProtocols) {
  const std::string english = "WA Wrong answer Token 2: 5 instead of 7 (line 2, column 1)";
  const std::string russian = "WA Неверный ответ Слово 2: 5 вместо 7 (строка 2, столбец 1)";
  const std::string pc2 = "<?xml version=\"1.0\"?><result outcome=\"wrong answer\" security=\"r\">";
  const struct {
    const char* name;
    Protocol protocol;
    std::optional<Language> choice;
    std::vector<std::string> commandLine;
    // The file the message goes to; empty: standard error.
    std::string file;
    std::string message;
  } cases[] = {
      {"CMS",
       Protocol::Cms,
       std::nullopt,
       {"checker", "input", "answer", "output"},
       "",
       english + "\n"},
      {"CMS, Russian chosen",
       Protocol::Cms,
       Language::Russian,
       {"checker", "input", "answer", "output"},
       "",
       russian + "\n"},
      {"ejudge",
       Protocol::Ejudge,
       std::nullopt,
       {"checker", "input", "output", "answer"},
       "",
       english + "\n"},
      {"ejudge, Russian chosen",
       Protocol::Ejudge,
       Language::Russian,
       {"checker", "input", "output", "answer"},
       "",
       russian + "\n"},
      {"Polygon-style",
       Protocol::PolygonStyle,
       std::nullopt,
       {"checker", "input", "output", "answer", "r"},
       "r",
       english + "\n"},
      {"Polygon-style, Russian chosen",
       Protocol::PolygonStyle,
       Language::Russian,
       {"checker", "input", "output", "answer"},
       "",
       russian + "\n"},
      {"PC²",
       Protocol::Pc2,
       std::nullopt,
       {"checker", "input", "output", "answer", "r"},
       "r",
       pc2 + english + "</result>\n"},
      {"PC², Russian chosen",
       Protocol::Pc2,
       Language::Russian,
       {"checker", "input", "output", "answer", "r"},
       "r",
       pc2 + russian + "</result>\n"},
  };
  for (const auto& c : cases) {
    FakeSystem system;
    CompareTokensUnder(system, c.protocol, c.commandLine, "output", c.choice);
    EXPECT_EQ(c.file.empty() ? system.console : system.File(c.file).bytes, c.message) << c.name;
  }
}

// A choice made before StartCheck speaks for the usage text too; the next check starts with
// the protocol's language again.
TEST(LanguageTest, TheUsageTextAndTheNextCheck) {
  FakeSystem system;
  system.Run({"checker"}, [] {
    SetLanguage(Language::English);
    StartCheck();
  });
  EXPECT_EQ(system.console,
            "FAIL Check failed The checker must be run with these parameters:\r\nchecker <input "
            "file> <output file> <answer file> [<result file>] \r\n");
  system.console.clear();
  system.Run({"checker"}, [] { StartCheck(); });
  EXPECT_EQ(system.console.find("ОШИБКА Тестирующая программа"), 0u) << system.console;
}

}  // namespace
}  // namespace checklib
