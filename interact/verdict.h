// The verdict of one interactive run, decided from how the two programs ended, as the judging
// tools decide it. Portable C++: no system calls.
#ifndef CHECKLIB_INTERACT_VERDICT_H_
#define CHECKLIB_INTERACT_VERDICT_H_

#include <string>

namespace interact {

// How a program of the run ended.
struct ProgramEnd {
  enum Kind {
    // Still running: never part of a decided run.
    Running,
    // It exited by itself with `code`.
    Exited,
    // A signal it did not ask for ended it: `code` is the signal.
    Signaled,
    // The runner ended it at its time limit.
    TimedOut,
    // The runner ended it once the other side had decided.
    Stopped,
  };
  Kind kind = Running;
  int code = 0;
};

// The exit statuses of the interactor under the output-validator protocol.
inline constexpr int kInteractorAccepted = 42;
inline constexpr int kInteractorRejected = 43;

// The signal a process gets for writing to a pipe nobody reads any more (defined by the
// system's realisation). It ends a solution that writes after the interactor has gone, which
// is the interactor's doing, not a crash.
extern const int kBrokenPipeSignal;

enum class Outcome {
  Accepted,
  WrongAnswer,
  RunTimeError,
  TimeLimit,
  JudgeError,
};

struct Verdict {
  Outcome outcome = Outcome::JudgeError;
  // Why, in a few words, for every outcome but acceptance and a wrong answer (whose reason is
  // the judge message).
  std::string reason;
};

struct RunEnds {
  ProgramEnd interactor;
  ProgramEnd solution;
  // Whether the solution had ended before anything told it that the interactor's side had
  // closed: then a failure of the solution was its own, not what the rejection caused.
  bool solutionEndedFirst = false;
  // The solution's time limit, for the reason of a time limit.
  long long timeLimitMilliseconds = 0;
};

// Decides the verdict. `signalName` names a signal for the reason ("SIGSEGV").
Verdict Decide(const RunEnds& ends, std::string (*signalName)(int));

// The verdict's short code and name, as the judging tools print it: "AC accepted".
const char* OutcomeText(Outcome outcome);

// The runner's exit status for a verdict: 0 accepted, 1 wrong answer, 2 run-time error, 3 time
// limit, 4 judge error.
int OutcomeExitStatus(Outcome outcome);

}  // namespace interact

#endif  // CHECKLIB_INTERACT_VERDICT_H_
