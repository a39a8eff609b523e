// The answer-validator protocol: PROGRAM input [flags...] < answer, as the problem package
// tools start an answer validator: the answer is judged against the test's input. Portable
// C++ over the platform layer.
#include "checklib/protocol_validation.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE bool InputNamed(int count) { return count >= 1; }

CHECKLIB_INLINE void AnswerTakeArguments() { TakeValidationArguments(2); }

CHECKLIB_INLINE TestFile InputNamedAnswerOnStandardInput(FileRole role) {
  if (role == RoleInput) return {FileSource::Named, 1};
  if (role == RoleAnswer) return {FileSource::StandardInput, 0};
  return {};
}

// The input is test data as much as the answer: a fault in either makes the test invalid.
CHECKLIB_INLINE bool JudgesInputAndAnswer(FileRole role) { return role != RoleOutput; }

CHECKLIB_INLINE bool NothingLeftInTheAnswer() { return NothingLeftIn(AnswerScanner); }

}  // namespace detail

CHECKLIB_INLINE CHECKLIB_CONSTINIT const ProtocolOps AnswerValidatorProtocol = {
    /*usageParameters=*/" <input file> [<flags>...] < <answer file>",
    /*directorySeparators=*/"/\\",
    /*argumentsFit=*/detail::InputNamed,
    /*takeArguments=*/detail::AnswerTakeArguments,
    /*testFile=*/detail::InputNamedAnswerOnStandardInput,
    /*measuresWithWriteAccess=*/false,
    /*readsFirstByteAtOpen=*/false,
    /*filesMayBeMissing=*/false,
    /*endsAtByte26=*/false,
    /*judges=*/detail::JudgesInputAndAnswer,
    /*acceptanceStands=*/detail::NothingLeftInTheAnswer,
    /*terminalAllowed=*/false,
    /*deliver=*/DeliverValidation,
    /*exitStatus=*/ValidationExitStatus,
    /*beforeReadingStandardInput=*/nullptr,
    /*firstFlagArgument=*/2,
    /*juryFilesRequired=*/true,
    // Strict reading puts the place before the message; the lenient operations after it.
    /*language=*/Language::English,
    /*namesPositions=*/true,
};

}  // namespace checklib
