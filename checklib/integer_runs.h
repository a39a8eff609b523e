// Integer tokens in bulk as canonical digit runs: a stretch of each reader's window turned, on
// its own and without a branch per token, into the bytes that say its values (significant
// digits, the sign, one separator per run of blanks), so that two sides are compared as two
// strings. Portable C++ with x86 AVX2 and AVX-512 realisations; the other levels keep the
// token walk.
#ifndef CHECKLIB_INTEGER_RUNS_H_
#define CHECKLIB_INTEGER_RUNS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checklib/config.h"
#include "checklib/vector_level.h"

namespace checklib::detail {

// Blocks of 64 bytes in a side's longest stretch: 4 KiB, so that both sides' bytes and forms
// stay in the first-level cache.
inline constexpr std::size_t kIntegerRunBlocks = 64;
// Room a form's buffer needs after its last byte: it is written 8 bytes and read 32 at a time.
inline constexpr std::size_t kIntegerRunSlack = 64;
// The byte every run of blanks becomes.
inline constexpr unsigned char kIntegerRunSeparator = ' ';

// The canonical form of a stretch: every integer token with its leading zeros dropped (zero
// becomes no digits at all, and its separator still counts it), a '-' kept before a digit 1 to
// 9, and one separator after each token. Two stretches' forms are equal exactly when their
// tokens are, pair by pair, equal integers. The form takes nothing else: it ends before the
// first token holding a byte other than a digit, or a '-' that is not a token's first byte
// followed by a digit 1 to 9 ("-0", "-007" and byte 26 among them).
struct CanonicalIntegers {
  // The form's bytes through the separator of the last whole token before what it does not
  // take and before the stretch's end.
  std::size_t length = 0;
  // The whole tokens it holds, and the blocks it read.
  std::uint64_t tokens = 0;
  std::size_t blocks = 0;
  // Whether it ended before a byte it does not take.
  bool stopped = false;
};

// What a stretch's blocks leave for finding its tokens and its form's length again: bit i of
// ends[b] set where byte 64 × b + i is the first blank after a token the form holds, and the
// bytes of each block the form keeps and where in the form they begin.
struct IntegerRunBlocks {
  std::uint64_t ends[kIntegerRunBlocks];
  std::uint64_t kept[kIntegerRunBlocks];
  std::uint16_t formAt[kIntegerRunBlocks];
};

#ifdef CHECKLIB_X86_VECTORS
// The form of data[0, 64 × blocks), from a token's start or a blank (blocks up to
// kIntegerRunBlocks), into canonical (64 × blocks + kIntegerRunSlack bytes), and its
// tokens' ends into `blocks`.
CanonicalIntegers CanonicalIntegersAvx2(const unsigned char* data, std::size_t blocks,
                                        unsigned char* canonical, IntegerRunBlocks& ends);
// The same, where the processor has the AVX-512 level.
CanonicalIntegers CanonicalIntegersAvx512(const unsigned char* data, std::size_t blocks,
                                          unsigned char* canonical, IntegerRunBlocks& ends);

// Pairs of integer tokens settled as equal from both windows' starts, and where each side's
// last one ends.
struct SettledIntegers {
  std::uint64_t pairs = 0;
  std::size_t outputEnd = 0;
  std::size_t answerEnd = 0;
};

// The equal pairs at the start of both windows, both at a token's start, by their canonical
// forms, a stretch at a time, small first and growing while stretches settle whole. Stops
// where the pairs part, where the form takes no more on either side, and where the windows'
// raw bytes are the same, which the shared run takes faster. The forms are made at `level`,
// AVX2 or above.
SettledIntegers SettleIntegerRuns(std::string_view output, std::string_view answer,
                                  VectorLevel level);
#endif

}  // namespace checklib::detail

#endif  // CHECKLIB_INTEGER_RUNS_H_
