// Comparing two readers' buffers many bytes at a time: how far they share their bytes, and
// how many tokens or line ends those bytes hold. Portable C++ with an x86 vector path run at
// the AVX2 level of vector_level.h.
#ifndef CHECKLIB_BULK_SCAN_H_
#define CHECKLIB_BULK_SCAN_H_

#include <cstddef>
#include <cstdint>

#include "checklib/config.h"

namespace checklib::detail {

// What a shared run may hold, and what it counts. For the kinds that count tokens, a blank on
// one side is shared with any blank on the other: the tokens and where they lie are what
// matters, and outputs are often laid out otherwise than their answers (one word to a line).
enum class SharedKind : std::uint8_t {
  // Any bytes; counts tokens (non-blank bytes after a blank).
  Tokens,
  // Any bytes; counts line ends (every CR, and every LF that does not follow a CR).
  Lines,
  // Digits and blanks only; counts tokens.
  Digits,
  // Digits, '.', '+', '-' and blanks only, and no token of 300 bytes or more; counts tokens.
  Decimals,
};

// The state a shared run carries from one call to the next.
struct SharedState {
  // Tokens: whether the last byte was not a blank. Lines: whether it was a CR.
  bool carry = false;
  // Decimals: the length of the token the last byte belongs to.
  std::uint32_t run = 0;
  // What was counted.
  std::uint64_t count = 0;
};

// How many bytes a[0, size) and b[0, size) share from the start, stopping before the first
// that differs (for the token kinds, that is not a blank on both sides), before a byte 26 and
// before a byte the kind does not allow; counts what the kind counts in them into `state`.
std::size_t SharedRun(SharedKind kind, const unsigned char* a, const unsigned char* b,
                      std::size_t size, SharedState& state);

// The same a byte at a time: the reference the vector path must agree with.
std::size_t SharedRunPlain(SharedKind kind, const unsigned char* a, const unsigned char* b,
                           std::size_t size, SharedState& state);

}  // namespace checklib::detail

#endif  // CHECKLIB_BULK_SCAN_H_
