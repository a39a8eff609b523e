// The input-validator protocol: PROGRAM [flags...] < input, as the problem package tools start
// an input validator. Portable C++ over the platform layer.
#include "checklib/protocol_validation.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE bool AnyArguments(int) { return true; }

CHECKLIB_INLINE void InputTakeArguments() { TakeValidationArguments(1); }

CHECKLIB_INLINE TestFile InputOnStandardInput(FileRole role) {
  if (role == RoleInput) return {FileSource::StandardInput, 0};
  return {};
}

CHECKLIB_INLINE bool JudgesTheInput(FileRole role) { return role == RoleInput; }

CHECKLIB_INLINE bool NothingLeftInTheInput() { return NothingLeftIn(InputScanner); }

}  // namespace detail

CHECKLIB_INLINE CHECKLIB_CONSTINIT const ProtocolOps InputValidatorProtocol = {
    /*usageParameters=*/" [<flags>...] < <input file>",
    /*directorySeparators=*/"/\\",
    /*argumentsFit=*/detail::AnyArguments,
    /*takeArguments=*/detail::InputTakeArguments,
    /*testFile=*/detail::InputOnStandardInput,
    /*measuresWithWriteAccess=*/false,
    /*readsFirstByteAtOpen=*/false,
    /*filesMayBeMissing=*/false,
    // Bytes are bytes: the validator judges exactly what a solution will read.
    /*endsAtByte26=*/false,
    /*judges=*/detail::JudgesTheInput,
    /*acceptanceStands=*/detail::NothingLeftInTheInput,
    // Nothing but the fault, on standard error.
    /*terminalAllowed=*/false,
    /*deliver=*/DeliverValidation,
    /*exitStatus=*/ValidationExitStatus,
    /*beforeReadingStandardInput=*/nullptr,
    /*firstFlagArgument=*/1,
    /*juryFilesRequired=*/true,
    // Strict reading puts the place before the message; the lenient operations after it.
    /*language=*/Language::English,
    /*namesPositions=*/true,
};

}  // namespace checklib
