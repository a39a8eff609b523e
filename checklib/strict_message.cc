// Portable C++: no system calls.
#include "checklib/strict_message.h"

#include "checklib/comments.h"
#include "checklib/console.h"
#include "checklib/messages.h"

namespace checklib {
namespace detail {

// What stands for the bytes of a line an excerpt leaves out.
CHECKLIB_INLINE constexpr char kLeftOut[] = "...";

// Writes no terminating NUL and checks no room; callers advance by the returned size.
CHECKLIB_INLINE int AppendText(std::string_view text, char* out) {
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = text[i];
  return static_cast<int>(text.size());
}

}  // namespace detail

// Unless atEnd is set, `bytes` must hold at least one byte, because the first one is examined for
// a control code.
CHECKLIB_INLINE ShortText FoundText(std::string_view bytes, bool cut, bool atEnd) {
  if (atEnd && bytes.empty()) return kStrictEndOfInput;
  ShownValue shown;
  for (const char c : bytes) shown.Append(static_cast<unsigned char>(c));
  shown.cut = cut;
  ShortText text = ShortText("\"") + ShownText(shown, kFoundBytes + 3) + "\"";
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first < 32 || first == 127) text = text + kStrictByteCode + DecimalText(first) + ")";
  return text;
}

// The position goes first, so a text too long for a ShortText loses its tail and not the position.
CHECKLIB_INLINE ShortText PositionedText(TextPosition position, const ShortText& text) {
  return DecimalText(static_cast<long long>(position.line)) + ":" +
         DecimalText(static_cast<long long>(position.column)) + ": " + text;
}

CHECKLIB_INLINE int RenderFault(const ShortText& positionedText, const LineExcerpt& excerpt,
                                char* out) {
  // Line ends inside the text become glyphs, so the output's only line breaks are the three added
  // here.
  int size = detail::RenderUtf8(positionedText.view(), detail::LineEnds::AsGlyphs, out);
  out[size++] = '\n';
  // Counted in columns, not in bytes of `out`, since one glyph may take several bytes of UTF-8. A
  // caret of 32 after a cut start moves to 35, past the three dots.
  int caretColumn = excerpt.caret;
  if (excerpt.cutBefore) {
    size += detail::AppendText(detail::kLeftOut, out + size);
    caretColumn += 3;
  }
  size +=
      detail::RenderUtf8(std::string_view(excerpt.bytes, static_cast<std::size_t>(excerpt.size)),
                         detail::LineEnds::AsGlyphs, out + size);
  if (excerpt.cutAfter) size += detail::AppendText(detail::kLeftOut, out + size);
  out[size++] = '\n';
  for (int i = 0; i < caretColumn; ++i) out[size++] = ' ';
  out[size++] = '^';
  out[size++] = '\n';
  return size;
}

}  // namespace checklib
