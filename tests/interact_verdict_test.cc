// Who is blamed for what: the runner's verdict from how the interactor and the solution ended.
#include <gtest/gtest.h>

#include "interact/processes.h"
#include "interact/verdict.h"

namespace {

using interact::Outcome;
using interact::ProgramEnd;

// For an exit the second field holds the exit code and for a signal the signal number. The two
// constants below carry 0 there because nothing is reported from it.
constexpr ProgramEnd Exited(int code) { return {ProgramEnd::Exited, code}; }
constexpr ProgramEnd Signaled(int signal) { return {ProgramEnd::Signaled, signal}; }
constexpr ProgramEnd kTimedOut = {ProgramEnd::TimedOut, 0};
constexpr ProgramEnd kStopped = {ProgramEnd::Stopped, 0};
// The reasons in the table spell these numbers out together with their names, as in "signal 11
// (SIGSEGV)", so number and text have to change together.
constexpr int kSegv = 11;
constexpr int kPipe = 13;

// One pair of endings and the verdict it must give. The reason is empty for Accepted and
// WrongAnswer and filled for the other outcomes.
struct Row {
  const char* name;
  ProgramEnd interactor;
  ProgramEnd solution;
  // This tips the verdict when the interactor rejected and the solution failed on its own:
  // Exited(43) with Signaled(11) is RunTimeError if true and WrongAnswer if false. After an
  // acceptance the failure counts even when it came second.
  bool solutionEndedFirst;
  Outcome outcome;
  const char* reason;
};

// An interactor's exit status of 42 accepts and 43 rejects; other statuses and signals are judge
// errors. A stopped interactor is excused only where the solution timed out: kStopped with
// kTimedOut gives TimeLimit, but with Exited(0) JudgeError.
const Row kRows[] = {
    // The interactor decides.
    {"Accepted", Exited(42), Exited(0), true, Outcome::Accepted, ""},
    {"AcceptedSolutionEndedAfter", Exited(42), Exited(0), false, Outcome::Accepted, ""},
    {"Rejected", Exited(43), Exited(0), true, Outcome::WrongAnswer, ""},
    {"RejectedSolutionStopped", Exited(43), kStopped, false, Outcome::WrongAnswer, ""},
    // A write to the interactor after it had gone is no crash of the solution.
    {"RejectedSolutionBrokenPipe", Exited(43), Signaled(kPipe), false, Outcome::WrongAnswer, ""},
    {"AcceptedSolutionBrokenPipe", Exited(42), Signaled(kPipe), false, Outcome::Accepted, ""},

    // The solution's own failures.
    {"CrashBeforeTheRejection", Exited(43), Signaled(kSegv), true, Outcome::RunTimeError,
     "the solution was killed by signal 11 (SIGSEGV)"},
    {"CrashAfterTheRejection", Exited(43), Signaled(kSegv), false, Outcome::WrongAnswer, ""},
    {"ExitStatusBeforeTheRejection", Exited(43), Exited(3), true, Outcome::RunTimeError,
     "the solution exited with status 3"},
    {"ExitStatusAfterTheRejection", Exited(43), Exited(3), false, Outcome::WrongAnswer, ""},
    {"ExitStatusAfterAcceptance", Exited(42), Exited(3), false, Outcome::RunTimeError,
     "the solution exited with status 3"},
    {"CrashAfterAcceptance", Exited(42), Signaled(kSegv), false, Outcome::RunTimeError,
     "the solution was killed by signal 11 (SIGSEGV)"},
    {"TimeLimitWhileTheInteractorWaited", kStopped, kTimedOut, false, Outcome::TimeLimit,
     "the solution did not end within 2.5 s"},
    {"TimeLimitAfterAcceptance", Exited(42), kTimedOut, false, Outcome::TimeLimit,
     "the solution did not end within 2.5 s"},
    // A rejection that came first stands, even if the limit was reached as it came.
    {"RejectedAtTheTimeLimit", Exited(43), kTimedOut, false, Outcome::WrongAnswer, ""},

    // The interactor's failures are the jury's, whatever the solution did.
    {"InteractorCheckFailure", Exited(5), Exited(0), true, Outcome::JudgeError,
     "the interactor exited with status 5"},
    {"InteractorExitZero", Exited(0), Exited(0), true, Outcome::JudgeError,
     "the interactor exited with status 0"},
    {"InteractorCrashed", Signaled(kSegv), kStopped, false, Outcome::JudgeError,
     "the interactor was killed by signal 11 (SIGSEGV)"},
    {"InteractorCrashedAfterSolutionCrash", Signaled(kSegv), Signaled(kSegv), true,
     Outcome::JudgeError, "the interactor was killed by signal 11 (SIGSEGV)"},
    {"InteractorNeverEnded", kTimedOut, Exited(0), true, Outcome::JudgeError,
     "the interactor did not end although the solution had ended"},
    {"InteractorKilledByBrokenPipe", Signaled(kPipe), Exited(0), true, Outcome::JudgeError,
     "the interactor was killed by signal 13 (SIGPIPE)"},
    {"InteractorStoppedWithoutTimeLimit", kStopped, Exited(0), true, Outcome::JudgeError,
     "the interactor did not decide"},
};

// Failed expectations do not stop the loop, so one run reports each wrong row by its name.
TEST(InteractVerdict, Table) {
  for (const Row& row : kRows) {
    interact::RunEnds ends;
    ends.interactor = row.interactor;
    ends.solution = row.solution;
    ends.solutionEndedFirst = row.solutionEndedFirst;
    // The limit is the same for all rows, and the time limit reasons quote it as "2.5 s". Changing
    // it here means changing those texts too.
    ends.timeLimitMilliseconds = 2500;
    // The signal naming is handed in as an argument; the names in brackets in the expected reasons
    // depend on it.
    const interact::Verdict verdict = interact::Decide(ends, interact::SignalName);
    EXPECT_EQ(verdict.outcome, row.outcome) << row.name;
    EXPECT_EQ(verdict.reason, row.reason) << row.name;
  }
}

// Pins the text and the exit status of the outcomes, 0 to 4, each different, so that a caller can
// tell them apart by status alone.
TEST(InteractVerdict, TextsAndStatuses) {
  const struct {
    Outcome outcome;
    const char* text;
    int status;
  } rows[] = {
      {Outcome::Accepted, "AC accepted", 0},
      {Outcome::WrongAnswer, "WA wrong answer", 1},
      {Outcome::RunTimeError, "RTE run-time error", 2},
      {Outcome::TimeLimit, "TLE time limit exceeded", 3},
      {Outcome::JudgeError, "JE judge error", 4},
  };
  for (const auto& row : rows) {
    // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(interact::OutcomeText(row.outcome), row.text) << row.text;
    EXPECT_EQ(interact::OutcomeExitStatus(row.outcome), row.status) << row.text;
  }
}

}  // namespace
