/*
 * Checks a seeded random generator and its software double arithmetic against references: known
 * output words, the processor's own floating point, and the frequencies that even draws should
 * give. Generators start from constant seeds, so a run repeats the same draws and a count's
 * tolerance gives the same verdict each time. The frequency tests collect draws in ordered
 * containers, reduced to one form where several spellings mean the same result, then compare the
 * number of distinct results and the count of each. The last test runs misuses inside a fake
 * system and compares the exit status and console text.
 */
#include "checklib/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "cp866.h"
#include "fake_system.h"

namespace {

using checklib::Random;

// Copies the bytes, because reading a double through a pointer to an integer would break the
// aliasing rules. FromBits(1) is the smallest positive subnormal, 2^-1074.
double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The inverse of FromBits: 0.0 gives 0, while -0.0 gives only the top bit, 0x8000000000000000.
std::uint64_t BitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// ---- The generator and its seed ----

TEST(RandomTest, Xoshiro256StarStarGivesItsPublishedVector) {
  // The reference implementation's first outputs from the state {1, 2, 3, 4}.
  const std::uint64_t expected[] = {11520,
                                    0,
                                    1509978240,
                                    1215971899390074240,
                                    1216172134540287360,
                                    607988272756665600,
                                    16172922978634559625u,
                                    8476171486693032832u,
                                    10595114339597558777u,
                                    2904607092377533576};
  // The four words become the state directly, without seeding. The first output follows by hand
  // from the second word: 2 * 5 = 10, rotated left by 7 is 1280, times 9 is 11520. The step then
  // turns that word into 0, hence the second output.
  Random rng = Random::WithState(1, 2, 3, 4);
  for (std::uint64_t want : expected) EXPECT_EQ(rng.Next(), want);
}

TEST(RandomTest, SeedIsSplitMix64OfTheSeed) {
  // splitmix64 from 0 gives 0xE220A8397B1DCDAF, 0x6E789E6AA1B965F4, 0x06C45D188009454F,
  // 0xF88BB8A8724C81EC: the state of Random(0).
  Random seeded(0);
  Random stated = Random::WithState(0xE220A8397B1DCDAF, 0x6E789E6AA1B965F4, 0x06C45D188009454F,
                                    0xF88BB8A8724C81EC);
  // An output is computed from one state word, so a single match would say little. Eight steps let
  // all four words reach the outputs.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(seeded.Next(), stated.Next()) << "word " << i;
}

TEST(RandomTest, ArgumentSeedKeepsEveryArgumentAndItsBoundaries) {
  struct Row {
    const char* name;
    // Whole argument vectors, program name first, as main receives them.
    std::vector<const char*> a, b;
  };
  const Row rows[] = {
      {"the last argument", {"gen", "10", "5", "a"}, {"gen", "10", "5", "b"}},
      {"where one argument ends", {"gen", "1", "23"}, {"gen", "12", "3"}},
      {"an empty argument more", {"gen", "a"}, {"gen", "a", ""}},
      {"one empty argument or none", {"gen"}, {"gen", ""}},
      {"the order", {"gen", "1", "2"}, {"gen", "2", "1"}},
      {"a space inside", {"gen", "1 2"}, {"gen", "1", "2"}},
  };
  for (const Row& row : rows) {
    // Without the lengths in the hash, "1", "23" and "12", "3" would both feed it the bytes 123
    // and collide.
    EXPECT_NE(checklib::ArgumentSeed(static_cast<int>(row.a.size()), row.a.data()),
              checklib::ArgumentSeed(static_cast<int>(row.b.size()), row.b.data()))
        << row.name;
  }
  // The program's path is left out; with no arguments the hash is FNV-1a's offset basis.
  const char* here[] = {"/usr/bin/gen", "7"};
  const char* there[] = {"C:\\tests\\gen.exe", "7"};
  EXPECT_EQ(checklib::ArgumentSeed(2, here), checklib::ArgumentSeed(2, there));
  // The count of 1 covers the program name alone, so the "7" behind it in the array must not be
  // read.
  EXPECT_EQ(checklib::ArgumentSeed(1, here), 0xCBF29CE484222325u);
  // One argument "a": its length 1 as 8 bytes, then 'a', through FNV-1a.
  std::uint64_t hash = 0xCBF29CE484222325u;
  // The length goes in low byte first, so the 1 leads and seven zeros follow.
  for (int byte : {1, 0, 0, 0, 0, 0, 0, 0, int{'a'}}) {
    // The product wraps modulo 2^64, which FNV-1a relies on; the unsigned type makes that well
    // defined.
    hash = (hash ^ byte) * 0x100000001B3u;
  }
  const char* a[] = {"gen", "a"};
  EXPECT_EQ(checklib::ArgumentSeed(2, a), hash);
}

// ---- Exact double arithmetic against the hardware ----

// Doubles where rounding is hard: subnormals, the largest values, ties and carries.
std::vector<double> HardDoubles() {
  // Pairs of these hit the rounding rules. 2^53 + 1 is a tie that falls to the even 2^53, while
  // (2^53 + 2) + 1 is a tie that rises to 2^53 + 4. All values are finite, so no sum or product
  // can be a NaN, whose bits could differ without meaning anything.
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                0.5,
                                1.5,
                                3.0,
                                0.1,
                                DBL_MAX,
                                -DBL_MAX,
                                DBL_MIN,
                                -DBL_MIN,
                                DBL_EPSILON,
                                1 + DBL_EPSILON,
                                1 - DBL_EPSILON / 2,
                                FromBits(1),
                                FromBits(2),
                                FromBits(3),
                                -FromBits(1),
                                FromBits(0x000FFFFFFFFFFFFF),
                                FromBits(0x0010000000000001),
                                FromBits(0x7FEFFFFFFFFFFFFE),
                                FromBits(0x3FEFFFFFFFFFFFFF),
                                FromBits(0x4340000000000000),
                                FromBits(0x4340000000000001),
                                9007199254740993.0,
                                1e300,
                                -1e300,
                                1e-300,
                                1e-310,
                                4503599627370496.5};
  return values;
}

// Compares bits, since == would accept 0.0 where -0.0 is due.
bool SameDouble(double a, double b) { return BitsOf(a) == BitsOf(b); }

TEST(RandomTest, ExactArithmeticRoundsAsIeeeDoubles) {
  // Where the compiler's doubles are IEEE doubles rounded at every operation (SSE2, any 64-bit
  // target), the hardware is the reference; an x87 build has only the golden vectors.
  if (FLT_EVAL_METHOD != 0) GTEST_SKIP() << "the floating-point unit keeps excess precision";
  const std::vector<double> hard = HardDoubles();
  for (double a : hard) {
    // Both orders of a pair are tried, and each value with itself.
    for (double b : hard) {
      // The volatile store fixes each result as a 64-bit double before it is compared.
      volatile double sum = a + b, product = a * b;
      EXPECT_PRED2(SameDouble, checklib::ExactSum(a, b), sum) << a << " + " << b;
      EXPECT_PRED2(SameDouble, checklib::ExactProduct(a, b), product) << a << " * " << b;
    }
  }
  // Random bit patterns, with exponents drawn close together (cancellation, ties) and far
  // apart (sticky bits), subnormals and overflow included.
  Random rng(99);
  for (int i = 0; i < 300000; ++i) {
    // Exponent fields run from 0, the subnormals, to 2046; 2047 would mean infinity or NaN.
    const std::uint64_t field = rng.Below(2047);
    // The sum is taken signed and then clamped to 0..2046: field 10 with -60 gives -50, which
    // becomes 0. In unsigned arithmetic it would wrap to a huge value and be clamped to 2046
    // instead.
    const std::uint64_t nearField = std::min<std::uint64_t>(
        2046, static_cast<std::uint64_t>(std::max<std::int64_t>(
                  0, static_cast<std::int64_t>(field) + rng.Integer(-60, 60))));
    const std::uint64_t otherField = rng.Chance(1, 2) ? nearField : rng.Below(2047);
    // A shift by 12 leaves the 52 fraction bits. A quarter of the time the second fraction differs
    // from the first in its low three bits at most, so with equal exponents and opposite signs
    // nearly everything cancels.
    const std::uint64_t fraction = rng.Next() >> 12, otherFraction = rng.Chance(1, 4)
                                                                         ? fraction ^ rng.Below(8)
                                                                         : rng.Next() >> 12;
    // The parts do not overlap: the shift by 63 keeps one random bit as the sign, the exponent
    // takes bits 52 to 62 and the fraction the rest.
    const double a = FromBits(rng.Next() << 63 | field << 52 | fraction);
    const double b = FromBits(rng.Next() << 63 | otherField << 52 | otherFraction);
    volatile double sum = a + b, product = a * b;
    // An assertion that stops at the first mismatch, so that a broken routine does not print
    // hundreds of thousands of failures.
    ASSERT_PRED2(SameDouble, checklib::ExactSum(a, b), sum) << a << " + " << b;
    ASSERT_PRED2(SameDouble, checklib::ExactProduct(a, b), product) << a << " * " << b;
  }
}

// ---- Integers ----

TEST(RandomTest, BelowAndIntegerStayInTheirRange) {
  struct Row {
    const char* name;
    // Both ends belong to the range.
    std::int64_t lo, hi;
  };
  const Row rows[] = {
      {"one value", 7, 7},
      {"two values", 0, 1},
      {"negative", -10, -3},
      {"around zero", -5, 5},
      {"the whole 64 bits", INT64_MIN, INT64_MAX},
      {"all but one value", INT64_MIN, INT64_MAX - 1},
      {"the top", INT64_MAX - 2, INT64_MAX},
      {"the bottom", INT64_MIN, INT64_MIN + 2},
  };
  for (const Row& row : rows) {
    Random rng(5);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
      const std::int64_t value = rng.Integer(row.lo, row.hi);
      ASSERT_GE(value, row.lo) << row.name;
      ASSERT_LE(value, row.hi) << row.name;
      seen.insert(value);
    }
    // Subtracted as unsigned, because INT64_MAX - INT64_MIN overflows a signed type; here it gives
    // 2^64 - 1.
    const std::uint64_t span =
        static_cast<std::uint64_t>(row.hi) - static_cast<std::uint64_t>(row.lo);
    // Only small ranges can be exhausted by 2000 draws. The condition also keeps span + 1 from
    // wrapping to 0 for the whole 64 bits.
    if (span < 20) {
      EXPECT_EQ(seen.size(), span + 1) << row.name << ": every value comes up";
    }
  }
}

TEST(RandomTest, BelowHasNoModuloBias) {
  // For 3 * 2^62 a plain x % bound gives the lowest third of the values twice as often as the
  // rest: half the draws instead of a third. Lemire's method keeps it at a third.
  Random rng(11);
  const std::uint64_t bound = 3 * (std::uint64_t{1} << 62);
  int low = 0;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) low += rng.Below(bound) < (std::uint64_t{1} << 62) ? 1 : 0;
  // The standard deviation is about 82, so 600 leaves ample room for chance, while the biased
  // method would land near 15000, 5000 too high.
  EXPECT_NEAR(low, draws / 3, 600);
  // The same for a small bound: every residue about as often.
  std::map<std::uint64_t, int> counts;
  for (int i = 0; i < 70000; ++i) ++counts[rng.Below(7)];
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, 10000, 500) << value;
}

// ---- Reals ----

TEST(RandomTest, RealStaysInTheHalfOpenRange) {
  struct Row {
    const char* name;
    double lo, hi;
    bool spread;  // wide enough in doubles to check that both ends are reached
  };
  const Row rows[] = {
      {"unit", 0, 1, true},
      {"negative", -5, -4.5, true},
      {"the whole range of doubles", -DBL_MAX, DBL_MAX, true},
      {"from the largest down", DBL_MAX / 2, DBL_MAX, true},
      {"subnormals", 0, 1e-310, true},
      {"one double wide: only lo", 1, 1 + DBL_EPSILON, false},
      {"two doubles wide, where rounding reaches hi", 1e16, 1e16 + 4, false},
  };
  for (const Row& row : rows) {
    Random rng(3);
    // Each starts at the opposite end, so the first draw replaces both.
    double least = row.hi, most = row.lo;
    for (int i = 0; i < 5000; ++i) {
      const double value = rng.Real(row.lo, row.hi);
      ASSERT_GE(value, row.lo) << row.name;
      // Strictly below hi, even where rounding pulls upwards: near 1e16 doubles are 2 apart, so a
      // result computed above 1e16 + 3 rounds to 1e16 + 4, the excluded end.
      ASSERT_LT(value, row.hi) << row.name;
      least = std::min(least, value);
      most = std::max(most, value);
    }
    if (row.spread) {
      // Spread over the range, not stuck at one end.
      // A quarter of the range, in halves so that the whole range of doubles does not overflow.
      const double quarter = (row.hi / 2 - row.lo / 2) / 2;
      EXPECT_LT(least, row.lo + quarter) << row.name;
      EXPECT_GT(most, row.hi - quarter) << row.name;
    } else {
      // These ranges hold only one or two doubles, so lo itself has to come up.
      EXPECT_EQ(least, row.lo) << row.name;
    }
  }
}

TEST(RandomTest, RealOfTheUnitRangeIsTheTop53BitsOfAWord) {
  // Two generators with one seed stay in step only if each Real takes exactly one word.
  Random rng(8), words(8);
  for (int i = 0; i < 100; ++i) {
    // The divisor is 2^53, so the division is exact and the largest result is 1 - 2^-53, still
    // below 1. That is why plain equality is right here.
    EXPECT_EQ(rng.Real(0, 1), static_cast<double>(words.Next() >> 11) / 9007199254740992.0) << i;
  }
}

// ---- Orders, choices and shapes ----

TEST(RandomTest, ShuffleReachesEveryOrderEvenly) {
  // Drawing from [0, i) instead of [0, i] (Sattolo's algorithm) would give only the 2 cyclic
  // orders of three, and a biased loop some orders more than others.
  Random rng(21);
  std::map<std::vector<int>, int> counts;
  for (int i = 0; i < 6000; ++i) {
    // Starts from the same order each time. Shuffling the previous result again would blend
    // successive shuffles and could hide a bias.
    std::vector<int> items = {1, 2, 3};
    rng.Shuffle(items);
    ++counts[items];
  }
  // The loop below sees only orders that occurred, so a missing one has to be caught here.
  EXPECT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, 1000, 150);
}

TEST(RandomTest, PermutationHoldsOneToN) {
  Random rng(2);
  for (std::int64_t n : {0, 1, 2, 10, 1000}) {
    std::vector<std::int32_t> items = rng.Permutation(n);
    // Sorting drops the order and leaves the contents to check: each of 1..n exactly once, and
    // nothing for n = 0.
    std::sort(items.begin(), items.end());
    std::vector<std::int32_t> expected(static_cast<std::size_t>(n));
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(items, expected) << "n = " << n;
  }
}

TEST(RandomTest, SubsetIsSortedDistinctAndEven) {
  Random rng(4);
  struct Row {
    std::int64_t n, k;
  };
  // The last row has a set far too large to list in memory, so the draw must not depend on
  // building it.
  for (const Row& row : {Row{0, 0}, Row{5, 0}, Row{5, 5}, Row{10, 3}, Row{INT64_MAX, 4}}) {
    const std::vector<std::int64_t> subset = rng.Subset(row.n, row.k);
    EXPECT_EQ(static_cast<std::int64_t>(subset.size()), row.k) << row.n << " " << row.k;
    // Looks for a neighbour pair whose left value is not smaller. Finding none means strictly
    // ascending, so sorted and distinct at once; {1, 3, 3} would stop at the two threes.
    EXPECT_TRUE(std::adjacent_find(subset.begin(), subset.end(), std::greater_equal<>()) ==
                subset.end())
        << row.n << " " << row.k;
    for (std::int64_t value : subset) {
      EXPECT_GE(value, 1);
      EXPECT_LE(value, row.n);
    }
  }
  // All 6 pairs of 1..4 about equally often.
  std::map<std::vector<std::int64_t>, int> counts;
  for (int i = 0; i < 6000; ++i) ++counts[rng.Subset(4, 2)];
  EXPECT_EQ(counts.size(), 6u);
  for (const auto& [pair, count] : counts) EXPECT_NEAR(count, 1000, 150);
}

// A tree: n - 1 edges between 1..n that join every vertex.
bool IsTree(std::int64_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& edges) {
  // With exactly n - 1 edges, the absence of a cycle is enough to prove that all vertices are
  // joined.
  if (static_cast<std::int64_t>(edges.size()) != n - 1) return false;
  // Vertices count from 1, so slot 0 stays unused.
  std::vector<std::int32_t> root(static_cast<std::size_t>(n + 1));
  std::iota(root.begin(), root.end(), 0);
  // Union-find lookup that points each visited vertex at its grandparent, which keeps the chains
  // short for the tree of 5000.
  const auto find = [&root](std::int32_t v) {
    while (root[v] != v) v = root[v] = root[root[v]];
    return v;
  };
  for (const auto& [a, b] : edges) {
    // The range tests must come first, since find indexes root with the vertex. Equal roots mean
    // the edge closes a cycle, which covers loops and repeated edges too.
    if (a < 1 || a > n || b < 1 || b > n || find(a) == find(b)) return false;
    root[find(a)] = find(b);
  }
  // Each accepted edge merged two components, so n - 1 of them have reduced n components to one.
  return true;
}

TEST(RandomTest, TreeIsATreeAndEveryLabelledTreeComes) {
  Random rng(6);
  for (std::int64_t n : {1, 2, 3, 10, 5000}) EXPECT_TRUE(IsTree(n, rng.Tree(n))) << "n = " << n;
  // Cayley: 4^2 = 16 labelled trees on 4 vertices, each about as often.
  std::map<std::set<std::pair<int, int>>, int> counts;
  for (int i = 0; i < 16000; ++i) {
    std::set<std::pair<int, int>> edges;
    // The smaller end goes first and the edges go into a set, so a tree counts as the same one
    // whatever order or direction its edges come in.
    for (const auto& [a, b] : rng.Tree(4)) edges.insert({std::min(a, b), std::max(a, b)});
    ++counts[edges];
  }
  EXPECT_EQ(counts.size(), 16u);
  for (const auto& [tree, count] : counts) EXPECT_NEAR(count, 1000, 150);
}

TEST(RandomTest, ChoicesFollowTheirWeights) {
  Random rng(7);
  const std::vector<int> weights = {0, 1, 3, 0};
  std::map<std::size_t, int> counts;
  for (int i = 0; i < 8000; ++i) ++counts[rng.WeightedIndex(weights)];
  // Checked before the lookups below, because counts[1] would insert a missing key and change the
  // size.
  EXPECT_EQ(counts.size(), 2u) << "a weight of 0 is never chosen";
  // The weights add up to 4, so index 1 expects a quarter of the 8000 draws and index 2 three
  // quarters.
  EXPECT_NEAR(counts[1], 2000, 200);
  EXPECT_NEAR(counts[2], 6000, 200);
  // The largest total there is: the last weight takes all but one value.
  const std::vector<std::uint64_t> huge = {1, UINT64_MAX - 1};
  for (int i = 0; i < 100; ++i) EXPECT_EQ(rng.WeightedIndex(huge), 1u);
  const std::vector<std::string> items = {"x", "y"};
  EXPECT_EQ(rng.WeightedChoice(items, std::vector<int>{0, 5}), "y");
  EXPECT_EQ(rng.Choice({42}), 42);
  for (char c : rng.String(200, "ab")) EXPECT_TRUE(c == 'a' || c == 'b');
  EXPECT_EQ(rng.String(0, "ab"), "");
}

// ---- Mistakes in the generator ----

TEST(RandomTest, MistakesEndTheGeneratorWithStatus1AndTheirMessage) {
  struct Row {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*call)(Random& rng);
    std::string message;
  };
  const Row rows[] = {
      {"integer range", [](Random& rng) { rng.Integer(5, 3); }, "Empty integer range [5, 3]"},
      {"below 0", [](Random& rng) { rng.Below(0); }, "Empty integer range [0, 0)"},
      {"empty real range", [](Random& rng) { rng.Real(1, 1); },
       "Empty or infinite real range [1, 1)"},
      {"reversed real range", [](Random& rng) { rng.Real(2, -2); },
       "Empty or infinite real range [2, -2)"},
      {"infinite real range", [](Random& rng) { rng.Real(0, DBL_MAX * 2); },
       "Empty or infinite real range [0, inf)"},
      {"empty choice",
       [](Random& rng) {
         const std::vector<int> none;
         rng.Choice(none);
       },
       "Choice from an empty set"},
      {"negative weight",
       [](Random& rng) {
         rng.WeightedIndex(std::vector<int>{1, -1});
       },
       "Negative weight"},
      {"zero weights",
       [](Random& rng) {
         rng.WeightedIndex(std::vector<int>{0, 0});
       },
       "All weights are zero"},
      {"weights beyond 64 bits",
       [](Random& rng) {
         // As 64-bit numbers these would wrap to a total of 0, so the overflow needs its own
         // message rather than the one for zero weights.
         rng.WeightedIndex(std::vector<std::uint64_t>{UINT64_MAX, 1});
       },
       "The weights add up to more than 2^64 - 1"},
      {"weights and items differ",
       [](Random& rng) {
         rng.WeightedChoice(std::vector<int>{1, 2}, std::vector<int>{1});
       },
       "The number of weights differs from the number of items"},
      {"subset too large", [](Random& rng) { rng.Subset(3, 5); },
       "Subset larger than the set: k = 5, n = 3"},
      {"negative permutation", [](Random& rng) { rng.Permutation(-1); }, "Invalid size -1"},
      {"permutation beyond 32 bits", [](Random& rng) { rng.Permutation(1LL << 31); },
       "Invalid size 2147483648"},
      {"empty tree", [](Random& rng) { rng.Tree(0); }, "Invalid size 0"},
      {"empty alphabet", [](Random& rng) { rng.String(3, ""); }, "Empty alphabet"},
  };
  for (const Row& row : rows) {
    // A new system for each row, so the console holds that row's output alone.
    testing_support::FakeSystem system;
    const int status = system.Run({"gen"}, [&row] {
      Random rng(1);
      row.call(rng);
    });
    EXPECT_EQ(status, 1) << row.name;
    // Compares the whole console text, so extra output fails as well as a wrong message.
    EXPECT_EQ(system.console, row.message + "\n") << row.name;
  }
}

}  // namespace
