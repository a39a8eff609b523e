// The output-validator protocol over the fake system: what the seam is asked for, and the
// faults a real run cannot show.
#include "checklib/protocol_output_validator.h"

#include <gtest/gtest.h>

#include <string>

#include "checklib/checklib.h"
#include "fake_system.h"

namespace checklib {
namespace {

// The library's internal parts, which these tests reach.
using namespace detail;

using testing_support::FakeSystem;
using testing_support::kSep;

class OutputValidatorTest : public ::testing::Test {
 protected:
  // Accepts the output "7" against the answer "7", or rejects it, by the first line.
  int Validate(const std::string& feedback) {
    // Files a test laid beforehand, with their faults, stay.
    system.files.emplace("input", testing_support::FakeFile{});
    system.files.emplace("answer", testing_support::FakeFile{"7"});
    system.files.emplace("<stdin>", testing_support::FakeFile{"7\n"});
    return system.Run(
        {"validator", "input", "answer", feedback},
        [] {
          StartCheck();
          const ShortText expected = AnswerScanner.ReadLineText();
          const ShortText received = OutputScanner.ReadLineText();
          FinishCheck(expected == received ? ResultOk : ResultWrongAnswer, "");
        },
        Protocol::OutputValidator);
  }

  FakeSystem system{TerminalConsole};
};

TEST_F(OutputValidatorTest, NeverAsksForTheTerminalOrForWriteAccess) {
  system.AddFile("input", "");
  system.AddFile("answer", "7");
  system.File("input").readOnly = true;
  system.File("answer").readOnly = true;
  EXPECT_EQ(Validate("fb"), kValidatorAccepted);
  EXPECT_FALSE(system.terminalAllowed);
  EXPECT_EQ(system.console, "OK\n");
  EXPECT_EQ(system.File("fb" + kSep + "judgemessage.txt").bytes, "OK\n");
}

TEST_F(OutputValidatorTest, TheFolderWithOrWithoutItsSeparator) {
  for (const std::string folder : {"fb", "fb/", "a/b/"}) {
    system.files.clear();
    EXPECT_EQ(Validate(folder), kValidatorAccepted) << folder;
    const std::string message =
        (folder.back() == '/' ? folder : folder + kSep) + "judgemessage.txt";
    ASSERT_EQ(system.files.count(message), 1u) << folder;
    EXPECT_EQ(system.File(message).bytes, "OK\n");
  }
}

TEST_F(OutputValidatorTest, AJudgeMessageThatCannotBeWrittenIsACheckFailureOnStandardError) {
  const struct {
    const char* name;
    void (*fault)(testing_support::FakeFile&);
  } cases[] = {
      {"creation", [](testing_support::FakeFile& f) { f.refuseCreate = true; }},
      {"write", [](testing_support::FakeFile& f) { f.failWrite = 1; }},
      {"close", [](testing_support::FakeFile& f) { f.failClose = true; }},
  };
  for (const auto& c : cases) {
    system.console.clear();
    system.AddFile("fb" + kSep + "judgemessage.txt", "old");
    c.fault(system.File("fb" + kSep + "judgemessage.txt"));
    EXPECT_EQ(Validate("fb"), ResultCheckFailure) << c.name;
    // Only the failure is shown: the verdict it replaced never reached the judging tool.
    EXPECT_EQ(system.console,
              "FAIL Check failed Cannot create the result file fb" + kSep + "judgemessage.txt\n")
        << c.name;
  }
}

TEST_F(OutputValidatorTest, AClosedStandardInputIsACheckFailure) {
  system.standardInputPath = "none";
  EXPECT_EQ(system.Run(
                {"validator", system.AddFile("input", ""), system.AddFile("answer", "7"), "fb"},
                [] { StartCheck(); }, Protocol::OutputValidator),
            ResultCheckFailure);
  EXPECT_EQ(system.console, "FAIL Check failed Cannot read the file\n");
  EXPECT_EQ(system.File("fb" + kSep + "judgemessage.txt").bytes,
            "FAIL Check failed Cannot read the file\n");
  // Found before the input and the answer were opened: no handle of theirs is left behind.
  EXPECT_EQ(system.OpenHandles(), 0);
  EXPECT_EQ(system.File("input").reads, 0);
}

// An interactor's side may speak first: starting reads nothing of the standard input, and
// nothing of the named files either until the body asks.
TEST_F(OutputValidatorTest, StartingReadsNothing) {
  system.AddFile("<stdin>", "7\n");
  EXPECT_EQ(system.Run(
                {"validator", system.AddFile("input", "1"), system.AddFile("answer", "7"), "fb"},
                [] { StartCheck(); }, Protocol::OutputValidator),
            -1);
  EXPECT_EQ(system.File("<stdin>").reads, 0);
  EXPECT_EQ(system.File("input").reads, 0);
  EXPECT_EQ(system.File("answer").reads, 0);
}

}  // namespace
}  // namespace checklib
