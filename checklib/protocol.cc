// Portable C++ over the scanners.
#include "checklib/protocol.h"

#include "checklib/scanner.h"

namespace checklib {
namespace {

// Indexed by the enumerators of Protocol, in their order.
constexpr const ProtocolOps* kProtocols[] = {
    &NativeProtocol,
    &OutputValidatorProtocol,
    &InputValidatorProtocol,
    &AnswerValidatorProtocol,
};

}  // namespace

bool JudgesTheOutput(FileRole role) { return role == RoleOutput; }
bool OutputRestIsBlank() { return OutputScanner.AtEndAfterBlanks(); }

const ProtocolOps& ProtocolOf(Protocol protocol) { return *kProtocols[static_cast<int>(protocol)]; }

}  // namespace checklib
