// Portable C++ over the scanners.
#include "checklib/protocol.h"

#include "checklib/console.h"
#include "checklib/platform.h"
#include "checklib/scanner.h"

namespace checklib {
namespace detail {

// Indexed by the enumerators of Protocol, in their order.
CHECKLIB_INLINE constexpr const ProtocolOps* kProtocols[] = {
    &NativeProtocol, &OutputValidatorProtocol, &InteractorProtocol,
    &CmsProtocol,    &EjudgeProtocol,          &PolygonStyleProtocol,
    &Pc2Protocol,    &InputValidatorProtocol,  &AnswerValidatorProtocol,
};

}  // namespace detail

CHECKLIB_INLINE bool JudgesTheOutput(FileRole role) { return role == RoleOutput; }
CHECKLIB_INLINE bool OutputRestIsBlank() { return OutputScanner.AtEndAfterBlanks(); }

CHECKLIB_INLINE const ProtocolOps& ProtocolOf(Protocol protocol) {
  // The enumerator's value is the index: Protocol::Cms is 3 and picks the fourth entry, so both
  // lists must change together.
  return *detail::kProtocols[static_cast<int>(protocol)];
}

CHECKLIB_INLINE void detail::TakeNoArguments() {}

CHECKLIB_INLINE int detail::ZeroUnlessCheckFailed(ResultNumber resultNumber) {
  return resultNumber == ResultCheckFailure ? ResultCheckFailure : 0;
}

CHECKLIB_INLINE Delivery detail::DeliverOnStandardStreams(const ShortText& result,
                                                          std::string_view message) {
  Delivery delivery;
  // The message goes out below, so the default of true must not stand.
  delivery.onConsole = false;
  if (!result.empty()) {
    WriteStandardOutput(result.view());
    // Checked before the message is sent, because a failure here returns early and leaves standard
    // error unused.
    if (ReadIoStatus() != 0) {
      delivery.failedFile = kStandardOutputName;
      return delivery;
    }
  }
  SendToConsole(message.data(), message.size());
  // The status is dropped, so failedFile stays empty even if the message was lost.
  ReadIoStatus();
  return delivery;
}

CHECKLIB_INLINE int detail::CreditPercent(ResultNumber resultNumber) {
  if (resultNumber == ResultOk) return 100;
  if (!IsPartialCredit(resultNumber)) return 0;
  // With ResultPartial at 6, result 56 earns 50, 130 gives 124 and is held to 100, and -3 gives -9
  // and earns 0.
  const int points = static_cast<int>(resultNumber) - ResultPartial;
  return points < 0 ? 0 : points > 100 ? 100 : points;
}

// The caller provides kMaxMessageLine bytes at out; no terminating zero is written, so only the
// returned size marks the end.
CHECKLIB_INLINE int detail::MessageLine(const ShortText& verdict, const ShortText& comment,
                                        char* out) {
  int size = RenderUtf8(verdict.view(), LineEnds::AsSpaces, out);
  if (!comment.empty()) {
    // An empty verdict must not leave a leading space.
    if (size > 0) out[size++] = ' ';
    size += RenderUtf8(comment.view(), LineEnds::AsSpaces, out + size);
  }
  // Added even when both texts are empty, which gives a size of 1.
  out[size++] = '\n';
  return size;
}

}  // namespace checklib
