// Portable C++: no system calls, and no floating-point operation whose rounding could differ
// between machines.
#include "checklib/random.h"

#include <cstring>
#include <set>

#include "checklib/numbers.h"
#include "checklib/text.h"

namespace checklib {
namespace detail {

// Produces repeatable random values, so that one seed gives the same sequence on every machine.
// ArgumentSeed hashes a command line into a seed, the constructor spreads a seed over four state
// words, and Next advances them. Below turns Next's words into unbiased bounded numbers, on which
// the integer, choice, subset, tree and string draws rest. Real combines Next with ExactSum and
// ExactProduct, which do floating-point arithmetic on integer significands and round once in Pack.
// Each draw moves the shared state, so the order of calls decides the results.
CHECKLIB_INLINE constexpr std::uint64_t kFnvOffsetBasis = 0xCBF29CE484222325;
CHECKLIB_INLINE constexpr std::uint64_t kFnvPrime = 0x100000001B3;

CHECKLIB_INLINE constexpr std::uint64_t RotateLeft(std::uint64_t x, int bits) {
  return x << bits | x >> (64 - bits);
}

// Advances `x` through the reference, so that repeated calls on one variable give successive
// words.
CHECKLIB_INLINE std::uint64_t SplitMix64(std::uint64_t& x) {
  x += 0x9E3779B97F4A7C15;
  std::uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

// The 128-bit product of two words from four 32-bit products: the same on every word size.
CHECKLIB_INLINE void Multiply128(std::uint64_t a, std::uint64_t b, std::uint64_t* high,
                                 std::uint64_t* low) {
  const std::uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32;
  const std::uint64_t bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
  const std::uint64_t p0 = aLow * bLow, p1 = aLow * bHigh, p2 = aHigh * bLow, p3 = aHigh * bHigh;
  // Three terms below 2^32 each, so the sum cannot overflow; its upper half is the carry into the
  // high word.
  const std::uint64_t middle = (p0 >> 32) + (p1 & 0xFFFFFFFF) + (p2 & 0xFFFFFFFF);
  *low = middle << 32 | (p0 & 0xFFFFFFFF);
  *high = p3 + (p1 >> 32) + (p2 >> 32) + (middle >> 32);
}

// ---- Doubles as integers ----

CHECKLIB_INLINE std::uint64_t BitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

CHECKLIB_INLINE double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

CHECKLIB_INLINE constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
CHECKLIB_INLINE constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;

CHECKLIB_INLINE bool IsFinite(double value) { return (BitsOf(value) >> 52 & 0x7FF) != 0x7FF; }

// A finite double as significand * 2^exponent.
struct Unpacked {
  bool negative;
  std::uint64_t significand;
  int exponent;
};

// Expects a finite value. A zero exponent field means zero or a subnormal, which has no hidden bit
// and shares the exponent -1074 with field 1. For 1.0 the field is 1023, giving 2^52 * 2^-52.
CHECKLIB_INLINE Unpacked Unpack(double value) {
  const std::uint64_t bits = BitsOf(value);
  const int field = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t fraction = bits & (kHiddenBit - 1);
  if (field == 0) return {(bits & kSignBit) != 0, fraction, -1074};
  return {(bits & kSignBit) != 0, fraction | kHiddenBit, field - 1075};
}

// Binary search for the highest set bit; zero gives 0. For 5, only step 2 shifts, leaving 1 and
// length 2, and the final bit makes 3.
CHECKLIB_INLINE int BitLength(std::uint64_t x) {
  int length = 0;
  for (int step = 32; step > 0; step /= 2) {
    if (x >> step != 0) {
      x >>= step;
      length += step;
    }
  }
  return length + (x != 0 ? 1 : 0);
}

// The double nearest to (significand + d) * 2^exponent, ties to even, where d is 0 when
// `sticky` is false and otherwise some amount strictly between 0 and 1. A sticky significand
// has at least 55 bits, so that d lies below the bits rounding looks at.
CHECKLIB_INLINE double Pack(bool negative, std::uint64_t significand, int exponent, bool sticky) {
  const std::uint64_t sign = negative ? kSignBit : 0;
  if (significand == 0) return FromBits(sign);
  // Aims at 53 kept bits. The clamp below keeps the last place from going under 2^-1074, so small
  // results lose bits and become subnormal.
  int shift = BitLength(significand) - 53;
  if (exponent + shift < -1074) shift = -1074 - exponent;
  std::uint64_t kept = 0;
  if (shift <= 0) {
    kept = significand << -shift;
  } else {
    std::uint64_t rest = significand, half = 0;
    bool beyondHalf = false;
    if (shift < 64) {
      kept = significand >> shift;
      rest = significand & ((std::uint64_t{1} << shift) - 1);
      half = std::uint64_t{1} << (shift - 1);
    } else if (shift == 64) {
      // Nothing is kept, and the whole significand is compared with half of 2^64.
      half = kSignBit;
    } else {
      // Half of the last place is 2^64 or more: the whole significand is below it.
      beyondHalf = true;
    }
    // On an exact tie the even neighbour wins: with shift 1, significand 7 keeps 3 with rest 1
    // equal to half 1, and 3 is odd, so it becomes 4. A sticky amount puts the value above the
    // tie.
    const bool up = !beyondHalf && (rest > half || (rest == half && (sticky || (kept & 1) != 0)));
    kept += up ? 1 : 0;
  }
  int resultExponent = exponent + shift;
  // Rounding up 53 one bits carries into a 54th; halving is exact, since the result is a power of
  // two.
  if (kept == kHiddenBit << 1) {
    kept >>= 1;
    ++resultExponent;
  }
  // Only the clamped shift leaves fewer than 53 bits, so this is a subnormal or zero with exponent
  // field 0. A subnormal that rounds up to 2^52 goes on below and gets field 1.
  if (kept < kHiddenBit) return FromBits(sign | kept);
  const int field = resultExponent + 1075;
  if (field >= 0x7FF) return FromBits(sign | std::uint64_t{0x7FF} << 52);
  return FromBits(sign | std::uint64_t(field) << 52 | (kept & (kHiddenBit - 1)));
}

}  // namespace detail

// Multiplies two finite doubles with a single rounding, done in Pack.
CHECKLIB_INLINE double ExactProduct(double a, double b) {
  detail::Unpacked x = detail::Unpack(a), y = detail::Unpack(b);
  const bool negative = x.negative != y.negative;
  if (x.significand == 0 || y.significand == 0)
    return detail::FromBits(negative ? detail::kSignBit : 0);
  std::uint64_t high = 0, low = 0;
  detail::Multiply128(x.significand, y.significand, &high, &low);
  const int exponent = x.exponent + y.exponent;
  if (high == 0) return detail::Pack(negative, low, exponent, false);
  // Keep the top 64 of the product's at most 106 bits; the rest only says whether it was zero.
  const int shift = detail::BitLength(high);
  // `high` is between 1 and 2^42 - 1 here, so both shifts stay within 1 to 63. The leading bit of
  // `top` is set, which gives Pack the length it needs when sticky.
  const std::uint64_t top = high << (64 - shift) | low >> shift;
  const bool sticky = (low & ((std::uint64_t{1} << shift) - 1)) != 0;
  return detail::Pack(negative, top, exponent + shift, sticky);
}

// Adds two finite doubles with a single rounding. Zeros are handled first, because the alignment
// below relies on nonzero significands.
CHECKLIB_INLINE double ExactSum(double a, double b) {
  detail::Unpacked x = detail::Unpack(a), y = detail::Unpack(b);
  if (x.significand == 0 && y.significand == 0) {
    return detail::FromBits(x.negative && y.negative ? detail::kSignBit : 0);
  }
  if (x.significand == 0) return b;
  if (y.significand == 0) return a;
  // Makes x the larger in magnitude, so that the subtraction below cannot wrap and x's sign is the
  // result's.
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
    std::swap(x, y);
  }
  // Ten spare bits below each significand keep what the alignment shifts out of the smaller
  // one, except what lies well below the result's last place.
  std::uint64_t large = x.significand << 10, small = y.significand << 10;
  const int distance = x.exponent - y.exponent;
  bool sticky = false;
  if (distance >= 64) {
    sticky = true;
    small = 0;
  } else if (distance > 0) {
    // The low ten bits are zero, so this can be true only for a distance above 10. The difference
    // then stays close to `large` and long enough for Pack's sticky rule.
    sticky = (small & ((std::uint64_t{1} << distance) - 1)) != 0;
    small >>= distance;
  }
  if (x.negative == y.negative)
    return detail::Pack(x.negative, large + small, x.exponent - 10, sticky);
  // large - (small + d) = (large - small - 1) + (1 - d), with 1 - d again between 0 and 1.
  const std::uint64_t difference = large - small - (sticky ? 1 : 0);
  // Exact cancellation gives positive zero, whatever the operands' signs.
  if (difference == 0 && !sticky) return detail::FromBits(0);
  return detail::Pack(x.negative, difference, x.exponent - 10, sticky);
}

// Hashes the arguments after the program name. Each length goes in ahead of its bytes, so "ab" "c"
// and "a" "bc" feed different data, and it goes in low byte first on every machine. A null
// argument counts as empty.
CHECKLIB_INLINE std::uint64_t ArgumentSeed(int argc, const char* const* argv) {
  std::uint64_t hash = detail::kFnvOffsetBasis;
  const auto add = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= detail::kFnvPrime;
  };
  for (int i = 1; argv != nullptr && i < argc; ++i) {
    const std::string_view argument = argv[i] == nullptr ? "" : argv[i];
    const auto length = static_cast<std::uint64_t>(argument.size());
    for (int byte = 0; byte < 8; ++byte) add(static_cast<unsigned char>(length >> (8 * byte)));
    for (char c : argument) add(static_cast<unsigned char>(c));
  }
  return hash;
}

CHECKLIB_INLINE Random::Random(std::uint64_t seed) {
  for (std::uint64_t& word : state_) word = detail::SplitMix64(seed);
}

// At least one word must be nonzero: from four zeros Next returns 0 every time.
CHECKLIB_INLINE Random Random::WithState(std::uint64_t s0, std::uint64_t s1, std::uint64_t s2,
                                         std::uint64_t s3) {
  Random random(0);
  random.state_[0] = s0;
  random.state_[1] = s1;
  random.state_[2] = s2;
  random.state_[3] = s3;
  return random;
}

// The xoshiro256** step. The result and `t` both need the old s[1], so they are taken before the
// state is mixed, and the order of the XORs is part of the sequence.
CHECKLIB_INLINE std::uint64_t Random::Next() {
  std::uint64_t* s = state_;
  const std::uint64_t result = detail::RotateLeft(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = detail::RotateLeft(s[3], 45);
  return result;
}

// Takes the high word of Next() * bound, which avoids a division on most draws. Products whose low
// word is under 2^64 mod bound are redrawn, leaving every result equally likely. For bound 3 the
// threshold is 1, so only a low word of 0 is rejected.
CHECKLIB_INLINE std::uint64_t Random::Below(std::uint64_t bound) {
  if (bound == 0) FailGenerator(GeneratorFault::EmptyRange, "[0, 0)");
  std::uint64_t high = 0, low = 0;
  detail::Multiply128(Next(), bound, &high, &low);
  if (low < bound) {
    const std::uint64_t threshold = (0 - bound) % bound;
    while (low < threshold) detail::Multiply128(Next(), bound, &high, &low);
  }
  return high;
}

CHECKLIB_INLINE std::int64_t Random::Integer(std::int64_t lo, std::int64_t hi) {
  if (lo > hi) {
    FailGenerator(GeneratorFault::EmptyRange,
                  (ShortText("[") + DecimalText(lo) + ", " + DecimalText(hi) + "]").view());
  }
  // Unsigned arithmetic holds even the full signed range. For [-3, 3] the span is 6, and Below(7)
  // adds 0 to 6 to lo, modulo 2^64.
  const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
  // Here span + 1 would wrap to 0, and every 64-bit word is a valid result anyway.
  if (span == UINT64_MAX) return static_cast<std::int64_t>(Next());
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + Below(span + 1));
}

// Uses up a draw even when the outcome is certain: a numerator of 0 gives false, and one not below
// the denominator gives true.
CHECKLIB_INLINE bool Random::Chance(std::uint64_t numerator, std::uint64_t denominator) {
  return Below(denominator) < numerator;
}

CHECKLIB_INLINE double Random::Real(double lo, double hi) {
  if (!detail::IsFinite(lo) || !detail::IsFinite(hi) || !(lo < hi)) {
    FailGenerator(GeneratorFault::EmptyRealRange,
                  (ShortText("[") + RealText(lo) + ", " + RealText(hi) + ")").view());
  }
  const double span = ExactSum(hi, -lo);
  // hi - lo can overflow though both ends are finite, as for -1.5e308 and 1.5e308. The draw is
  // then made at half scale and doubled.
  const bool halved = !detail::IsFinite(span);
  const double halfLo = ExactProduct(lo, 0.5);
  const double halfSpan = ExactSum(ExactProduct(hi, 0.5), -halfLo);
  for (;;) {
    // An integer below 2^53 times a power of two: exact in any floating-point format.
    const double u = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    const double value = halved ? ExactProduct(ExactSum(halfLo, ExactProduct(halfSpan, u)), 2.0)
                                : ExactSum(lo, ExactProduct(span, u));
    // Rounding can bring the value up to hi, which lies outside the half-open range, so it is
    // drawn again.
    if (value < hi) return value;
  }
}

CHECKLIB_INLINE std::vector<std::int32_t> Random::Permutation(std::int64_t n) {
  if (n < 0 || n > INT32_MAX) FailGenerator(GeneratorFault::BadSize, DecimalText(n).view());
  std::vector<std::int32_t> items(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) items[static_cast<std::size_t>(i)] = i + 1;
  Shuffle(items);
  return items;
}

CHECKLIB_INLINE std::uint64_t Random::ChoiceIndex(std::uint64_t size) {
  if (size == 0) FailGenerator(GeneratorFault::EmptyChoice);
  return Below(size);
}

CHECKLIB_INLINE std::uint64_t Random::WeightedIndex(const std::uint64_t* weights,
                                                    std::size_t count) {
  if (count == 0) FailGenerator(GeneratorFault::EmptyChoice);
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Tested before adding, since a wrapped total would distort the odds.
    if (weights[i] > UINT64_MAX - total) FailGenerator(GeneratorFault::WeightsTooLarge);
    total += weights[i];
  }
  if (total == 0) FailGenerator(GeneratorFault::ZeroWeights);
  // Finds the weight whose stretch of the running sum holds `drawn`. With weights 2, 0, 3 a draw
  // of 2 passes the first two and gives index 2; a zero weight is never picked, and drawn < total
  // ends the loop within the array.
  const std::uint64_t drawn = Below(total);
  std::uint64_t sum = 0;
  std::size_t index = 0;
  while (sum + weights[index] <= drawn) sum += weights[index++];
  return index;
}

CHECKLIB_INLINE std::vector<std::int64_t> Random::Subset(std::int64_t n, std::int64_t k) {
  if (n < 0 || k < 0) {
    FailGenerator(GeneratorFault::BadSize, (DecimalText(n) + ", " + DecimalText(k)).view());
  }
  if (k > n) {
    FailGenerator(GeneratorFault::SubsetTooLarge,
                  (ShortText("k = ") + DecimalText(k) + ", n = " + DecimalText(n)).view());
  }
  std::set<std::int64_t> chosen;
  // Counted by i, since j would step past INT64_MAX after its last value.
  for (std::int64_t i = 0; i < k; ++i) {
    const std::int64_t j = n - k + 1 + i;
    const std::int64_t t = Integer(1, j);
    // Earlier rounds chose only numbers below j, so j is free whenever t is taken. Each round
    // therefore adds exactly one number, and k draws suffice. For n = 5 and k = 2, j is 4 and then
    // 5.
    chosen.insert(chosen.count(t) != 0 ? j : t);
  }
  return std::vector<std::int64_t>(chosen.begin(), chosen.end());
}

// Decodes a random Prüfer code of n - 2 labels; each code stands for one labelled tree, so all
// trees on 1 to n are equally likely. For n = 4 and code 2, 2 the edges are 1-2, 3-2 and 2-4.
CHECKLIB_INLINE std::vector<std::pair<std::int32_t, std::int32_t>> Random::Tree(std::int64_t n) {
  if (n < 1 || n > INT32_MAX) FailGenerator(GeneratorFault::BadSize, DecimalText(n).view());
  const auto size = static_cast<std::size_t>(n);
  std::vector<std::int32_t> code(size < 2 ? 0 : size - 2);
  for (std::int32_t& value : code) value = static_cast<std::int32_t>(Integer(1, n));
  // degree[v] - 1 is how often v is still to come in the code; a leaf has degree 1.
  std::vector<std::int32_t> degree(size + 1, 1);
  for (std::int32_t value : code) ++degree[static_cast<std::size_t>(value)];
  std::vector<std::pair<std::int32_t, std::int32_t>> edges;
  edges.reserve(size - 1);
  if (n == 1) return edges;
  std::int32_t next = 1;
  while (degree[static_cast<std::size_t>(next)] != 1) ++next;
  std::int32_t leaf = next;
  for (std::int32_t value : code) {
    edges.emplace_back(leaf, value);
    // A vertex that has just become a leaf behind the scan is used at once, since `next` only
    // moves forward; one ahead of it is found later.
    if (--degree[static_cast<std::size_t>(value)] == 1 && value < next) {
      leaf = value;
    } else {
      do {
        ++next;
      } while (degree[static_cast<std::size_t>(next)] != 1);
      leaf = next;
    }
  }
  edges.emplace_back(leaf, static_cast<std::int32_t>(n));
  return edges;
}

// A character repeated in the alphabet is proportionally likelier. Length 0 gives an empty string
// without a draw, but still needs a nonempty alphabet.
CHECKLIB_INLINE std::string Random::String(std::int64_t length, std::string_view alphabet) {
  if (length < 0) FailGenerator(GeneratorFault::BadSize, DecimalText(length).view());
  if (alphabet.empty()) FailGenerator(GeneratorFault::EmptyAlphabet);
  std::string text(static_cast<std::size_t>(length), '\0');
  for (char& c : text) c = alphabet[static_cast<std::size_t>(Below(alphabet.size()))];
  return text;
}

}  // namespace checklib
