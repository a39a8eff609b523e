// The interactor protocol: PROGRAM input answer feedback_dir [flags...] < solution_output >
// solution_input, the interactive form of the output-validator protocol. The verdict, the
// files and the exit statuses are the output validator's; standard output is the solution's
// input (Solution in solution.h). Portable C++ over the platform layer.
#include "checklib/messages.h"
#include "checklib/protocol.h"
#include "checklib/protocol_output_validator.h"
#include "checklib/scanner.h"
#include "checklib/solution.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE bool InteractorArgumentsFit(int count) { return count >= 3; }

CHECKLIB_INLINE void InteractorTakeArguments() { SetFeedbackFolder(ArgumentPath(3)); }

CHECKLIB_INLINE TestFile InputAnswerAndSolution(FileRole role) {
  if (role == RoleOutput) return {FileSource::StandardInput, 0};
  return {FileSource::Named, role == RoleInput ? 1 : 2};
}

// A rejection because the solution's output ended where more was needed says at which
// exchange: what was expected the reading operation said already.
CHECKLIB_INLINE ShortText JudgeComment(const Verdict& verdict) {
  const bool rejected =
      verdict.resultNumber == ResultWrongAnswer || verdict.resultNumber == ResultPresentationError;
  if (!rejected || !OutputScanner.EndFound()) return verdict.checkComments;
  return verdict.checkComments + kAtExchange + DecimalText(Solution.Exchange());
}

CHECKLIB_INLINE Delivery InteractorDeliver(const Verdict& verdict) {
  // The last reply first: the solution may be waiting for it to end as it should.
  Solution.Flush();
  Delivery delivery;
  // The judge message comes last, so that it never says more than what was written.
  delivery.failedFile = FinishSolutionFiles();
  if (delivery.failedFile.empty() &&
      !WriteJudgeMessage(verdict.resultDescription, JudgeComment(verdict))) {
    delivery.failedFile = JudgeMessageName();
  }
  return delivery;
}

CHECKLIB_INLINE void BeforeReadingSolution() { Solution.BeforeReading(); }

}  // namespace detail

CHECKLIB_INLINE CHECKLIB_CONSTINIT const ProtocolOps InteractorProtocol = {
    /*usageParameters=*/
    " <input file> <answer file> <feedback folder> [<flags>...]"
    " < <solution output> > <solution input>",
    /*directorySeparators=*/"/\\",
    /*argumentsFit=*/detail::InteractorArgumentsFit,
    /*takeArguments=*/detail::InteractorTakeArguments,
    /*testFile=*/detail::InputAnswerAndSolution,
    /*measuresWithWriteAccess=*/false,
    /*readsFirstByteAtOpen=*/false,
    /*filesMayBeMissing=*/false,
    // The solution's bytes are bytes: a byte 26 it writes is no end of its output.
    /*endsAtByte26=*/false,
    /*judges=*/JudgesTheOutput,
    // Accepting waits for the solution's output to end: more after the last answer is no
    // acceptance by accident.
    /*acceptanceStands=*/OutputRestIsBlank,
    /*terminalAllowed=*/false,
    /*deliver=*/detail::InteractorDeliver,
    /*exitStatus=*/detail::ValidatorExitStatus,
    /*beforeReadingStandardInput=*/detail::BeforeReadingSolution,
    // Its flags follow the feedback folder, as an output validator's do.
    /*firstFlagArgument=*/4,
    /*juryFilesRequired=*/true,
    /*language=*/Language::English,
    /*namesPositions=*/true,
};

}  // namespace checklib
