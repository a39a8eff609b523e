// Portable C++: no system calls.
#include "checklib/comments.h"

#include "checklib/messages.h"

namespace checklib {
namespace {

constexpr char kEllipsis[] = "...";
constexpr int kEllipsisSize = sizeof kEllipsis - 1;

// The room a value takes when nothing cuts it further.
int ShownSize(const ShownValue& value) {
  return value.text.size() + (value.cut ? kEllipsisSize : 0);
}

}  // namespace

ShortText ShownText(const ShownValue& value, int room) {
  if (room < kEllipsisSize) room = kEllipsisSize;
  if (!value.cut && value.text.size() <= room) return value.text;
  return ShortText(value.text.view().substr(0, static_cast<std::size_t>(room - kEllipsisSize))) +
         kEllipsis;
}

ShortText ShownText(const ShortText& value, int room) {
  ShownValue shown;
  shown.text = value;
  return ShownText(shown, room);
}

ShortText MismatchComment(const ShortText& lead, const ShownValue& received,
                          const ShownValue& expected, const ShortText& tail) {
  const int room = ShortText::kCapacity - lead.size() - ShortText(kInsteadOf).size() - tail.size();
  // Half each, and what one value leaves to the other.
  int receivedRoom = room / 2;
  int expectedRoom = room - receivedRoom;
  if (ShownSize(received) < receivedRoom) expectedRoom = room - ShownSize(received);
  if (ShownSize(expected) < expectedRoom) receivedRoom = room - ShownSize(expected);
  return lead + ShownText(received, receivedRoom) + kInsteadOf + ShownText(expected, expectedRoom) +
         tail;
}

}  // namespace checklib
