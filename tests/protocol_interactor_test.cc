// The interactor protocol over the fake system: what reaches the solution and when, how the end
// of the solution's output is judged, and the feedback files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checklib/checklib.h"
#include "checklib/protocol_output_validator.h"
#include "fake_system.h"

namespace checklib {
namespace {

// The exit statuses and the console the protocol shares with the output validator.
using namespace detail;
using testing_support::FakeSystem;
using testing_support::kSep;

class InteractorTest : public ::testing::Test {
 protected:
  // Runs `body` after StartCheck as an interactor whose solution wrote `solutionOutput`.
  int Interact(const std::string& solutionOutput, const std::function<void()>& body) {
    system.files.emplace("input", testing_support::FakeFile{"3 7\n"});
    system.files.emplace("answer", testing_support::FakeFile{""});
    system.files.emplace("<stdin>", testing_support::FakeFile{solutionOutput});
    return system.Run(
        {"interactor", "input", "answer", "fb"},
        [&] {
          StartCheck();
          body();
        },
        Protocol::Interactor);
  }
  std::string JudgeMessage() { return system.File("fb" + kSep + "judgemessage.txt").bytes; }

  FakeSystem system{TerminalConsole};
};

// A guessing game's turns: N to the solution, then a reply to every guess.
void Game() {
  const long long secret = InputScanner.ReadInteger(1, 10) + InputScanner.ReadInteger(1, 10);
  Solution.Write(10);
  Solution.Write('\n');
  for (int guess = 1; guess <= 3; ++guess) {
    const long long value = OutputScanner.ReadInteger(1, 10);
    if (value == secret) {
      Solution.Write("correct\n");
      FinishCheck(ResultOk, "");
    }
    Solution.Write(value < secret ? "bigger\n" : "smaller\n");
  }
  FinishCheck(ResultWrongAnswer, "3");
}

TEST_F(InteractorTest, Verdicts) {
  const struct {
    const char* name;
    std::string solutionOutput;
    int status;
    std::string judgeMessage;
    std::string toSolution;
  } rows[] = {
      {"Accepted", "5\n10\n", kValidatorAccepted, "OK\n", "10\nbigger\ncorrect\n"},
      {"AcceptedBlanksAfter", "10\n \r\n\t", kValidatorAccepted, "OK\n", "10\ncorrect\n"},
      {"TooManyGuesses", "1\n2\n3\n", kValidatorRejected, "WA Wrong answer 3\n",
       "10\nbigger\nbigger\nbigger\n"},
      // The end of the solution's output where a guess was needed, at which exchange.
      {"EndsAtOnce", "", kValidatorRejected,
       "PE Presentation error Unexpected end of file: expected an integer (line 1, column 1), "
       "exchange 1\n",
       "10\n"},
      {"EndsAtTheThirdGuess", "1\n9\n", kValidatorRejected,
       "PE Presentation error Unexpected end of file: expected an integer (line 3, column 1), "
       "exchange 3\n",
       "10\nbigger\nbigger\n"},
      // More after the answer is not accepted by accident, and then no exchange is named.
      {"MoreAfterTheAnswer", "10\n4\n", kValidatorRejected,
       "PE Presentation error Extra output after the answer (line 2, column 1)\n", "10\ncorrect\n"},
      // Byte 26 is a byte like any other here, not the end of the output.
      {"Byte26AfterTheAnswer", "10\n\x1a", kValidatorRejected,
       "PE Presentation error Extra output after the answer (line 2, column 1)\n", "10\ncorrect\n"},
      {"Garbage", "x\n", kValidatorRejected,
       "PE Presentation error Expected an integer, got x (line 1, column 1)\n", "10\n"},
  };
  for (const auto& row : rows) {
    system.files.clear();
    system.standardOutput.clear();
    EXPECT_EQ(Interact(row.solutionOutput, Game), row.status) << row.name;
    EXPECT_EQ(JudgeMessage(), row.judgeMessage) << row.name;
    EXPECT_EQ(system.standardOutput, row.toSolution) << row.name;
  }
}

// The exchange named is the one the interactor is in, whichever side speaks first and however
// the solution's output arrives.
TEST_F(InteractorTest, ExchangeWhenTheSolutionSpeaksFirst) {
  const struct {
    const char* name;
    std::string solutionOutput;
    std::size_t readLimit;
    // Where the output ended, and the exchange.
    const char* place;
    const char* exchange;
  } rows[] = {
      {"Nothing", "", 0, "line 1, column 1", "1"},
      {"OneGuess", "4\n", 0, "line 2, column 1", "2"},
      {"TwoExchangesAtOnce", "4\n5 6\n", 0, "line 3, column 1", "3"},
      {"TwoExchangesByteByByte", "4\n5 6\n", 1, "line 3, column 1", "3"},
      // The second value of an exchange missing is still that exchange.
      {"HalfAnExchange", "4\n5 ", 0, "line 2, column 3", "2"},
  };
  for (const auto& row : rows) {
    system.files.clear();
    system.files.emplace("<stdin>", testing_support::FakeFile{row.solutionOutput});
    system.File("<stdin>").readLimit = row.readLimit;
    EXPECT_EQ(Interact("",
                       [] {
                         // One value in the first exchange, two in every later one.
                         OutputScanner.ReadInteger(1, 9);
                         for (;;) {
                           Solution.Write("more\n");
                           OutputScanner.ReadInteger(1, 9);
                           OutputScanner.ReadInteger(1, 9);
                         }
                       }),
              kValidatorRejected)
        << row.name;
    EXPECT_EQ(JudgeMessage(),
              std::string("PE Presentation error Unexpected end of file: expected an integer (") +
                  row.place + "), exchange " + row.exchange + "\n")
        << row.name;
  }
}

// What the solution was sent by the time of each read of its output, in order.
std::vector<std::string> SentAtReads;
long (*FakeRead)(FileHandle, void*, std::size_t) = nullptr;

long RecordingRead(FileHandle handle, void* buffer, std::size_t size) {
  if (FakeSystem::active->handles.at(handle).first == "<stdin>") {
    SentAtReads.push_back(FakeSystem::active->standardOutput);
  }
  return FakeRead(handle, buffer, size);
}

TEST_F(InteractorTest, FlushedBeforeEveryReadAndNotBefore) {
  SentAtReads.clear();
  system.files.emplace("<stdin>", testing_support::FakeFile{"1\n2\n"});
  // One guess a read, as a solution writes them.
  system.File("<stdin>").readLimit = 2;
  FakeRead = System.read;
  System.read = RecordingRead;
  EXPECT_EQ(Interact("",
                     [] {
                       Solution.Write("a");
                       // Nothing goes out before the first read: StartCheck read nothing.
                       EXPECT_EQ(FakeSystem::active->standardOutput, "");
                       OutputScanner.ReadInteger(1, 2);
                       Solution.Write("b");
                       Solution.Write("c");
                       OutputScanner.ReadInteger(1, 2);
                       Solution.Write("d");
                       FinishCheck(ResultOk, "");
                     }),
            kValidatorAccepted);
  // The third read finds the end, which the acceptance waits for.
  EXPECT_EQ(SentAtReads, (std::vector<std::string>{"a", "abc", "abcd"}));
  EXPECT_EQ(system.standardOutput, "abcd");
}

TEST_F(InteractorTest, FlushedAtTheEndOfEveryVerdict) {
  const struct {
    const char* name;
    ResultNumber result;
    int status;
  } rows[] = {
      {"WrongAnswer", ResultWrongAnswer, kValidatorRejected},
      {"CheckFailure", ResultCheckFailure, ResultCheckFailure},
      {"Partial", ResultPartial, kValidatorRejected},
  };
  for (const auto& row : rows) {
    system.files.clear();
    system.standardOutput.clear();
    const ResultNumber result = row.result;
    EXPECT_EQ(Interact("5\n",
                       [result] {
                         Solution.Write("last");
                         FinishCheck(result, "");
                       }),
              row.status)
        << row.name;
    EXPECT_EQ(system.standardOutput, "last") << row.name;
  }
}

TEST_F(InteractorTest, ValuesAsWritten) {
  EXPECT_EQ(Interact("",
                     [] {
                       Solution.Write(-42);
                       Solution.Write(' ');
                       Solution.Write(18446744073709551615ULL);
                       Solution.Write(' ');
                       Solution.Write(static_cast<short>(-7));
                       Solution.Write(' ');
                       Solution.Write(0.1);
                       Solution.Write(' ');
                       Solution.Write(2.0 / 3, 3);
                       Solution.Write(' ');
                       Solution.Write(DecimalText(5) + "\n");
                       Solution.Write(std::string_view("view"));
                       Solution.Flush();
                       FinishCheck(ResultWrongAnswer, "");
                     }),
            kValidatorRejected);
  EXPECT_EQ(system.standardOutput, "-42 18446744073709551615 -7 0.1 0.667 5\nview");
}

// A write larger than the buffer goes out whole, after what was buffered before it.
TEST_F(InteractorTest, LargerThanTheBuffer) {
  const std::string large(SolutionWriter::kBufferSize + 5, 'x');
  EXPECT_EQ(Interact("",
                     [&] {
                       Solution.Write("a");
                       Solution.Write(large);
                       Solution.Write("b");
                       FinishCheck(ResultWrongAnswer, "");
                     }),
            kValidatorRejected);
  EXPECT_EQ(system.standardOutput, "a" + large + "b");
}

// A solution that closed its input is no verdict by itself: the writes are dropped, and what the
// solution wrote still decides, with no read taking the failed write for its own.
TEST_F(InteractorTest, SolutionClosedItsInput) {
  system.standardOutputFails = true;
  bool closedSeen = false;
  EXPECT_EQ(Interact("10\n",
                     [&] {
                       Solution.Write("10\n");
                       Solution.Flush();
                       closedSeen = Solution.InputClosed();
                       Solution.Write("more");
                       const long long guess = OutputScanner.ReadInteger(1, 10);
                       FinishCheck(guess == 10 ? ResultOk : ResultWrongAnswer, "");
                     }),
            kValidatorAccepted);
  EXPECT_TRUE(closedSeen);
  EXPECT_EQ(JudgeMessage(), "OK\n");
}

TEST_F(InteractorTest, TeamMessageAndNextPass) {
  EXPECT_EQ(Interact("",
                     [] {
                       SetTeamMessage(Cp866Text("Угадано с попытки 3"));
                       WriteNextPass("3 ");
                       WriteNextPass("4\n");
                       FinishCheck(ResultOk, "");
                     }),
            kValidatorAccepted);
  EXPECT_EQ(system.File("fb" + kSep + "teammessage.txt").bytes, "Угадано с попытки 3\n");
  EXPECT_EQ(system.File("fb" + kSep + "nextpass.in").bytes, "3 4\n");
  EXPECT_EQ(JudgeMessage(), "OK\n");

  // Neither file unless the body asks for it.
  system.files.clear();
  EXPECT_EQ(Interact("", [] { FinishCheck(ResultOk, ""); }), kValidatorAccepted);
  EXPECT_EQ(system.files.count("fb" + kSep + "teammessage.txt"), 0u);
  EXPECT_EQ(system.files.count("fb" + kSep + "nextpass.in"), 0u);
}

// A feedback file that cannot be written is a check failure naming it, and the judge message
// then says so rather than the verdict the body meant.
TEST_F(InteractorTest, FeedbackFileThatCannotBeWritten) {
  for (const char* file : {"teammessage.txt", "nextpass.in"}) {
    system.files.clear();
    system.console.clear();
    system.AddFile("fb" + kSep + file, "");
    system.File("fb" + kSep + file).refuseCreate = true;
    EXPECT_EQ(Interact("",
                       [] {
                         SetTeamMessage("hello");
                         WriteNextPass("1\n");
                         FinishCheck(ResultOk, "");
                       }),
              ResultCheckFailure)
        << file;
    EXPECT_EQ(system.files.count("fb" + kSep + "judgemessage.txt"), 0u) << file;
    EXPECT_NE(system.console.find("fb" + kSep + file), std::string::npos) << file;
  }
}

TEST_F(InteractorTest, Usage) {
  system.files.emplace("<stdin>", testing_support::FakeFile{""});
  EXPECT_EQ(
      system.Run(
          {"/jury/interactor", "input", "answer"}, [] { StartCheck(); }, Protocol::Interactor),
      ResultCheckFailure);
  EXPECT_NE(system.console.find("interactor <input file> <answer file> <feedback folder> "
                                "[<flags>...] < <solution output> > <solution input>"),
            std::string::npos);
  EXPECT_FALSE(system.terminalAllowed);
}

}  // namespace
}  // namespace checklib
