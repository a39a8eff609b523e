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
  // Whether the bytes pass through the runner, which then reports them; otherwise the two
  // programs are connected to each other directly.
  bool relay = false;
};

struct Event {
  enum Kind {
    // Bytes passed between the programs (only when relaying).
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
};

// One run's two processes, in one process group of their own that holds everything they start.
class ProcessPair {
 public:
  ProcessPair();
  ~ProcessPair();
  ProcessPair(const ProcessPair&) = delete;
  ProcessPair& operator=(const ProcessPair&) = delete;

  // Starts the interactor, then the solution, each program's input the other's output. Returns
  // why a program could not be started (nothing is left running then), or an empty text.
  std::string Start(const Programs& programs);
  // Waits for the next event, until the clock says `until` at most (NowMilliseconds' clock);
  // a negative `until` waits as long as it takes.
  Event Wait(long long until);
  // Ends one program at once; its end still comes as an event.
  void Kill(Side side);
  // Ends every process of the run that is left, the programs' own children included, and
  // waits for all of them.
  void EndAll();

 private:
  struct State;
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
