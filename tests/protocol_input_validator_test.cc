// The input- and answer-validator protocols over the fake system: what the seam is asked for,
// every result number's exit status, the constraints file and the faults a real run cannot
// show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checklib/checklib.h"
#include "fake_system.h"

namespace checklib {
namespace {

using testing_support::FakeSystem;

class ValidationProtocolTest : public ::testing::Test {
 protected:
  int RunInput(const std::vector<std::string>& commandLine, const std::function<void()>& body) {
    return system.Run(
        commandLine,
        [&] {
          StartCheck();
          body();
        },
        Protocol::InputValidator);
  }

  // A terminal the protocols may not use: they must ask for standard error.
  FakeSystem system{detail::TerminalConsole};
};

TEST_F(ValidationProtocolTest, EveryResultNumberMapsToTheProtocolsStatus) {
  const struct {
    int number;
    int status;
    std::string err;
  } cases[] = {
      {0, 42, ""},
      {1, 43, "fine\n"},
      {2, 43, "fine\n"},
      {3, 5, "FAIL Check failed Invalid result number\n"},
      {5, 5, "FAIL Check failed fine\n"},
      {6, 43, "fine\n"},
      {100, 43, "fine\n"},
  };
  for (const auto& c : cases) {
    system.AddFile("<stdin>", "");
    system.console.clear();
    const int status = RunInput(
        {"validator"}, [&] { FinishCheck(static_cast<ResultNumber>(c.number), FromUtf8("fine")); });
    EXPECT_EQ(status, c.status) << c.number;
    EXPECT_EQ(system.console, c.err) << c.number;
    EXPECT_EQ(system.standardOutput, "") << c.number;
    EXPECT_FALSE(system.terminalAllowed) << c.number;
  }
}

TEST_F(ValidationProtocolTest, TheFlagsAreTheBodysAndNoFileIsOpenedByName) {
  system.AddFile("<stdin>", "7\n");
  std::vector<std::string> seen;
  const int status = RunInput({"validator", "--n_max", "9", "7"}, [&] {
    for (int i = 1; i <= ArgumentCount(); ++i) seen.emplace_back(Argument(i).view());
    InputScanner.ReadInteger(0, 9, "n");
    InputScanner.ReadLineEnd();
    FinishCheck(ResultOk, "");
  });
  EXPECT_EQ(status, 42);
  EXPECT_EQ(seen, (std::vector<std::string>{"--n_max", "9", "7"}));
  // Only the standard input, and no file named "7" or "9" was looked for.
  EXPECT_EQ(system.files.size(), 1U);
}

TEST_F(ValidationProtocolTest, ConstraintsFileWrittenOnAcceptanceOnly) {
  system.AddFile("<stdin>", "5 -2\n");
  const auto body = [] {
    InputScanner.ReadInteger(1, 5, "n");
    InputScanner.ReadSpace();
    InputScanner.ReadInteger(-2, 2, "m");
    InputScanner.ReadLineEnd();
    FinishCheck(ResultOk, "");
  };
  EXPECT_EQ(RunInput({"validator", "--constraints_file", "c.txt"}, body), 42);
  ASSERT_EQ(system.files.count("c.txt"), 1U);
  EXPECT_EQ(system.File("c.txt").bytes, "n n 0 1 5 5 1 5\nm m 1 0 -2 -2 -2 2\n");

  // A file that cannot be written is the validator's own fault, not a verdict on the input.
  system.files.erase("c.txt");
  system.AddFile("c.txt", "");
  system.File("c.txt").refuseCreate = true;
  EXPECT_EQ(RunInput({"validator", "--constraints_file", "c.txt"}, body), 5);
  EXPECT_EQ(system.console, "FAIL Check failed Cannot create the result file c.txt\n");

  // An invalid input writes none.
  system.files.erase("c.txt");
  system.AddFile("<stdin>", "6 0\n");
  EXPECT_EQ(RunInput({"validator", "--constraints_file", "c.txt"}, body), 43);
  EXPECT_EQ(system.files.count("c.txt"), 0U);
}

TEST_F(ValidationProtocolTest, AReadErrorIsTheValidatorsOwnFault) {
  system.AddFile("<stdin>", std::string(100000, '1'));
  system.File("<stdin>").readLimit = 1000;
  system.File("<stdin>").failRead = 3;
  const int status = RunInput({"validator"}, [] {
    InputScanner.ReadIntegerToken("n");
    FinishCheck(ResultOk, "");
  });
  EXPECT_EQ(status, 5);
  EXPECT_EQ(system.console, "FAIL Check failed Cannot read the file\n");
}

TEST_F(ValidationProtocolTest, AnswerValidatorsOpenTheInputReadOnly) {
  system.AddFile("testcase.in", "2\n");
  system.File("testcase.in").readOnly = true;
  system.AddFile("<stdin>", "4\n");
  const auto body = [] {
    StartCheck();
    const long long n = InputScanner.ReadInteger(1, 9, "n");
    AnswerScanner.Ensure(AnswerScanner.ReadInteger(0, 99, "square") == n * n, "not the square");
    AnswerScanner.ReadLineEnd();
    FinishCheck(ResultOk, "");
  };
  EXPECT_EQ(system.Run({"validator", "testcase.in"}, body, Protocol::AnswerValidator), 42);
  system.AddFile("<stdin>", "5\n");
  system.console.clear();
  EXPECT_EQ(system.Run({"validator", "testcase.in"}, body, Protocol::AnswerValidator), 43);
  EXPECT_EQ(system.console, "1:1: not the square\n5\n^\n");
  // Bytes left in the answer, not in the input, make it invalid.
  system.AddFile("testcase.in", "2\n\n\n");
  system.AddFile("<stdin>", "4\n");
  EXPECT_EQ(system.Run({"validator", "testcase.in"}, body, Protocol::AnswerValidator), 42);
  system.AddFile("<stdin>", "4\n\n");
  EXPECT_EQ(system.Run({"validator", "testcase.in"}, body, Protocol::AnswerValidator), 43);
}

// A fault shows what has arrived and fetches nothing more than the bytes it must show: the
// body's own fault after a line end reads no further, so no writer is waited on for it.
TEST_F(ValidationProtocolTest, TheBodysFaultReadsNoFurtherThanItsLine) {
  system.AddFile("<stdin>", "7\n8\n");
  system.File("<stdin>").readLimit = 2;
  const int status = RunInput({"validator"}, [] {
    InputScanner.ReadInteger(0, 9, "n");
    InputScanner.ReadLineEnd();
    InputScanner.Invalid("n is odd");
  });
  EXPECT_EQ(status, 43);
  EXPECT_EQ(system.console, "1:1: n is odd\n7\n^\n");
  EXPECT_EQ(system.File("<stdin>").reads, 1);
}

}  // namespace
}  // namespace checklib
