// What strict reading says when the data breaks its format: the position, what was expected
// and what was found, and the line around the position with a caret under it. Portable C++: no
// system calls.
#ifndef CHECKLIB_STRICT_MESSAGE_H_
#define CHECKLIB_STRICT_MESSAGE_H_

#include <cstdint>
#include <string_view>

#include "checklib/line_count.h"
#include "checklib/text.h"

namespace checklib {

// How much of a line an excerpt keeps on each side of the position, and of a found token.
inline constexpr int kExcerptBefore = 32;
inline constexpr int kExcerptAfter = 32;
inline constexpr int kFoundBytes = 32;

// The bytes of one line around a position, without its line end.
struct LineExcerpt {
  char bytes[kExcerptBefore + kExcerptAfter] = {};
  int size = 0;
  // Where the position is among the bytes; `size` when it is at the line's end.
  int caret = 0;
  // Whether the line goes on before the first byte kept and after the last.
  bool cutBefore = false;
  bool cutAfter = false;
};

// The excerpt of the last strict fault, for a protocol that shows it beside the message.
inline CHECKLIB_CONSTINIT LineExcerpt FaultExcerpt;
inline CHECKLIB_CONSTINIT bool FaultExcerptSet = false;

// What the data held where a value was expected, for "found ...": the end of the data, or the
// bytes quoted (cut with "...") with the code of a first byte that is a control character.
ShortText FoundText(std::string_view bytes, bool cut, bool atEnd);

// "LINE:COLUMN: " and the text.
ShortText PositionedText(TextPosition position, const ShortText& text);

// The UTF-8 form of a fault for a stream: the positioned text, then the excerpt and a line
// with a caret under the position. Every byte of the data is shown as its glyph, one column
// each, so nothing from it can move the cursor and the caret stands under its byte. Returns the
// size written; `out` needs kMaxFaultSize bytes.
inline constexpr int kMaxFaultSize =
    3 * (ShortText::kCapacity + kExcerptBefore + kExcerptAfter + 6) + kExcerptBefore +
    kExcerptAfter + 16;
int RenderFault(const ShortText& positionedText, const LineExcerpt& excerpt, char* out);

}  // namespace checklib

#endif  // CHECKLIB_STRICT_MESSAGE_H_
