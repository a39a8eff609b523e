// Test generators: a program that takes its parameters on the command line and writes one test
// to standard output, byte for byte the same on every system (random.h draws the values).
//
//   int main(int argc, char** argv) {
//     checklib::InitGenerator(argc, argv);
//     const std::int64_t n = checklib::IntegerArgument(1, 1, 100000);
//     checklib::Random rng(argc, argv);
//     checklib::GeneratorOutput.Line(n, rng.Integer(1, n));
//   }
//
// The output is written when the buffer fills and when the program ends (returning from main or
// calling exit). A mistake in the generator's own arguments or calls, and a failed write, are
// reported on standard error, and the program ends with exit status 1.
// Portable C++: the system is reached through the platform layer.
#ifndef CHECKLIB_GENERATOR_H_
#define CHECKLIB_GENERATOR_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace checklib {

// Keeps the program's arguments for the functions below and sends error reports to standard
// error. Called first by every generator.
void InitGenerator(int argc, char** argv);

// What can be wrong in a generator; each has its own message.
enum class GeneratorFault : std::uint8_t {
  MissingArgument,
  NotAnInteger,
  NotAReal,
  ArgumentOutOfRange,
  EmptyRange,
  EmptyRealRange,
  EmptyChoice,
  NegativeWeight,
  ZeroWeights,
  WeightsTooLarge,
  WeightCount,
  SubsetTooLarge,
  BadSize,
  EmptyAlphabet,
  NotFinite,
  BadDecimals,
  WriteFailed,
};

// Reports the fault with `detail` (code page 866 or ASCII) after its message on standard error
// and ends the program with exit status 1.
[[noreturn]] void FailGenerator(GeneratorFault fault, std::string_view detail = {});
// The same for a generator's own message, written in UTF-8 like the program's source.
[[noreturn]] void FailGenerator(std::string_view utf8Message);

// The number of arguments after the program's path.
int GeneratorArgumentCount();
// Argument n (from 1) as it was given; missing is an error.
std::string_view TextArgument(int n);
// Argument n as an integer: an optional minus and decimal digits, within 64 bits and within
// [lo, hi]; anything else is an error.
std::int64_t IntegerArgument(int n, std::int64_t lo = INT64_MIN, std::int64_t hi = INT64_MAX);
// Argument n as a decimal real (the library's real grammar: no nan, inf or hexadecimal),
// correctly rounded whatever the locale.
double RealArgument(int n);

// A real written with a fixed number of decimals: the exact value of the double rounded to
// that many decimals, ties to even ("0.125" with 2 decimals is 0.12, 0.375 is 0.38); the same
// digits glibc's printf("%.*f") gives, except that no minus sign is written for a value that
// rounds to zero. No exponent, no locale: the point is always '.'.
struct Fixed {
  double value;
  int decimals;
};

// Writes to standard output through a buffer, as raw bytes (no CR is added on any system).
class Writer {
 public:
  static constexpr std::size_t kBufferSize = 1 << 16;
  static constexpr int kMaxDecimals = 100;

  constexpr Writer() = default;
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Integers in decimal, with a minus sign when negative. A char is written as a character.
  template <
      typename Integer,
      std::enable_if_t<std::is_integral_v<Integer> && !std::is_same_v<Integer, char>, int> = 0>
  void Write(Integer value) {
    if (used_ + kLongestInteger > limit_) Drain();
    if constexpr (std::is_signed_v<Integer>) {
      used_ += FormatSigned(static_cast<std::int64_t>(value), buffer_ + used_);
    } else {
      used_ += FormatUnsigned(static_cast<std::uint64_t>(value), buffer_ + used_);
    }
  }
  void Write(char c) {
    if (used_ == limit_) Drain();
    buffer_[used_++] = c;
  }
  void Write(std::string_view text);
  void Write(const char* text) { Write(std::string_view(text)); }
  // Decimals from 0 to kMaxDecimals, a finite value; anything else is an error.
  void Write(Fixed real);
  // A real needs its number of decimals: Fixed{value, decimals}.
  void Write(double) = delete;
  void Write(float) = delete;

  void Space() { Write(' '); }
  void LineEnd() { Write('\n'); }

  // The values separated by spaces, then a line end.
  template <typename... Values>
  void Line(const Values&... values) {
    WriteSeparated(' ', values...);
    LineEnd();
  }
  // The elements of a container separated by `separator`, with no line end.
  template <typename Container>
  void List(const Container& items, char separator = ' ') {
    bool first = true;
    for (const auto& item : items) {
      if (!first) Write(separator);
      first = false;
      Write(item);
    }
  }

  // Writes out what the buffer holds; a failed write is reported and ends the program.
  void Flush();

 private:
  static constexpr std::size_t kLongestInteger = 20;

  template <typename First, typename... Rest>
  void WriteSeparated([[maybe_unused]] char separator, const First& first, const Rest&... rest) {
    Write(first);
    ((Write(separator), Write(rest)), ...);
  }
  void WriteSeparated(char) {}

  // Makes room for at least kLongestInteger bytes: starts the writer on its first use, so that
  // the output is flushed at the end even when no InitGenerator came first, and flushes after.
  void Drain();

  static std::size_t FormatUnsigned(std::uint64_t value, char* out) {
    int digits = 1;
    for (std::uint64_t power = 10; digits < 20 && value >= power; power *= 10) ++digits;
    char* end = out + digits;
    while (value >= 100) {
      const auto pair = static_cast<unsigned>(value % 100) * 2;
      value /= 100;
      *--end = kDigitPairs[pair + 1];
      *--end = kDigitPairs[pair];
    }
    if (value >= 10) {
      const auto pair = static_cast<unsigned>(value) * 2;
      *--end = kDigitPairs[pair + 1];
      *--end = kDigitPairs[pair];
    } else {
      *--end = static_cast<char>('0' + value);
    }
    return static_cast<std::size_t>(digits);
  }
  static std::size_t FormatSigned(std::int64_t value, char* out) {
    if (value >= 0) return FormatUnsigned(static_cast<std::uint64_t>(value), out);
    *out = '-';
    // The magnitude in unsigned arithmetic: -INT64_MIN does not fit the signed type.
    return 1 + FormatUnsigned(0 - static_cast<std::uint64_t>(value), out + 1);
  }

  static constexpr char kDigitPairs[201] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";

  // Zero until the first write starts the writer, so that the first write always drains.
  std::size_t limit_ = 0;
  std::size_t used_ = 0;
  char buffer_[kBufferSize] = {};
};

// The generator's standard output.
inline Writer GeneratorOutput;

// The text Writer::Write(Fixed) writes, into `out` (room for kMaxFixedSize bytes); returns its
// length. 0 when the value is not finite or the decimals are out of range.
inline constexpr std::size_t kMaxFixedSize = 1 + 309 + 1 + Writer::kMaxDecimals;
std::size_t FormatFixed(double value, int decimals, char* out);

}  // namespace checklib

#endif  // CHECKLIB_GENERATOR_H_
