// Portable C++ over the scanners.
#include "checklib/protocol.h"

#include "checklib/scanner.h"

namespace checklib {
namespace {

// Indexed by the enumerators of Protocol, in their order.
constexpr const ProtocolOps* kProtocols[] = {
    &NativeProtocol,
    &OutputValidatorProtocol,
    &InteractorProtocol,
};

}  // namespace

bool OutputRestIsBlank() { return OutputScanner.AtEndAfterBlanks(); }

const ProtocolOps& ProtocolOf(Protocol protocol) { return *kProtocols[static_cast<int>(protocol)]; }

}  // namespace checklib
