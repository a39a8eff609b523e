// The input-validator protocol: PROGRAM [flags...] < input, as the problem package tools start
// an input validator. Portable C++ over the platform layer.
#include "checklib/protocol_validation.h"

namespace checklib {
namespace {

bool AnyArguments(int) { return true; }

void InputTakeArguments() { TakeValidationArguments(1); }

TestFile InputOnStandardInput(FileRole role) {
  if (role == RoleInput) return {FileSource::StandardInput, 0};
  return {};
}

bool JudgesTheInput(FileRole role) { return role == RoleInput; }

bool NothingLeftInTheInput() { return NothingLeftIn(InputScanner); }

}  // namespace

constinit const ProtocolOps InputValidatorProtocol = {
    /*usageParameters=*/" [<flags>...] < <input file>",
    /*directorySeparators=*/"/\\",
    /*argumentsFit=*/AnyArguments,
    /*takeArguments=*/InputTakeArguments,
    /*testFile=*/InputOnStandardInput,
    /*measuresWithWriteAccess=*/false,
    /*readsFirstByteAtOpen=*/false,
    /*filesMayBeMissing=*/false,
    // Bytes are bytes: the validator judges exactly what a solution will read.
    /*endsAtByte26=*/false,
    /*judges=*/JudgesTheInput,
    // Nothing but the fault, on standard error.
    /*acceptanceStands=*/NothingLeftInTheInput,
    /*terminalAllowed=*/false,
    /*deliver=*/DeliverValidation,
    /*exitStatus=*/ValidationExitStatus,
};

}  // namespace checklib
