// Portable C++ over the scanners.
#include "checklib/protocol.h"

#include "checklib/console.h"
#include "checklib/scanner.h"

namespace checklib {
namespace {

// Indexed by the enumerators of Protocol, in their order.
constexpr const ProtocolOps* kProtocols[] = {
    &NativeProtocol, &OutputValidatorProtocol, &CmsProtocol,
    &EjudgeProtocol, &PolygonStyleProtocol,    &Pc2Protocol,
};

}  // namespace

bool OutputRestIsBlank() { return OutputScanner.AtEndAfterBlanks(); }

const ProtocolOps& ProtocolOf(Protocol protocol) { return *kProtocols[static_cast<int>(protocol)]; }

void TakeNoArguments() {}

int ZeroUnlessCheckFailed(ResultNumber resultNumber) {
  return resultNumber == ResultCheckFailure ? ResultCheckFailure : 0;
}

int CreditPercent(ResultNumber resultNumber) {
  if (resultNumber == ResultOk) return 100;
  if (!IsPartialCredit(resultNumber)) return 0;
  const int points = static_cast<int>(resultNumber) - ResultPartial;
  return points < 0 ? 0 : points > 100 ? 100 : points;
}

int MessageLine(const ShortText& verdict, const ShortText& comment, char* out) {
  int size = RenderUtf8(verdict.view(), LineEnds::AsSpaces, out);
  if (!comment.empty()) {
    out[size++] = ' ';
    size += RenderUtf8(comment.view(), LineEnds::AsSpaces, out + size);
  }
  out[size++] = '\n';
  return size;
}

}  // namespace checklib
