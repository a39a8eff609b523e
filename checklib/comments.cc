// Portable C++: no system calls.
#include "checklib/comments.h"

#include "checklib/messages.h"

namespace checklib {
namespace detail {

// Fits values into a comment of limited length. ShownText shortens one value and marks the loss
// with an ellipsis; MismatchComment shares out the room its fixed parts leave, then calls it for
// each value.
CHECKLIB_INLINE constexpr char kEllipsis[] = "...";
CHECKLIB_INLINE constexpr int kEllipsisSize = sizeof kEllipsis - 1;

// The room a value takes when nothing cuts it further.
CHECKLIB_INLINE int ShownSize(const ShownValue& value) {
  return value.text.size() + (value.cut ? kEllipsisSize : 0);
}

}  // namespace detail

CHECKLIB_INLINE ShortText ShownText(const ShownValue& value, int room) {
  // Keeps the length passed to substr from going negative; the result may then exceed the room
  // asked for.
  if (room < detail::kEllipsisSize) room = detail::kEllipsisSize;
  if (!value.cut && value.text.size() <= room) return value.text;
  return ShortText(
             value.text.view().substr(0, static_cast<std::size_t>(room - detail::kEllipsisSize))) +
         detail::kEllipsis;
}

CHECKLIB_INLINE ShortText ShownText(const ShortText& value, int room) {
  ShownValue shown;
  shown.text = value;
  return ShownText(shown, room);
}

CHECKLIB_INLINE ShortText MismatchComment(const ShortText& lead, const ShownValue& received,
                                          const ShownValue& expected, const ShortText& tail) {
  const int room =
      ShortText::kCapacity - lead.size() - static_cast<int>(kInsteadOf.size) - tail.size();
  // Half each, and what one value leaves to the other.
  int receivedRoom = room / 2;
  int expectedRoom = room - receivedRoom;
  // With room 100, a received value of 10 and an expected one of 200, the halves of 50 become 90
  // for the expected value, and nothing is lost from the received one.
  if (detail::ShownSize(received) < receivedRoom) expectedRoom = room - detail::ShownSize(received);
  if (detail::ShownSize(expected) < expectedRoom) receivedRoom = room - detail::ShownSize(expected);
  return lead + ShownText(received, receivedRoom) + kInsteadOf + ShownText(expected, expectedRoom) +
         tail;
}

}  // namespace checklib
