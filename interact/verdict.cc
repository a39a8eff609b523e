// Portable C++: no system calls.
#include "interact/verdict.h"

namespace interact {
namespace {

std::string Seconds(long long milliseconds) {
  std::string text = std::to_string(milliseconds / 1000);
  if (milliseconds % 1000 != 0) {
    std::string fraction = std::to_string(1000 + milliseconds % 1000).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  return text + " s";
}

// How a program ended by itself, as a reason: "exited with status 3".
std::string EndText(const ProgramEnd& end, std::string (*signalName)(int)) {
  if (end.kind == ProgramEnd::Exited) return "exited with status " + std::to_string(end.code);
  return "was killed by signal " + std::to_string(end.code) + " (" + signalName(end.code) + ")";
}

bool InteractorFailed(const ProgramEnd& end) {
  if (end.kind == ProgramEnd::Signaled || end.kind == ProgramEnd::TimedOut) return true;
  return end.kind == ProgramEnd::Exited && end.code != kInteractorAccepted &&
         end.code != kInteractorRejected;
}

bool SolutionFailed(const ProgramEnd& end) {
  if (end.kind == ProgramEnd::Exited) return end.code != 0;
  return end.kind == ProgramEnd::Signaled && end.code != kBrokenPipeSignal;
}

}  // namespace

Verdict Decide(const RunEnds& ends, std::string (*signalName)(int)) {
  const ProgramEnd& interactor = ends.interactor;
  const ProgramEnd& solution = ends.solution;
  if (InteractorFailed(interactor)) {
    if (interactor.kind == ProgramEnd::TimedOut) {
      return {Outcome::JudgeError, "the interactor did not end although the solution had ended"};
    }
    return {Outcome::JudgeError, "the interactor " + EndText(interactor, signalName)};
  }
  // The interactor was stopped only because the solution ran out of time while it waited.
  const bool rejected =
      interactor.kind == ProgramEnd::Exited && interactor.code == kInteractorRejected;
  if (solution.kind == ProgramEnd::TimedOut && !rejected) {
    return {Outcome::TimeLimit,
            "the solution did not end within " + Seconds(ends.timeLimitMilliseconds)};
  }
  if (interactor.kind != ProgramEnd::Exited)
    return {Outcome::JudgeError, "the interactor did not decide"};
  // A crash that came before the rejection is what the rejection saw: the solution's output
  // ended because it crashed. One that came after is the solution failing on the end of its
  // input, which the rejection caused.
  if (SolutionFailed(solution) && (!rejected || ends.solutionEndedFirst)) {
    return {Outcome::RunTimeError, "the solution " + EndText(solution, signalName)};
  }
  if (rejected) return {Outcome::WrongAnswer, ""};
  return {Outcome::Accepted, ""};
}

const char* OutcomeText(Outcome outcome) {
  switch (outcome) {
    case Outcome::Accepted:
      return "AC accepted";
    case Outcome::WrongAnswer:
      return "WA wrong answer";
    case Outcome::RunTimeError:
      return "RTE run-time error";
    case Outcome::TimeLimit:
      return "TLE time limit exceeded";
    case Outcome::JudgeError:
      break;
  }
  return "JE judge error";
}

int OutcomeExitStatus(Outcome outcome) { return static_cast<int>(outcome); }

}  // namespace interact
