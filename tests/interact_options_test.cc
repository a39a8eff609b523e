// The runner's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interact/options.h"

namespace {

using Args = std::vector<std::string>;

// Each row is one command line that must parse, with the values expected from it. Rows that leave
// an option out pin its default: no transcript, 10000 ms and 2 passes.
TEST(InteractOptions, Accepted) {
  const struct {
    const char* name;
    // The words after the program's own name, so the first element is already an option or the
    // interactor.
    Args args;
    std::string transcript;
    // Seconds on the command line become whole milliseconds: "2.5" gives 2500, "1.5000" gives
    // 1500, and the two accepted limits, "0.001" and "86400", give 1 and 86400000.
    long long milliseconds;
    int passes;
    Args flags;
    // Only the first "--" separates. In "-- s a -- b" the second one belongs to the solution's
    // arguments and must be kept.
    Args solution;
  } rows[] = {
      {"Plain", {"i", "in", "ans", "--", "s"}, "", 10000, 2, {}, {"s"}},
      {"Everything",
       {"--transcript", "t", "--time-limit", "2.5", "--passes", "3", "i", "in", "ans", "f1", "f2",
        "--", "s", "a", "--", "b"},
       "t",
       2500,
       3,
       {"f1", "f2"},
       {"s", "a", "--", "b"}},
      {"Milliseconds", {"--time-limit", "0.001", "i", "in", "ans", "--", "s"}, "", 1, 2, {}, {"s"}},
      {"ADay", {"--time-limit", "86400", "i", "in", "ans", "--", "s"}, "", 86400000, 2, {}, {"s"}},
      {"TrailingZeros",
       {"--time-limit", "1.5000", "i", "in", "ans", "--", "s"},
       "",
       1500,
       2,
       {},
       {"s"}},
  };
  for (const auto& row : rows) {
    // Made anew for each row, so a default is really tested and not a value left by the row
    // before.
    interact::Options options;
    std::string error;
    // A refusal ends the whole test here, since the fields compared below would mean nothing;
    // later rows are then not tried.
    ASSERT_TRUE(interact::ParseOptions(row.args, &options, &error)) << row.name << ": " << error;
    EXPECT_EQ(options.transcriptPath, row.transcript) << row.name;
    EXPECT_EQ(options.timeLimitMilliseconds, row.milliseconds) << row.name;
    EXPECT_EQ(options.passes, row.passes) << row.name;
    // These three words are the same in every row, so they are written here and not in the table.
    EXPECT_EQ(options.interactor, "i") << row.name;
    EXPECT_EQ(options.input, "in") << row.name;
    EXPECT_EQ(options.answer, "ans") << row.name;
    EXPECT_EQ(options.interactorFlags, row.flags) << row.name;
    EXPECT_EQ(options.solution, row.solution) << row.name;
  }
}

// Rows break one rule each, except "MissingValue", which also lacks the programs and so pins that
// the option's complaint comes first.
TEST(InteractOptions, Refused) {
  const struct {
    const char* name;
    Args args;
    // The whole message, compared exactly. Messages about a bad number end with the text as typed:
    // "0.0001" is refused and quoted, not rounded to 0.
    const char* error;
  } rows[] = {
      {"Empty", {}, "the interactor, the input and the answer are needed before --"},
      {"TooFewBefore",
       {"i", "in", "--", "s"},
       "the interactor, the input and the answer are needed before --"},
      {"NoSolution", {"i", "in", "ans", "--"}, "the solution is needed after --"},
      {"NoSeparator", {"i", "in", "ans", "s"}, "the solution is needed after --"},
      {"UnknownOption", {"--fast", "1", "i", "in", "ans", "--", "s"}, "unknown option --fast"},
      {"MissingValue", {"--time-limit"}, "--time-limit needs a value"},
      {"EmptyTranscript",
       {"--transcript", "", "i", "in", "ans", "--", "s"},
       "--transcript needs a file name"},
      {"ZeroTime",
       {"--time-limit", "0", "i", "in", "ans", "--", "s"},
       "--time-limit takes seconds from 0.001 to 86400: 0"},
      {"NegativeTime",
       {"--time-limit", "-1", "i", "in", "ans", "--", "s"},
       "--time-limit takes seconds from 0.001 to 86400: -1"},
      {"TooPrecise",
       {"--time-limit", "0.0001", "i", "in", "ans", "--", "s"},
       "--time-limit takes seconds from 0.001 to 86400: 0.0001"},
      {"MoreThanADay",
       {"--time-limit", "86400.5", "i", "in", "ans", "--", "s"},
       "--time-limit takes seconds from 0.001 to 86400: 86400.5"},
      {"NotANumber",
       {"--time-limit", "1e3", "i", "in", "ans", "--", "s"},
       "--time-limit takes seconds from 0.001 to 86400: 1e3"},
      {"LoneDot",
       {"--time-limit", ".", "i", "in", "ans", "--", "s"},
       "--time-limit takes seconds from 0.001 to 86400: ."},
      {"ZeroPasses",
       {"--passes", "0", "i", "in", "ans", "--", "s"},
       "--passes takes a number from 1 to 999: 0"},
  };
  for (const auto& row : rows) {
    interact::Options options;
    std::string error;
    // Unlike the accepted rows, a failure here lets the remaining rows run. What a refused line
    // leaves in the options is not checked.
    EXPECT_FALSE(interact::ParseOptions(row.args, &options, &error)) << row.name;
    EXPECT_EQ(error, row.error) << row.name;
  }
}

}  // namespace
