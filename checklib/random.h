// Random test data that comes out the same, bit for bit, with every compiler, standard library,
// word size and system: every value is computed from the generator's 64-bit words by the
// integer arithmetic written down here, never by a <random> distribution, a platform-width type,
// long double or the floating-point unit's own rounding. Portable C++: no system calls.
//
// The generator is xoshiro256** (Blackman and Vigna), state s[0..3] of 64 bits each:
//   result = rotl(s[1] * 5, 7) * 9
//   t = s[1] << 17;  s[2] ^= s[0];  s[3] ^= s[1];  s[1] ^= s[2];  s[0] ^= s[3];
//   s[2] ^= t;  s[3] = rotl(s[3], 45)
// Its state is filled from a 64-bit seed by splitmix64, four outputs in order s[0]..s[3]:
//   x += 0x9E3779B97F4A7C15;  z = x;
//   z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
//   output z ^ (z >> 31)
// Random(argc, argv) takes its seed from ArgumentSeed below. Every operation draws whole words
// from the generator, and how many it draws depends only on its arguments and the words drawn.
// Draw one value a statement: in f(rng.Integer(1, 9), rng.Integer(1, 9)) the compiler chooses
// which argument is drawn first, and g++ and clang choose differently.
#ifndef CHECKLIB_RANDOM_H_
#define CHECKLIB_RANDOM_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "checklib/generator.h"

namespace checklib {

// The seed of a generator's command line: FNV-1a of 64 bits (offset basis 0xCBF29CE484222325,
// prime 0x100000001B3: for each byte, h ^= byte, h *= prime) over the arguments 1 to argc-1,
// each as its length in 8 bytes, least significant first, followed by its bytes. Argument 0 is
// left out, since the program's path changes from machine to machine; the lengths keep the
// boundaries, so "1 23" and "12 3" are different tests, as are "a" and "a ''".
std::uint64_t ArgumentSeed(int argc, const char* const* argv);

// Exact IEEE 754 double arithmetic in integers, rounded to nearest with ties to even, with
// subnormals, and overflow to infinity: what SSE2 computes, on x87 too. Finite operands only.
double ExactSum(double a, double b);
double ExactProduct(double a, double b);

class Random {
 public:
  explicit Random(std::uint64_t seed);
  // Seeded from ArgumentSeed(argc, argv): the same arguments give the same test.
  Random(int argc, const char* const* argv) : Random(ArgumentSeed(argc, argv)) {}
  // A generator in the given state, as the algorithm's published test vectors start it; not
  // all zero.
  static Random WithState(std::uint64_t s0, std::uint64_t s1, std::uint64_t s2, std::uint64_t s3);

  // The generator's next 64-bit word.
  std::uint64_t Next();

  // Uniform in [0, bound), bound > 0, by Lemire's multiply-and-reject: m = x * bound in 128
  // bits; while the low half of m is below (2^64 - bound) mod bound, draw x again; the result
  // is the high half of m. No bias for any bound; usually one word.
  std::uint64_t Below(std::uint64_t bound);
  // Uniform in [lo, hi], any 64-bit range: Below(hi - lo + 1) + lo in 64-bit two's complement,
  // or one whole word when the range is all 2^64 values.
  std::int64_t Integer(std::int64_t lo, std::int64_t hi);
  // True with probability numerator / denominator: Below(denominator) < numerator.
  bool Chance(std::uint64_t numerator, std::uint64_t denominator);

  // A double in [lo, hi) from one word: u = (word >> 11) * 2^-53, exactly one of the 2^53
  // multiples of 2^-53 in [0, 1); the result is lo + (hi - lo) * u, each of the three
  // operations rounded as IEEE 754 doubles (ExactSum, ExactProduct). When hi - lo overflows,
  // it is 2 * (lo/2 + (hi/2 - lo/2) * u) instead. Rounding can give hi itself (always for
  // u > 1/2 when hi is the double after lo): such a draw is rejected and a new word drawn.
  double Real(double lo, double hi);

  // Fisher-Yates from the back: for i = n-1 down to 1, swap element i with element Below(i+1).
  template <typename RandomIt>
  void Shuffle(RandomIt first, RandomIt last) {
    const auto size = static_cast<std::uint64_t>(last - first);
    for (std::uint64_t i = size; i > 1; --i) {
      using std::swap;
      swap(first[static_cast<std::ptrdiff_t>(i - 1)], first[static_cast<std::ptrdiff_t>(Below(i))]);
    }
  }
  template <typename Container>
  void Shuffle(Container& items) {
    Shuffle(std::begin(items), std::end(items));
  }

  // 1..n in the order Shuffle gives them; n from 0 to 2^31 - 1.
  std::vector<std::int32_t> Permutation(std::int64_t n);

  // One element, the one at Below(size).
  template <typename RandomIt>
  auto& Choice(RandomIt first, RandomIt last) {
    return first[static_cast<std::ptrdiff_t>(
        ChoiceIndex(static_cast<std::uint64_t>(last - first)))];
  }
  template <typename Container>
  const auto& Choice(const Container& items) {
    return Choice(std::begin(items), std::end(items));
  }
  template <typename T>
  T Choice(std::initializer_list<T> items) {
    return Choice(items.begin(), items.end());
  }

  // An index drawn with probability weight / total: r = Below(total), then the first index
  // whose running sum of weights exceeds r. Weights are integers, none negative, total
  // from 1 to 2^64 - 1.
  template <typename Weights>
  std::size_t WeightedIndex(const Weights& weights) {
    std::vector<std::uint64_t> exact;
    for (const auto& weight : weights) {
      static_assert(std::is_integral_v<std::decay_t<decltype(weight)>>,
                    "weights are integers, so that every choice is exact");
      if constexpr (std::is_signed_v<std::decay_t<decltype(weight)>>) {
        if (weight < 0) FailGenerator(GeneratorFault::NegativeWeight);
      }
      exact.push_back(static_cast<std::uint64_t>(weight));
    }
    return static_cast<std::size_t>(WeightedIndex(exact.data(), exact.size()));
  }
  // The element at WeightedIndex(weights); the two have the same length.
  template <typename Items, typename Weights>
  const auto& WeightedChoice(const Items& items, const Weights& weights) {
    if (std::size(items) != std::size(weights)) FailGenerator(GeneratorFault::WeightCount);
    return std::begin(items)[static_cast<std::ptrdiff_t>(WeightedIndex(weights))];
  }

  // k different numbers of 1..n, ascending, every such set equally likely, by Floyd's
  // algorithm: for j = n-k+1 to n, t = Integer(1, j); take t, or j when t is taken already.
  std::vector<std::int64_t> Subset(std::int64_t n, std::int64_t k);

  // The edges of a tree on the vertices 1..n, every one of the n^(n-2) labelled trees equally
  // likely: a Pruefer sequence of n-2 draws Integer(1, n), decoded by the linear method (join
  // the smallest leaf to the sequence's next number; the last edge joins the remaining leaf to
  // n). Each edge is {leaf, parent} in decoding order; shuffle them when the order must not
  // tell anything. n from 1 to 2^31 - 1.
  std::vector<std::pair<std::int32_t, std::int32_t>> Tree(std::int64_t n);

  // `length` characters, each alphabet[Below(alphabet.size())].
  std::string String(std::int64_t length, std::string_view alphabet);

 private:
  std::uint64_t ChoiceIndex(std::uint64_t size);
  std::uint64_t WeightedIndex(const std::uint64_t* weights, std::size_t count);

  std::uint64_t state_[4];
};

}  // namespace checklib

#endif  // CHECKLIB_RANDOM_H_
