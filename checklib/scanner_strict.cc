// Strict reading: the validators' operations of the scanner. The fast paths work on the bytes in
// memory and fall back to reading a token in pieces only where it reaches the end of them.
// Portable C++ over the platform layer.
#include <cmath>
#include <cstring>

#include "checklib/comments.h"
#include "checklib/constraints.h"
#include "checklib/finish.h"
#include "checklib/messages.h"
#include "checklib/protocol.h"
#include "checklib/scanner.h"
#include "checklib/strict_message.h"

// Faults and the general ways of reading stay out of the fast paths, which then need neither
// their stack nor their registers.
#if defined(__GNUC__)
#define CHECKLIB_STRICT_COLD [[gnu::noinline, gnu::cold]]
#define CHECKLIB_STRICT_HOT [[gnu::always_inline]] inline
#else
#define CHECKLIB_STRICT_COLD
#define CHECKLIB_STRICT_HOT inline
#endif

namespace checklib {
namespace detail {

CHECKLIB_INLINE constexpr bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Powers of ten that a double holds exactly.
CHECKLIB_INLINE constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10 to the power of a count of digits, up to 8.
CHECKLIB_INLINE constexpr unsigned long long kDecimalUnits[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// A number of decimal digits, normalised: value = 0.digits * 10^exponent, digits without
// leading zeros (empty for zero) and without trailing zeros.
struct Decimal {
  bool negative = false;
  char digits[400] = {};
  int size = 0;
  long long exponent = 0;
  // Digits beyond those kept that are not all zero (only a token can have them).
  bool more = false;
};

CHECKLIB_INLINE int CompareMagnitude(const Decimal& a, const Decimal& b) {
  if (a.size == 0 || b.size == 0) return (a.size != 0) - (b.size != 0);
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  for (int i = 0; i < a.size || i < b.size; ++i) {
    const char x = i < a.size ? a.digits[i] : '0';
    const char y = i < b.size ? b.digits[i] : '0';
    if (x != y) return x < y ? -1 : 1;
  }
  return a.more - b.more;
}

CHECKLIB_INLINE int Compare(const Decimal& a, const Decimal& b) {
  const bool aNegative = a.negative && a.size != 0;
  const bool bNegative = b.negative && b.size != 0;
  if (aNegative != bNegative) return aNegative ? -1 : 1;
  const int magnitude = CompareMagnitude(a, b);
  return aNegative ? -magnitude : magnitude;
}

// Collects the digits of a decimal given a byte at a time: sign, digits, a point, an exponent.
class DecimalBuilder {
 public:
  static constexpr long long kExponentLimit = 100000;

  void Add(unsigned char c) {
    if (inExponent_) {
      // Only a bound's own exponent is read here, which is small; a token's is a fault already.
      if (c == '-') exponentNegative_ = true;
      if (IsAsciiDigit(c) && explicitExponent_ < kExponentLimit) {
        explicitExponent_ = explicitExponent_ * 10 + (c - '0');
      }
    } else if (c == '-') {
      value_.negative = true;
    } else if (c == '.') {
      point_ = true;
    } else if (c == 'e' || c == 'E') {
      inExponent_ = true;
    } else {
      AddDigit(c);
    }
  }
  Decimal Finish() {
    Decimal result = value_;
    result.exponent = wholeDigits_ + (exponentNegative_ ? -explicitExponent_ : explicitExponent_);
    if (result.size == 0) result.exponent = 0;
    return result;
  }

 private:
  void AddDigit(unsigned char c) {
    if (!point_) ++wholeDigits_;
    if (value_.size == 0 && c == '0') {
      // A leading zero takes no place before the point, and moves the value down after it.
      --wholeDigits_;
      return;
    }
    if (c == '0') {
      ++zeros_;
      return;
    }
    // Zeros between kept digits are kept too; trailing ones never are.
    for (; zeros_ > 0; --zeros_) Keep('0');
    Keep(static_cast<char>(c));
  }
  void Keep(char c) {
    if (value_.size < static_cast<int>(sizeof value_.digits)) {
      value_.digits[value_.size++] = c;
    } else if (c != '0') {
      value_.more = true;
    }
  }

  Decimal value_;
  bool point_ = false;
  bool inExponent_ = false;
  bool exponentNegative_ = false;
  long long explicitExponent_ = 0;
  long long wholeDigits_ = 0;
  long long zeros_ = 0;
};

CHECKLIB_INLINE Decimal DecimalOf(std::string_view text) {
  DecimalBuilder builder;
  for (const char c : text) builder.Add(static_cast<unsigned char>(c));
  return builder.Finish();
}

// The bound as the jury wrote it: the shortest decimal that reads back as the same double.
CHECKLIB_INLINE Decimal DecimalOf(double bound) { return DecimalOf(RealText(bound).view()); }

CHECKLIB_INLINE ShortText NameText(std::string_view name) { return ShortText(name); }

// The strict real grammar fed a byte at a time.
class RealToken {
 public:
  void Add(std::string_view piece) {
    for (const char c : piece) Add(static_cast<unsigned char>(c));
  }
  void Add(unsigned char c) {
    shown.Append(c);
    parser.Add(c);
    decimal.Add(c);
    switch (part_) {
      case Part::Start:
        part_ = c == '-'          ? Part::Sign
                : c == '0'        ? Part::Zero
                : IsAsciiDigit(c) ? Part::Whole
                                  : Part::Bad;
        break;
      case Part::Sign:
        part_ = c == '0' ? Part::Zero : IsAsciiDigit(c) ? Part::Whole : Part::Bad;
        break;
      case Part::Zero:
        part_ = c == '.' ? Part::Point : Part::Bad;
        break;
      case Part::Whole:
        part_ = c == '.' ? Part::Point : IsAsciiDigit(c) ? Part::Whole : Part::Bad;
        break;
      case Part::Point:
      case Part::Fraction:
        part_ = IsAsciiDigit(c) ? Part::Fraction : Part::Bad;
        if (part_ == Part::Fraction) ++decimals;
        break;
      case Part::Bad:
        break;
    }
  }
  bool Valid() const {
    return part_ == Part::Zero || part_ == Part::Whole || part_ == Part::Fraction;
  }

  ShownValue shown;
  RealParser parser;
  DecimalBuilder decimal;
  std::uint64_t decimals = 0;

 private:
  enum class Part : std::uint8_t { Start, Sign, Zero, Whole, Point, Fraction, Bad };
  Part part_ = Part::Start;
};

// The scanner's side of strict reading: its bytes in memory, the fault path, and reading a
// token in pieces.
struct StrictReading {
  // Up to `limit` (at most 19) digits from window[*at] on, added to *value; moves *at past them and
  // returns how many there were. Eight bytes at a time where eight are in memory: the fast paths
  // read values of up to 19 digits without a loop per byte.
  CHECKLIB_STRICT_HOT static std::size_t TakeDigits(std::string_view window, std::size_t* at,
                                                    std::size_t limit, unsigned long long* value) {
    std::size_t count = 0;
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    while (limit - count >= 8 && window.size() - *at >= 8) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, window.data() + *at, 8);
      const std::uint64_t digits = bytes - 0x3030303030303030ULL;
      // A byte below '0' or above '9' has a high nibble in `digits` or in `digits` plus 6; the
      // borrows and carries of such a byte move only to the bytes after it.
      const std::uint64_t others =
          (digits | (digits + 0x0606060606060606ULL)) & 0xF0F0F0F0F0F0F0F0ULL;
      const int leading = others == 0 ? 8 : __builtin_ctzll(others) / 8;
      if (leading == 0) return count;
      // The leading digits to the top, zeros below them, then combined in pairs, fours, eights.
      std::uint64_t v = digits << (8 * (8 - leading));
      v = v * 10 + (v >> 8);
      v = ((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)) +
           ((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))) >>
          32;
      *value = *value * kDecimalUnits[leading] + v;
      *at += static_cast<std::size_t>(leading);
      count += static_cast<std::size_t>(leading);
      if (leading < 8) return count;
    }
#endif
    while (count < limit && *at < window.size() &&
           IsAsciiDigit(static_cast<unsigned char>(window[*at]))) {
      *value = *value * 10 + static_cast<unsigned char>(window[*at] - '0');
      ++*at;
      ++count;
    }
    return count;
  }

  // Whether byte 26 ends the data, as under the native protocol.
  static bool EndMarkerEnds() { return ActiveProtocol->endsAtByte26; }

  // The bytes from the next one on that are in memory and are data.
  static std::string_view Window(FileScanner& s) {
    // The current character is the reader's last byte delivered; without one, the scanner
    // fetches it, or finds the end.
    std::string_view window = s.held_ ? s.reader_.Pending(true) : s.Window();
    if (window.empty() || !EndMarkerEnds()) return window;
    // Where byte 26 ends the data is found once for the bytes in memory.
    const char* end = window.data() + window.size();
    StrictTrack& track = s.strict_;
    if (track.clipFor != end || track.clipAt < window.data()) {
      const void* marker = std::memchr(window.data(), EndMarker, window.size());
      track.clipFor = end;
      track.clipAt = marker != nullptr ? static_cast<const char*>(marker) : end;
    }
    return window.substr(0, static_cast<std::size_t>(track.clipAt - window.data()));
  }

  // All the data in memory, and the offset of its first byte.
  static std::string_view Fill(FileScanner& s, std::uint64_t* start) {
    // Nothing is fetched here: a fault shows what is in memory and fetches only the bytes it
    // must show that have not arrived, so it never waits on a pipe for more than that.
    const std::string_view delivered =
        s.isOpen_ ? s.reader_.DeliveredOfFetch() : std::string_view();
    if (!s.held_) {
      *start = s.strict_.next.offset - delivered.size();
      return delivered;
    }
    // The current character is the last byte delivered.
    *start = s.strict_.next.offset - (delivered.size() - 1);
    const std::string_view window = Window(s);
    return std::string_view(delivered.data(), delivered.size() - 1 + window.size());
  }

  // Moves past `count` bytes of a window of `size`.
  static void Take(FileScanner& s, std::size_t count, std::size_t size) {
    if (count < size && !s.lfAfterCr_) {
      // The next byte is in memory already: it becomes current without a fetch.
      s.strict_.next.offset += count;
      s.reader_.Consume(count - 1);
      s.current_ = s.reader_.ReadByte();
      return;
    }
    TakeLast(s, count);
  }

  // Takes the rest of the bytes in memory: they may be replaced at the next fetch, so what a
  // fault may show of them is kept first.
  CHECKLIB_STRICT_COLD static void TakeLast(FileScanner& s, std::size_t count) {
    std::uint64_t start = 0;
    const std::string_view fill = Fill(s, &start);
    s.strict_.Keep(fill, start);
    s.strict_.next.offset += count;
    s.Skip(count);
  }

  // The byte at `offset` (at or after the mark), reading on when it is not in memory yet; false
  // at the end of the data.
  static bool ByteAt(FileScanner& s, std::uint64_t offset, unsigned char* byte) {
    for (;;) {
      std::uint64_t start = 0;
      const std::string_view fill = Fill(s, &start);
      if (s.strict_.ByteAt(offset, fill, start, byte)) return true;
      const std::string_view window = Window(s);
      if (window.empty() || offset < s.strict_.next.offset) return false;
      Take(s, window.size(), window.size());
    }
  }

  // What is found at `offset`: a blank alone, or the token there.
  static ShortText FoundAt(FileScanner& s, std::uint64_t offset) {
    char bytes[kFoundBytes + 1];
    int size = 0;
    unsigned char byte = 0;
    while (size <= kFoundBytes && ByteAt(s, offset + static_cast<std::uint64_t>(size), &byte)) {
      if (BlankChars.Contains(byte) && size > 0) break;
      bytes[size++] = static_cast<char>(byte);
      if (BlankChars.Contains(byte)) break;
    }
    const bool cut = size > kFoundBytes;
    return FoundText(std::string_view(bytes, static_cast<std::size_t>(cut ? kFoundBytes : size)),
                     cut, size == 0);
  }

  static LineExcerpt ExcerptAt(FileScanner& s, const TrackedPlace& place) {
    LineExcerpt excerpt;
    const std::uint64_t lineBefore = place.offset - place.lineStart;
    const std::uint64_t before = lineBefore < kExcerptBefore ? lineBefore : kExcerptBefore;
    excerpt.cutBefore = lineBefore > before;
    unsigned char byte = 0;
    for (std::uint64_t offset = place.offset - before; offset < place.offset; ++offset) {
      if (!ByteAt(s, offset, &byte)) break;
      excerpt.bytes[excerpt.size++] = static_cast<char>(byte);
    }
    excerpt.caret = excerpt.size;
    for (std::uint64_t offset = place.offset; ByteAt(s, offset, &byte) && byte != '\n'; ++offset) {
      if (excerpt.size == excerpt.caret + kExcerptAfter) {
        excerpt.cutAfter = true;
        break;
      }
      excerpt.bytes[excerpt.size++] = static_cast<char>(byte);
    }
    return excerpt;
  }

  // Ends the check: the data is not of the format, at `place`.
  // The place is a copy: showing what follows it reads on.
  [[noreturn]] static void Fault(FileScanner& s, TrackedPlace place, const ShortText& text) {
    FaultExcerpt = ExcerptAt(s, place);
    FaultExcerptSet = true;
    // The place leads the message, as the package tools have it: no place after it too.
    s.Report(ResultPresentationError, PositionedText(place.Position(), text), false);
  }

  CHECKLIB_STRICT_COLD [[noreturn]] static void FaultAtNext(FileScanner& s,
                                                            const ShortText& expected) {
    const TrackedPlace place = s.strict_.next;
    Fault(s, place, ShortText(expected) + kStrictFound + FoundAt(s, place.offset));
  }

  [[noreturn]] static void FaultAtMark(FileScanner& s, const ShortText& expected) {
    const TrackedPlace place = s.strict_.mark;
    Fault(s, place, expected + kStrictFound + FoundAt(s, place.offset));
  }

  // Reads the run of bytes of `set` from the next one on, across the ends of what is in memory,
  // handing each piece to `piece`; returns the length.
  template <typename Piece>
  static std::uint64_t ReadRun(FileScanner& s, const CharSet& set, Piece&& piece) {
    std::uint64_t length = 0;
    for (;;) {
      const std::string_view window = Window(s);
      std::size_t run = 0;
      while (run < window.size() && set.Contains(static_cast<unsigned char>(window[run]))) ++run;
      if (run == 0) return length;
      piece(window.substr(0, run));
      length += run;
      Take(s, run, window.size());
      if (run < window.size()) return length;
    }
  }

  static void StartValue(FileScanner& s) { s.strict_.mark = s.strict_.next; }

  static void PassLineEnd(FileScanner& s) {
    ++s.strict_.next.line;
    s.strict_.next.lineStart = s.strict_.next.offset;
  }

  // "NAME = VALUE: above the maximum MAX" and the like, at the mark.
  [[noreturn]] static void OutOfRange(FileScanner& s, std::string_view name,
                                      const ShownValue& shown, bool above, const ShortText& bound) {
    Fault(s, s.strict_.mark,
          NameText(name) + " = " + ShownText(shown, 80) +
              (above ? ShortText(kStrictAbove) : ShortText(kStrictBelow)) + bound);
  }

  static ShownValue Shown(std::string_view bytes) {
    ShownValue shown;
    for (const char c : bytes) shown.Append(static_cast<unsigned char>(c));
    return shown;
  }

  static CharSet TokenBytes(const CharSet& allowed) {
    CharSet set = allowed;
    set.Remove('\n');
    if (EndMarkerEnds()) set.Remove(EndMarker);
    return set;
  }

  // A value that is the run of the bytes of `allowed` from here (never a line end): its
  // shown bytes and its length.
  static ShownValue ReadAllowed(FileScanner& s, const CharSet& allowed, std::uint64_t* length) {
    StartValue(s);
    const CharSet set = TokenBytes(allowed);
    ShownValue shown;
    *length = ReadRun(s, set, [&](std::string_view piece) {
      for (const char c : piece) shown.Append(static_cast<unsigned char>(c));
    });
    return shown;
  }

  static void CheckLength(FileScanner& s, std::string_view name, std::uint64_t length,
                          long long minLength, long long maxLength) {
    const auto signedLength = static_cast<long long>(length);
    if (signedLength >= minLength && signedLength <= maxLength) return;
    const bool above = signedLength > maxLength;
    Fault(s, s.strict_.mark,
          ShortText(kStrictLengthOf) + NameText(name) + " = " + DecimalText(signedLength) +
              (above ? ShortText(kStrictAbove) : ShortText(kStrictBelow)) +
              DecimalText(above ? maxLength : minLength));
  }

  // The value of a sign and a magnitude; false when 64 bits cannot hold it.
  static bool SignedValue(bool negative, unsigned long long magnitude, bool tooLong,
                          long long* value) {
    const unsigned long long limit = negative ? 1ULL << 63 : (1ULL << 63) - 1;
    if (tooLong || magnitude > limit) return false;
    *value =
        negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
    return true;
  }

  // The integer whose token the body has read: in range, or a fault at the mark.
  CHECKLIB_STRICT_COLD static long long CheckInteger(FileScanner& s, bool negative,
                                                     unsigned long long magnitude, bool tooLong,
                                                     long long min, long long max,
                                                     std::string_view name,
                                                     const ShownValue& shown) {
    long long value = 0;
    const bool held = SignedValue(negative, magnitude, tooLong, &value);
    if (held && value >= min && value <= max) return value;
    // Beyond 64 bits a token is as far out as it can be, on the side of its sign.
    const bool above = held ? value > max : !negative;
    OutOfRange(s, name, shown, above, DecimalText(above ? max : min));
  }

  // A real whose token was read: its decimals and its value as printed within the bounds, or a
  // fault at the mark.
  CHECKLIB_STRICT_COLD static void CheckReal(FileScanner& s, double value, std::uint64_t decimals,
                                             const ShownValue& shown, const Decimal& exact,
                                             double min, double max, std::string_view name,
                                             int minDecimals, int maxDecimals) {
    if (decimals < static_cast<std::uint64_t>(minDecimals) ||
        decimals > static_cast<std::uint64_t>(maxDecimals)) {
      const bool few = decimals < static_cast<std::uint64_t>(minDecimals);
      Fault(s, s.strict_.mark,
            NameText(name) + " = " + ShownText(shown, 80) + ": " +
                DecimalText(static_cast<long long>(decimals)) +
                (few ? ShortText(kStrictAtLeast) : ShortText(kStrictAtMost)) +
                DecimalText(few ? minDecimals : maxDecimals));
    }
    const bool above = value > max || (value == max && Compare(exact, DecimalOf(max)) > 0);
    const bool below = value < min || (value == min && Compare(exact, DecimalOf(min)) < 0);
    if (above || below) OutOfRange(s, name, shown, above, RealText(above ? max : min));
  }

  // A real read whole in pieces, of any length.
  CHECKLIB_STRICT_COLD static double ReadRealRun(FileScanner& s, double min, double max,
                                                 std::string_view name, int minDecimals,
                                                 int maxDecimals) {
    RealToken token;
    ReadRun(s, kTokenChars, [&](std::string_view piece) { token.Add(piece); });
    if (!token.Valid()) FaultAtMark(s, ShortText(kStrictExpectedReal) + NameText(name));
    const RealValue parsed = token.parser.Finish();
    double value = parsed.value;
    // Beyond a double is beyond every bound, on the side of its sign.
    if (parsed.kind == RealKind::OutOfRange) {
      value = token.shown.text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    CheckReal(s, value, token.decimals, token.shown, token.decimal.Finish(), min, max, name,
              minDecimals, maxDecimals);
    if (RecordingConstraints) RecordReal(name, value, min, max);
    return value;
  }

  // The strict integer grammar fed a byte at a time, with the value while it fits.
  struct IntegerToken {
    ShownValue shown;
    bool negative = false;
    bool digitsOnly = true;
    char firstDigit = 0;
    std::uint64_t digits = 0;
    unsigned long long magnitude = 0;
    bool tooLong = false;

    void Add(std::string_view piece) {
      for (const char c : piece) {
        const auto byte = static_cast<unsigned char>(c);
        const bool first = shown.text.empty() && !shown.cut;
        shown.Append(byte);
        if (first && byte == '-') {
          negative = true;
        } else if (!IsAsciiDigit(byte)) {
          digitsOnly = false;
        } else {
          if (digits++ == 0) firstDigit = c;
          if (magnitude > (~0ULL - 9) / 10) {
            tooLong = true;
          } else {
            magnitude = magnitude * 10 + (byte - '0');
          }
        }
      }
    }
    bool Valid() const {
      return digitsOnly && digits > 0 && (firstDigit != '0' || (digits == 1 && !negative));
    }
  };

  // Something else than an LF where one must be: a CR before one says so.
  CHECKLIB_STRICT_COLD [[noreturn]] static void LineEndFault(FileScanner& s,
                                                             std::string_view window) {
    const TrackedPlace place = s.strict_.next;
    unsigned char after = 0;
    if (!window.empty() && window[0] == '\r' && ByteAt(s, place.offset + 1, &after) &&
        after == '\n') {
      Fault(s, place, kStrictCrLf);
    }
    Fault(s, place, ShortText(kStrictExpectedLineEnd) + kStrictFound + FoundAt(s, place.offset));
  }

  // Reads a whole integer token in pieces; a fault at the mark unless it is of the grammar.
  // `also` sees the pieces too.
  template <typename Also>
  static IntegerToken ReadIntegerRun(FileScanner& s, std::string_view name, Also&& also) {
    IntegerToken token;
    ReadRun(s, kTokenChars, [&](std::string_view piece) {
      token.Add(piece);
      also(piece);
    });
    if (!token.Valid()) FaultAtMark(s, ShortText(kStrictExpectedInteger) + NameText(name));
    return token;
  }
  // An integer read whole in pieces, of any length.
  CHECKLIB_STRICT_COLD static long long ReadIntegerSlowly(FileScanner& s, long long min,
                                                          long long max, std::string_view name) {
    const IntegerToken token = ReadIntegerRun(s, name, [](std::string_view) {});
    const long long value = CheckInteger(s, token.negative, token.magnitude, token.tooLong, min,
                                         max, name, token.shown);
    if (RecordingConstraints) RecordInteger(name, value, min, max);
    return value;
  }
};

}  // namespace detail

CHECKLIB_INLINE void FileScanner::ReadSpace() {
  const std::string_view window = detail::StrictReading::Window(*this);
  if (window.empty() || window[0] != ' ')
    detail::StrictReading::FaultAtNext(*this, kStrictExpectedSpace);
  detail::StrictReading::Take(*this, 1, window.size());
}

CHECKLIB_INLINE void FileScanner::ReadLineEnd() {
  const std::string_view window = detail::StrictReading::Window(*this);
  if (window.empty() || window[0] != '\n') detail::StrictReading::LineEndFault(*this, window);
  detail::StrictReading::Take(*this, 1, window.size());
  detail::StrictReading::PassLineEnd(*this);
}

CHECKLIB_INLINE void FileScanner::ReadEnd() {
  if (!detail::StrictReading::Window(*this).empty()) {
    detail::StrictReading::FaultAtNext(*this, kStrictExpectedEnd);
  }
}

CHECKLIB_INLINE long long FileScanner::ReadInteger(long long min, long long max,
                                                   std::string_view name) {
  detail::StrictReading::StartValue(*this);
  const std::string_view window = detail::StrictReading::Window(*this);
  const std::size_t size = window.size();
  const bool negative = size > 0 && window[0] == '-';
  const std::size_t first = negative ? 1 : 0;
  std::size_t end = first;
  unsigned long long magnitude = 0;
  // 18 digits always fit; a longer token, or one that goes on past what is in memory or holds
  // other bytes, is read whole the general way.
  detail::StrictReading::TakeDigits(window, &end, 18, &magnitude);
  if (end == size || !BlankChars.Contains(static_cast<unsigned char>(window[end])) ||
      end == first || (window[first] == '0' && (end - first > 1 || negative))) {
    return detail::StrictReading::ReadIntegerSlowly(*this, min, max, name);
  }
  const long long value =
      negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  if (value < min || value > max) {
    detail::StrictReading::CheckInteger(*this, negative, magnitude, false, min, max, name,
                                        detail::StrictReading::Shown(window.substr(0, end)));
  }
  detail::StrictReading::Take(*this, end, size);
  if (RecordingConstraints) RecordInteger(name, value, min, max);
  return value;
}

CHECKLIB_INLINE ShownValue FileScanner::ReadIntegerToken(std::string_view name) {
  detail::StrictReading::StartValue(*this);
  return detail::StrictReading::ReadIntegerRun(*this, name, [](std::string_view) {}).shown;
}

CHECKLIB_INLINE ShownValue FileScanner::ReadIntegerToken(std::string_view min, std::string_view max,
                                                         std::string_view name) {
  // Bounds that are not integers are the validator's own fault.
  if (!IsIntegerToken(min) || !IsIntegerToken(max)) {
    FinishCheck(ResultCheckFailure, ShortText(kStrictBadBounds) + detail::NameText(name));
  }
  detail::StrictReading::StartValue(*this);
  detail::DecimalBuilder digits;
  const detail::StrictReading::IntegerToken token =
      detail::StrictReading::ReadIntegerRun(*this, name, [&](std::string_view piece) {
        for (const char c : piece) digits.Add(static_cast<unsigned char>(c));
      });
  const detail::Decimal whole = digits.Finish();
  if (detail::Compare(whole, detail::DecimalOf(max)) > 0) {
    detail::StrictReading::OutOfRange(*this, name, token.shown, true,
                                      ShownText(ShortText(max), 80));
  }
  if (detail::Compare(whole, detail::DecimalOf(min)) < 0) {
    detail::StrictReading::OutOfRange(*this, name, token.shown, false,
                                      ShownText(ShortText(min), 80));
  }
  return token.shown;
}

CHECKLIB_INLINE double FileScanner::ReadReal(double min, double max, std::string_view name,
                                             int minDecimals, int maxDecimals) {
  detail::StrictReading::StartValue(*this);
  const std::string_view window = detail::StrictReading::Window(*this);
  const std::size_t size = window.size();
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(window[i]); };
  const bool negative = size > 0 && window[0] == '-';
  std::size_t end = negative ? 1 : 0;
  const std::size_t first = end;
  unsigned long long mantissa = 0;
  const std::size_t whole = detail::StrictReading::TakeDigits(window, &end, 19, &mantissa);
  std::size_t decimals = 0;
  bool point = false;
  if (end < size && at(end) == '.') {
    point = true;
    ++end;
    decimals = detail::StrictReading::TakeDigits(window, &end, 19 - whole, &mantissa);
  }
  // Up to 19 digits fit in 64 bits, and below 2^53 with at most 22 decimals the quotient of two
  // exact doubles is the correctly rounded value.
  const bool fast = end < size && BlankChars.Contains(at(end)) && whole > 0 &&
                    !(whole > 1 && at(first) == '0') && (!point || decimals > 0) &&
                    mantissa < (1ULL << 53) && decimals <= 22;
  if (!fast)
    return detail::StrictReading::ReadRealRun(*this, min, max, name, minDecimals, maxDecimals);
  double value = static_cast<double>(mantissa) / detail::kPowersOfTen[decimals];
  if (negative) value = -value;
  const bool decimalsFit = decimals >= static_cast<std::size_t>(minDecimals) &&
                           decimals <= static_cast<std::size_t>(maxDecimals);
  // Strictly inside by value is inside as printed; only a value at a bound needs the decimals.
  if (!decimalsFit || !(value > min && value < max)) {
    const std::string_view token = window.substr(0, end);
    detail::StrictReading::CheckReal(*this, value, decimals, detail::StrictReading::Shown(token),
                                     detail::DecimalOf(token), min, max, name, minDecimals,
                                     maxDecimals);
  }
  detail::StrictReading::Take(*this, end, size);
  if (RecordingConstraints) RecordReal(name, value, min, max);
  return value;
}

CHECKLIB_INLINE ShownValue FileScanner::ReadToken(std::string_view name, const CharSet& allowed,
                                                  long long minLength, long long maxLength) {
  std::uint64_t length = 0;
  const ShownValue shown = detail::StrictReading::ReadAllowed(*this, allowed, &length);
  if (length == 0 && minLength > 0) {
    detail::StrictReading::FaultAtMark(*this, ShortText(kStrictExpected) + detail::NameText(name));
  }
  detail::StrictReading::CheckLength(*this, name, length, minLength, maxLength);
  return shown;
}

CHECKLIB_INLINE ShownValue FileScanner::ReadLine(std::string_view name, const CharSet& allowed,
                                                 long long minLength, long long maxLength) {
  std::uint64_t length = 0;
  const ShownValue shown = detail::StrictReading::ReadAllowed(*this, allowed, &length);
  const std::string_view window = detail::StrictReading::Window(*this);
  if (!window.empty() && window[0] != '\n' && window[0] != '\r') {
    detail::StrictReading::Fault(*this, strict_.next,
                                 ShortText(kStrictExpectedAllowed) + detail::NameText(name) +
                                     kStrictOrLineEnd + kStrictFound +
                                     FoundText(window.substr(0, 1), false, false));
  }
  detail::StrictReading::CheckLength(*this, name, length, minLength, maxLength);
  ReadLineEnd();
  return shown;
}

CHECKLIB_INLINE void FileScanner::Invalid(const ShortText& comment) {
  detail::StrictReading::Fault(*this, strict_.mark, comment);
}

}  // namespace checklib

#undef CHECKLIB_STRICT_COLD
#undef CHECKLIB_STRICT_HOT
