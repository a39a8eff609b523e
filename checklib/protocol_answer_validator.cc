// The answer-validator protocol: PROGRAM input [flags...] < answer, as the problem package
// tools start an answer validator: the answer is judged against the test's input. Portable
// C++ over the platform layer.
#include "checklib/protocol_validation.h"

namespace checklib {
namespace {

bool InputNamed(int count) { return count >= 1; }

void AnswerTakeArguments() { TakeValidationArguments(2); }

TestFile InputNamedAnswerOnStandardInput(FileRole role) {
  if (role == RoleInput) return {FileSource::Named, 1};
  if (role == RoleAnswer) return {FileSource::StandardInput, 0};
  return {};
}

// The input is test data as much as the answer: a fault in either makes the test invalid.
bool JudgesInputAndAnswer(FileRole role) { return role != RoleOutput; }

bool NothingLeftInTheAnswer() { return NothingLeftIn(AnswerScanner); }

}  // namespace

constinit const ProtocolOps AnswerValidatorProtocol = {
    /*usageParameters=*/" <input file> [<flags>...] < <answer file>",
    /*directorySeparators=*/"/\\",
    /*argumentsFit=*/InputNamed,
    /*takeArguments=*/AnswerTakeArguments,
    /*testFile=*/InputNamedAnswerOnStandardInput,
    /*measuresWithWriteAccess=*/false,
    /*readsFirstByteAtOpen=*/false,
    /*filesMayBeMissing=*/false,
    /*endsAtByte26=*/false,
    /*judges=*/JudgesInputAndAnswer,
    /*acceptanceStands=*/NothingLeftInTheAnswer,
    /*terminalAllowed=*/false,
    /*deliver=*/DeliverValidation,
    /*exitStatus=*/ValidationExitStatus,
};

}  // namespace checklib
