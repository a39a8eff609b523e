// Portable C++: no system calls.
#include "checklib/protocol.h"

namespace checklib {
namespace detail {

// Indexed by the enumerators of Protocol, in their order.
CHECKLIB_INLINE constexpr const ProtocolOps* kProtocols[] = {
    &NativeProtocol,
    &OutputValidatorProtocol,
};

}  // namespace detail

CHECKLIB_INLINE const ProtocolOps& ProtocolOf(Protocol protocol) {
  return *detail::kProtocols[static_cast<int>(protocol)];
}

}  // namespace checklib
