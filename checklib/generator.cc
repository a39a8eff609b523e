// Portable C++: the operating system is reached only through the System table.
#include "checklib/generator.h"

#include <cstdlib>

#include "checklib/console.h"
#include "checklib/messages.h"
#include "checklib/numbers.h"
#include "checklib/platform.h"
#include "checklib/text.h"

namespace checklib {
namespace detail {

// Serves programs that generate tests: it parses their command-line arguments, buffers what they
// write to standard output and formats reals exactly through a big integer. InitGenerator must run
// before the argument functions, since until then the stored count is 0 and each argument is
// reported missing. Faults from parsing, formatting and flushing meet in ReportFault, which writes
// one message and ends the process with status 1. Output needs no such start, because the writer
// sets itself up on its first write.
CHECKLIB_INLINE CHECKLIB_CONSTINIT int GeneratorArgc = 0;
CHECKLIB_INLINE CHECKLIB_CONSTINIT const char* const* GeneratorArgv = nullptr;
CHECKLIB_INLINE CHECKLIB_CONSTINIT bool GeneratorStarted = false;

CHECKLIB_INLINE ShortText FaultMessage(GeneratorFault fault) {
  switch (fault) {
    case GeneratorFault::MissingArgument:
      return ShortText(kGeneratorMissingArgument);
    case GeneratorFault::NotAnInteger:
      return ShortText(kGeneratorNotAnInteger);
    case GeneratorFault::NotAReal:
      return ShortText(kGeneratorNotAReal);
    case GeneratorFault::ArgumentOutOfRange:
      return ShortText(kGeneratorArgumentOutOfRange);
    case GeneratorFault::EmptyRange:
      return ShortText(kGeneratorEmptyRange);
    case GeneratorFault::EmptyRealRange:
      return ShortText(kGeneratorEmptyRealRange);
    case GeneratorFault::EmptyChoice:
      return ShortText(kGeneratorEmptyChoice);
    case GeneratorFault::NegativeWeight:
      return ShortText(kGeneratorNegativeWeight);
    case GeneratorFault::ZeroWeights:
      return ShortText(kGeneratorZeroWeights);
    case GeneratorFault::WeightsTooLarge:
      return ShortText(kGeneratorWeightsTooLarge);
    case GeneratorFault::WeightCount:
      return ShortText(kGeneratorWeightCount);
    case GeneratorFault::SubsetTooLarge:
      return ShortText(kGeneratorSubsetTooLarge);
    case GeneratorFault::BadSize:
      return ShortText(kGeneratorBadSize);
    case GeneratorFault::EmptyAlphabet:
      return ShortText(kGeneratorEmptyAlphabet);
    case GeneratorFault::NotFinite:
      return ShortText(kGeneratorNotFinite);
    case GeneratorFault::BadDecimals:
      return ShortText(kGeneratorBadDecimals);
    case GeneratorFault::WriteFailed:
      return ShortText(kGeneratorWriteFailed);
  }
  return ShortText();
}

[[noreturn]] CHECKLIB_INLINE void ReportFault(const ShortText& message) {
  // A fault can come before InitGenerator has run, and then the console has to be opened here
  // first.
  if (!GeneratorStarted) Console = System.openConsole(false);
  // A failed write leaves its status behind, which would silence the report too.
  ReadIoStatus();
  WriteConsoleText(message + "\n");
  TerminateProcess(1);
}

CHECKLIB_INLINE ShortText ArgumentDetail(int n, std::string_view text) {
  return DecimalText(n) + kGeneratorGot + ShortText(text);
}

// A plain function without parameters, the form std::atexit accepts; Writer::Drain registers it.
CHECKLIB_INLINE void FlushAtExit() { GeneratorOutput.Flush(); }

// A big unsigned integer of fixed capacity, 32 bits a limb, least significant first: enough
// for a double's exact value times 10^kMaxDecimals.
class Wide {
 public:
  explicit Wide(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    size_ = 2;
    Trim();
  }
  bool IsZero() const { return size_ == 0; }
  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      // A limb times the factor plus the carry is at most (2^32 - 1) * 2^32, so the sum fits in 64
      // bits and the carry in one limb.
      carry += std::uint64_t{limbs_[i]} * factor;
      limbs_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }
  void ShiftLeft(int bits) {
    const int whole = bits / 32, part = bits % 32;
    if (size_ == 0) return;
    // The first pass of the loop ORs its high half into this limb, so it must start at zero. The
    // loop runs downward so that no limb is overwritten before it is read.
    limbs_[size_ + whole] = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint64_t moved = std::uint64_t{limbs_[i]} << part;
      limbs_[i + whole + 1] |= static_cast<std::uint32_t>(moved >> 32);
      limbs_[i + whole] = static_cast<std::uint32_t>(moved);
    }
    for (int i = 0; i < whole; ++i) limbs_[i] = 0;
    size_ += whole + 1;
    Trim();
  }
  // Divides by 2^bits, rounding to nearest with ties to even.
  void ShiftRightRounded(int bits) {
    // Needs bits of at least 1. The highest bit dropped is the half, and sticky tells whether
    // anything lies below it. For 0.125 with 2 decimals the quotient is 12 and the rest exactly a
    // half, so the even 12 stays; for 0.375 it is 37 and a half, and the odd 37 becomes 38.
    const bool roundBit = Bit(bits - 1);
    bool sticky = false;
    // The shift can reach 1074 bits, but bits past the top limb are zero and need no look.
    const int below = bits - 1 < size_ * 32 ? bits - 1 : size_ * 32;
    for (int i = 0; i < below && !sticky; ++i) sticky = Bit(i);
    const int whole = bits / 32, part = bits % 32;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t low = i + whole < size_ ? limbs_[i + whole] : 0;
      const std::uint64_t high = i + whole + 1 < size_ ? limbs_[i + whole + 1] : 0;
      limbs_[i] = static_cast<std::uint32_t>((low | high << 32) >> part);
    }
    size_ = size_ > whole ? size_ - whole : 0;
    Trim();
    if (roundBit && (sticky || (size_ > 0 && (limbs_[0] & 1) != 0))) AddOne();
  }
  // Divides by `divisor` and returns the remainder.
  std::uint32_t Divide(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      // The rest is below the divisor, so this fits in 64 bits and the quotient in one limb.
      rest = rest << 32 | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(rest / divisor);
      rest %= divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(rest);
  }

 private:
  // The largest case is a 53-bit significand times 10^100, which takes 13 limbs, shifted left by
  // 971 bits: 44 limbs are touched.
  static constexpr int kLimbs = 48;

  bool Bit(int index) const {
    if (index < 0 || index / 32 >= size_) return false;
    return (limbs_[index / 32] >> (index % 32) & 1) != 0;
  }
  void AddOne() {
    // The carry goes on only while a limb wraps to zero. A value of zero has no limbs and gets its
    // first one after the loop, as when 0.6 is rounded to no decimals.
    for (int i = 0; i < size_; ++i) {
      if (++limbs_[i] != 0) return;
    }
    limbs_[size_++] = 1;
  }
  // Keeps the top limb nonzero, so that zero is exactly the value with size_ 0.
  void Trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::uint32_t limbs_[kLimbs] = {};
  int size_ = 0;
};

}  // namespace detail

CHECKLIB_INLINE void InitGenerator(int argc, char** argv) {
  // A null argv counts as no arguments, so it is never indexed.
  detail::GeneratorArgc = argv == nullptr ? 0 : argc;
  detail::GeneratorArgv = argv;
  // Standard error only: the report belongs with the output of the script that ran the
  // generator, not on a terminal it may not own.
  detail::Console = System.openConsole(false);
  detail::GeneratorStarted = true;
}

CHECKLIB_INLINE void FailGenerator(GeneratorFault fault, std::string_view detail) {
  detail::ReportFault(detail::FaultMessage(fault) + ShortText(detail));
}

CHECKLIB_INLINE void FailGenerator(std::string_view utf8Message) {
  detail::ReportFault(FromUtf8(utf8Message));
}

// ---- Arguments ----

CHECKLIB_INLINE int GeneratorArgumentCount() {
  return detail::GeneratorArgc > 0 ? detail::GeneratorArgc - 1 : 0;
}

CHECKLIB_INLINE std::string_view TextArgument(int n) {
  // Index 0 is the program's path, so it is refused like an index past the end. The view returned
  // points into argv and is not a copy.
  if (n < 1 || n >= detail::GeneratorArgc || detail::GeneratorArgv[n] == nullptr) {
    FailGenerator(GeneratorFault::MissingArgument, DecimalText(n).view());
  }
  return detail::GeneratorArgv[n];
}

CHECKLIB_INLINE std::int64_t IntegerArgument(int n, std::int64_t lo, std::int64_t hi) {
  const std::string_view text = TextArgument(n);
  const bool negative = !text.empty() && text[0] == '-';
  // A negative number may reach 2^63, one more than a positive one.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : INT64_MAX;
  std::uint64_t magnitude = 0;
  // An empty argument or a lone minus has no digits and is refused.
  bool valid = text.size() > (negative ? 1u : 0u);
  for (std::size_t i = negative ? 1 : 0; valid && i < text.size(); ++i) {
    // A byte below '0' wraps to a large unsigned value, so the one comparison with 9 refuses it
    // too, a plus sign included.
    const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
    // Tests magnitude * 10 + digit against the limit before computing it, so the product cannot
    // overflow. After 922337203685477580 a positive number may take the digit 7 but not 8.
    valid = digit <= 9 && magnitude <= (limit - digit) / 10;
    magnitude = magnitude * 10 + digit;
  }
  if (!valid) FailGenerator(GeneratorFault::NotAnInteger, detail::ArgumentDetail(n, text).view());
  // Negating in unsigned arithmetic lets a magnitude of 2^63 become INT64_MIN.
  const std::int64_t value =
      negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  if (value < lo || value > hi) {
    const ShortText detail = DecimalText(n) + " = " + ShortText(text) + kGeneratorAllowed +
                             DecimalText(lo) + ", " + DecimalText(hi) + "]";
    FailGenerator(GeneratorFault::ArgumentOutOfRange, detail.view());
  }
  return value;
}

CHECKLIB_INLINE double RealArgument(int n) {
  const std::string_view text = TextArgument(n);
  const RealValue real = ParseReal(text);
  if (real.kind != RealKind::Number) {
    FailGenerator(GeneratorFault::NotAReal, detail::ArgumentDetail(n, text).view());
  }
  return real.value;
}

// ---- Writing ----

CHECKLIB_INLINE void Writer::Write(std::string_view text) {
  while (!text.empty()) {
    // Drain leaves room, so each pass copies something. A text of 100000 bytes into a fresh writer
    // goes as 65536 bytes, a flush, then 34464.
    if (used_ == limit_) Drain();
    const std::size_t room = limit_ - used_;
    const std::size_t part = text.size() < room ? text.size() : room;
    std::memcpy(buffer_ + used_, text.data(), part);
    used_ += part;
    text.remove_prefix(part);
  }
}

CHECKLIB_INLINE void Writer::Write(Fixed real) {
  char text[kMaxFixedSize];
  const std::size_t size = FormatFixed(real.value, real.decimals, text);
  // FormatFixed returns 0 for either fault. The decimals are tested first, so a bad count is the
  // one reported when the value is not finite as well.
  if (size == 0 && (real.decimals < 0 || real.decimals > kMaxDecimals)) {
    FailGenerator(GeneratorFault::BadDecimals, DecimalText(real.decimals).view());
  }
  if (size == 0) FailGenerator(GeneratorFault::NotFinite);
  Write(std::string_view(text, size));
}

CHECKLIB_INLINE void Writer::Drain() {
  // A limit of zero marks a writer not yet started. Only GeneratorOutput is flushed at exit; any
  // other Writer needs a call to Flush for its last bytes.
  if (limit_ == 0) {
    limit_ = kBufferSize;
    if (this == &GeneratorOutput) std::atexit(detail::FlushAtExit);
    return;
  }
  Flush();
}

CHECKLIB_INLINE void Writer::Flush() {
  if (used_ == 0) return;
  const std::size_t size = used_;
  // Cleared before the write, so that a later Flush cannot send the same bytes again.
  used_ = 0;
  WriteStandardOutput(std::string_view(buffer_, size));
  if (ReadIoStatus() != 0) FailGenerator(GeneratorFault::WriteFailed);
}

CHECKLIB_INLINE std::size_t FormatFixed(double value, int decimals, char* out) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int field = static_cast<int>(bits >> 52 & 0x7FF);
  if (field == 0x7FF || decimals < 0 || decimals > Writer::kMaxDecimals) return 0;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // value = significand * 2^exponent exactly.
  const std::uint64_t significand = field == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  // 1075 is the exponent bias 1023 plus the 52 fraction bits: 1.0 has field 1023 and becomes 2^52
  // * 2^-52. Subnormals share the exponent of field 1 but lack the implicit top bit.
  const int exponent = (field == 0 ? 1 : field) - 1075;

  detail::Wide scaled(significand);
  // Scaling comes before the shift, so that the value is rounded once, at its last decimal.
  for (int i = 0; i < decimals; ++i) scaled.Multiply(10);
  if (exponent >= 0) {
    scaled.ShiftLeft(exponent);
  } else {
    scaled.ShiftRightRounded(-exponent);
  }

  // The digits, least significant first, at least one before the point.
  char digits[kMaxFixedSize];
  int count = 0;
  const bool zero = scaled.IsZero();
  // Runs on to decimals + 1 digits, so small values get their zeros: 0.05 with 2 decimals is
  // scaled to 5 and yields 5, 0, 0 from the right.
  while (!scaled.IsZero() || count <= decimals) {
    std::uint32_t chunk = scaled.Divide(1000000000);
    // While higher digits remain, all nine of a chunk are written, inner zeros included; the last
    // chunk stops at its top nonzero digit unless padding is due.
    for (int i = 0; i < 9 && (!scaled.IsZero() || chunk != 0 || count <= decimals); ++i) {
      digits[count++] = static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
  }
  std::size_t size = 0;
  // The sign is decided after rounding: -0.001 with 2 decimals gives 0.00.
  if ((bits >> 63) != 0 && !zero) out[size++] = '-';
  for (int i = count - 1; i >= 0; --i) {
    // With 0 decimals this index is -1, so no point is written.
    if (i == decimals - 1) out[size++] = '.';
    out[size++] = digits[i];
  }
  return size;
}

}  // namespace checklib
