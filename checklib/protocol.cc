// Portable C++ over the scanners.
#include "checklib/protocol.h"

#include "checklib/scanner.h"

namespace checklib {
namespace detail {

// Indexed by the enumerators of Protocol, in their order.
CHECKLIB_INLINE constexpr const ProtocolOps* kProtocols[] = {
    &NativeProtocol,
    &OutputValidatorProtocol,
    &InteractorProtocol,
    &InputValidatorProtocol,
    &AnswerValidatorProtocol,
};

}  // namespace detail

CHECKLIB_INLINE bool JudgesTheOutput(FileRole role) { return role == RoleOutput; }
CHECKLIB_INLINE bool OutputRestIsBlank() { return OutputScanner.AtEndAfterBlanks(); }

CHECKLIB_INLINE const ProtocolOps& ProtocolOf(Protocol protocol) {
  return *detail::kProtocols[static_cast<int>(protocol)];
}

}  // namespace checklib
