// Real tokens in bulk: a stretch of each reader's window read on its own, its tokens found from
// the blocks' blank bits and read two at a time in vector registers into the values the reading
// a pair at a time gives them, then the two sides' values compared four pairs at a time. What a
// token looks like (where its digits, point, exponent and signs are) is worked out once for each
// shape and kept, so that the usual token costs no branch of its own. Portable C++ with an x86
// AVX2 realisation, whose tokens are found with AVX-512 where there is that level; the other
// levels keep the token walk.
#ifndef CHECKLIB_REAL_RUNS_H_
#define CHECKLIB_REAL_RUNS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checklib/config.h"
#include "checklib/vector_level.h"

namespace checklib::detail {

// Tokens in a side's longest stretch, and the blocks of 64 bytes it reads at most: both
// sides' values and positions stay in the first-level cache.
inline constexpr std::size_t kRealRunTokens = 256;
inline constexpr std::size_t kRealRunBlocks = 64;
// Room the positions and values of a stretch need past its last token: a block's positions are
// written 8 or 16 at a time whatever it holds (64 past the last at most), and values four at a
// time.
inline constexpr std::size_t kRealRunSlack = 72;

// A side's stretch read: the positions of its tokens' first bytes from the stretch's start, and
// their values.
struct RealRun {
  std::uint32_t starts[kRealRunTokens + kRealRunSlack];
  alignas(32) double values[kRealRunTokens + kRealRunSlack];
  // Whether the last read ended before its tokens did, at one it does not take (or, read against
  // the other side, at a pair not clearly within).
  bool refused;
};

#ifdef CHECKLIB_X86_VECTORS
// Reads the real tokens of data[0, size) from its start, which is a token's start or a blank,
// up to `tokens` of them: the count of those at its start that the reading takes (every one of
// at most 16 bytes whose start is in the first kRealRunBlocks blocks and 17 bytes or more before
// `size`, in the forms ApproximatePairSse2 reads and gives the same value for), their values
// into run.values and their starts into run.starts. `tokens` is at most kRealRunTokens, which
// the arrays' slack is made for. Runs at `level`, AVX2 or above.
std::size_t ReadRealRun(const unsigned char* data, std::size_t size, std::size_t tokens,
                        RealRun& run, VectorLevel level);

// The slot of the table of shapes that the token at `token` is looked up in, from the 16 bytes
// from there on, and whether its shape is kept there: for the tests.
std::size_t RealShapeSlotAvx2(const unsigned char* token);
bool RealShapeKeptAvx2(const unsigned char* token);

// Where the `token`-th token the run read (from 0) ends: its first blank after it.
std::size_t RealRunTokenEnd(const unsigned char* data, const RealRun& run, std::size_t token);

// How many of the pairs (received[i], expected[i]) from the first on ClearlyWithin tells within,
// up to `count`; tolerance is in [0, 2^64). The same test of four pairs at a time that a stretch
// of the answer makes as it is read against the output's values, over two arrays.
std::size_t CountClearlyWithinAvx2(const double* received, const double* expected,
                                   std::size_t count, double tolerance);

// Pairs of real tokens settled as within the tolerance from both windows' starts, and where
// each side's last one ends.
struct SettledReals {
  std::uint64_t pairs = 0;
  std::size_t outputEnd = 0;
  std::size_t answerEnd = 0;
};

// The pairs within the tolerance at the start of both windows, both at a token's start, a
// stretch at a time, small first and growing while stretches settle whole. Stops where a pair
// is not clearly within, where a token is not for the reading on either side, and where the
// windows' raw bytes are the same, which the shared run takes faster. Runs at `level`, AVX2 or
// above.
SettledReals SettleRealRuns(std::string_view output, std::string_view answer, double tolerance,
                            VectorLevel level);
#endif

// Forgets the shapes of tokens the reading has worked out, as at process start.
void ForgetRealShapes();

}  // namespace checklib::detail

#endif  // CHECKLIB_REAL_RUNS_H_
