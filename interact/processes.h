// The two programs of an interactive run as the system starts, connects, watches and ends them.
// Declared here, realised once per system (interact_posix.cc); the runner above it is portable.
#ifndef CHECKLIB_INTERACT_PROCESSES_H_
#define CHECKLIB_INTERACT_PROCESSES_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "interact/transcript.h"
#include "interact/verdict.h"

namespace interact {

enum class Side { Interactor, Solution };

struct Programs {
  // Each program's arguments, its path first.
  std::vector<std::string> interactor;
  std::vector<std::string> solution;
};

struct Event {
  enum Kind {
    // Bytes passed from one program to the other.
    Data,
    // A program ended.
    Ended,
    // The time asked for came.
    Deadline,
    // The runner itself was asked to stop (a signal from its terminal or its parent).
    Interrupted,
  };
  Kind kind = Deadline;
  // Data: which way the bytes went, and the bytes, valid until the next Wait.
  Direction direction = Direction::FromSolution;
  std::string_view bytes;
  // Ended: which program, and how (Exited or Signaled).
  Side side = Side::Interactor;
  ProgramEnd end;
  // Ended, for the solution: whether it ended before anything could tell it that the
  // interactor's side had closed (the end of its input, a write that failed). Its failure was
  // then its own, not what the interactor's verdict caused.
  bool untold = false;
};

// One run's two processes, in one process group of their own that holds everything they start.
// The bytes between them pass through the runner, which sees them and knows which side ended
// first: the end of one side reaches the other only through it.
class ProcessPair {
 public:
  ProcessPair();
  ~ProcessPair();
  ProcessPair(const ProcessPair&) = delete;
  ProcessPair& operator=(const ProcessPair&) = delete;

  // Starts the interactor, then the solution, each program's output relayed to the other. Returns
  // why a program could not be started (nothing is left running then), or an empty text.
  std::string Start(const Programs& programs);
  // Waits for the next event, until the clock says `until` at most (NowMilliseconds' clock);
  // a negative `until` waits as long as it takes.
  Event Wait(long long until);
  // Ends the solution's input if it was held back (see the realisation): after an
  // acceptance, a solution still running is to find its input ended.
  void EndSolutionInput();
  // Ends one program at once; its end still comes as an event.
  void Kill(Side side);
  // Ends every process of the run that is left, the programs' own children included, and
  // waits for all of them.
  void EndAll();

  // The realisation's own state, opaque here.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

// A clock that never goes back, in milliseconds.
long long NowMilliseconds();

// The name of a signal ("SIGSEGV"), or "unknown signal".
std::string SignalName(int signal);

// The signal the runner ends a program with, as its end reports it.
extern const int kKillSignal;

}  // namespace interact

#endif  // CHECKLIB_INTERACT_PROCESSES_H_
