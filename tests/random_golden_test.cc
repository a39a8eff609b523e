// Golden vectors of the generators: the first values of every random operation for a few seeds,
// and the SHA-256 of a few generated tests, as committed. Every build runs it (release,
// sanitizers, Windows under wine), and the toolchain test builds it on the single header with
// clang and libc++ and as a 32-bit program: a value that depends on the compiler, the standard
// library, the word size or the floating-point unit fails here. A plain program, so that it
// builds where no GoogleTest does.
//   random_golden_test            checks, prints what differs, exit status 1 on a difference
//   random_golden_test --print    prints the table as computed, to review and commit
#if defined(GOLDEN_SINGLE_HEADER)
#include "checklib.h"
#else
#include "checklib/checklib.h"
#endif

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "sha256.h"

namespace {

using checklib::Random;

// Appends a value in decimal, with a space before it unless the text is still empty, so a list has
// no space at either end. The golden rows are compared as text, so this spacing is part of them.
template <typename Value>
void Add(std::string& text, const Value& value) {
  if (!text.empty()) text += ' ';
  text += std::to_string(value);
}

// Writes the bit pattern of the double as 16 hex digits, so that a difference in the last bit
// shows and no decimal rounding comes between: 1.0 becomes 3ff0000000000000. Copying the bytes
// avoids reading the double through a pointer of another type.
void AddBits(std::string& text, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Room for the 16 digits and the terminating NUL.
  char hex[24];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
  if (!text.empty()) text += ' ';
  text += hex;
}

template <typename Items>
std::string Joined(const Items& items) {
  std::string text;
  for (const auto& item : items) Add(text, item);
  return text;
}

// ---- The operations, each its first values from a fresh generator ----

struct Operation {
  // Also the key that main looks up in kVectors, so a renamed operation needs its rows renamed
  // too.
  const char* name;
  // A plain function pointer, so the lambdas below capture nothing and draw only from the
  // generator they are given.
  std::string (*values)(Random& rng);
};

// Within one entry the draws share a generator, so adding, removing or reordering a draw changes
// the values after it and calls for new golden rows. Other entries are unaffected, since main
// gives each a generator of its own.
const Operation kOperations[] = {
    {"Next",
     [](Random& rng) {
       std::string text;
       for (int i = 0; i < 4; ++i) Add(text, rng.Next());
       return text;
     }},
    {"Below",
     [](Random& rng) {
       std::string text;
       for (int i = 0; i < 8; ++i) Add(text, rng.Below(10));
       // A bound that a plain modulo would bias towards its lower third.
       for (int i = 0; i < 3; ++i) Add(text, rng.Below(3 * (std::uint64_t{1} << 62)));
       // The largest bound that 64 bits can hold.
       for (int i = 0; i < 2; ++i) Add(text, rng.Below(UINT64_MAX));
       return text;
     }},
    {"Integer",
     [](Random& rng) {
       std::string text;
       for (int i = 0; i < 8; ++i) Add(text, rng.Integer(-5, 5));
       // This range holds 2^64 values, a count that does not itself fit in 64 bits.
       for (int i = 0; i < 2; ++i) Add(text, rng.Integer(INT64_MIN, INT64_MAX));
       // A range of one value: the golden rows hold 7 here for each seed.
       Add(text, rng.Integer(7, 7));
       Add(text, rng.Integer(-1000000000000000000, 1000000000000000000));
       return text;
     }},
    {"Chance",
     [](Random& rng) {
       std::string text;
       for (int i = 0; i < 12; ++i) Add(text, rng.Chance(1, 3) ? 1 : 0);
       return text;
     }},
    {"Real",
     [](Random& rng) {
       std::string text;
       for (int i = 0; i < 3; ++i) AddBits(text, rng.Real(0, 1));
       for (int i = 0; i < 2; ++i) AddBits(text, rng.Real(-1e9, 1e9));
       // The width of this range exceeds DBL_MAX, so computing high minus low directly would
       // overflow to infinity.
       for (int i = 0; i < 2; ++i) AddBits(text, rng.Real(-DBL_MAX, DBL_MAX));
       // Both ends are subnormal, below the smallest normal double of about 2.2e-308. A
       // floating-point unit that flushes such numbers to zero would give other bits.
       AddBits(text, rng.Real(1e-310, 3e-310));
       // The two ends are neighbouring doubles with nothing between them, so this shows how the
       // result is rounded at the edge of a range.
       AddBits(text, rng.Real(1, 1 + DBL_EPSILON));
       return text;
     }},
    {"Shuffle",
     [](Random& rng) {
       std::vector<int> items = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
       rng.Shuffle(items);
       return Joined(items);
     }},
    {"Permutation", [](Random& rng) { return Joined(rng.Permutation(8)); }},
    {"Choice",
     [](Random& rng) {
       std::string text;
       const std::vector<std::string> items = {"a", "b", "c", "d", "e"};
       // The items are single letters, so they are joined without spaces, as in ddacde.
       for (int i = 0; i < 6; ++i) text += rng.Choice(items);
       return text;
     }},
    {"WeightedIndex",
     [](Random& rng) {
       std::string text;
       // The weight 0 stands at index 3, and no golden row holds a 3.
       const std::vector<int> weights = {1, 2, 3, 0, 4};
       for (int i = 0; i < 10; ++i) Add(text, rng.WeightedIndex(weights));
       return text;
     }},
    {"Subset",
     [](Random& rng) {
       std::string text = Joined(rng.Subset(20, 5));
       // A mark between the two subsets, which share one row.
       Add(text, -1);
       // A range of 10^18 is far too large to list or shuffle in memory, so this reaches the case
       // of few values out of very many.
       for (std::int64_t value : rng.Subset(1000000000000000000, 3)) Add(text, value);
       return text;
     }},
    {"Tree",
     [](Random& rng) {
       std::string text;
       // Each edge adds its two ends in the order given, so 8 vertices make 7 edges and 14
       // numbers. The order of the edges and of their ends is therefore fixed by the golden row as
       // well.
       for (const auto& [a, b] : rng.Tree(8)) {
         Add(text, a);
         Add(text, b);
       }
       return text;
     }},
    {"String", [](Random& rng) { return rng.String(16, "abc"); }},
};

struct Seed {
  // The key of this seed in kVectors; the generator itself gets only the number below.
  const char* name;
  std::uint64_t value;
};

// The count 4 passed to ArgumentSeed and the seed name "gen 10 5 a" repeat this list by hand, so
// change all three together.
const char* const kArguments[] = {"gen", "10", "5", "a"};

const Seed kSeeds[] = {
    {"0", 0},
    {"1", 1},
    {"20261225", 20261225},
    {"gen 10 5 a", checklib::ArgumentSeed(4, kArguments)},
};

// One expected row, found by the text of its seed and operation. Its place in the table does not
// matter, but each pair should occur once: the search in main runs to the end, so a later
// duplicate would win.
struct Vector {
  const char* seed;
  const char* operation;
  const char* values;
};

// Computed once and reviewed; the toolchain test shows that every build computes the same.
const Vector kVectors[] = {
    {"0", "Next",
     "11091344671253066420 13793997310169335082 1900383378846508768 7684712102626143532"},
    {"0", "Below",
     "6 7 1 4 7 9 4 5 11836129460849914212 12712453950362055597 930157115337144519 "
     "1967799970308132507 12079539854699322238"},
    {"0", "Integer",
     "1 3 -4 -1 3 5 -1 0 -2665238125909665999 -1496805473226810819 7 -865536217973149067"},
    {"0", "Chance", "0 0 1 0 0 0 0 0 0 0 1 1"},
    {"0", "Real",
     "3fe33d8be6d96ebe 3fe7edc3ef092ac8 3fba5f849d4933e0 c1a3e2ffa8ae7160 41bbc67f561d2dd0 "
     "7feffbe0dd767af1 ffc3e9f2112d0ab8 0000262123c25b8f 3ff0000000000000"},
    {"0", "Shuffle", "8 9 4 2 6 5 3 1 10 7"},
    {"0", "Permutation", "2 7 4 8 3 1 6 5"},
    {"0", "Choice", "ddacde"},
    {"0", "WeightedIndex", "4 4 1 2 4 4 2 2 4 4"},
    {"0", "Subset", "2 8 10 13 15 -1 422211523825315635 535654866267361172 999748436233786434"},
    {"0", "Tree", "2 5 3 6 5 1 1 4 4 6 6 8 7 8"},
    {"0", "String", "bcabccbbccaaabba"},
    {"1", "Next",
     "12966619160104079557 9600361134598540522 10590380919521690900 7218738570589545383"},
    {"1", "Below",
     "7 5 5 3 6 1 0 3 11997104969555769240 12902193876807556380 13243168910416670332 "
     "17206619296382044400 12342657103067243572"},
    {"1", "Integer",
     "2 0 1 -1 2 -4 -5 -1 -2450604114301859295 -8269493420433231408 7 914436333768832617"},
    {"1", "Chance", "0 0 0 0 0 1 1 0 0 0 0 0"},
    {"1", "Real",
     "3fe67e55eda1f8e2 3fe0a76ab2c8e6c9 3fe25f12eac10548 c1a9e8c697d51700 41b78168611eb344 "
     "ffe6cfb73b640098 ffeb73fec41c82bb 000020713dff0ad3 3ff0000000000000"},
    {"1", "Shuffle", "4 7 2 6 1 10 3 9 5 8"},
    {"1", "Permutation", "5 8 1 3 2 7 4 6"},
    {"1", "Choice", "dccbda"},
    {"1", "WeightedIndex", "4 2 2 2 4 1 0 2 4 2"},
    {"1", "Subset", "8 9 11 12 14 -1 71045216069212338 143572036744436293 381184446690617693"},
    {"1", "Tree", "1 6 3 5 7 5 5 4 4 6 6 2 2 8"},
    {"1", "String", "cbbbcaabcbccccbc"},
    {"20261225", "Next",
     "7146102108813480240 2309633385234630451 4174767992301929161 3233809940299360801"},
    {"20261225", "Below",
     "3 1 2 1 5 5 6 7 3697170977208653207 1260498171179456787 4923209200749478617 "
     "17829332624549337935 18296570316240124555"},
    {"20261225", "Integer",
     "-1 -4 -3 -4 1 1 2 3 4929561302944870943 1680664228239275717 7 933060116550307276"},
    {"20261225", "Chance", "0 1 1 1 0 0 0 0 1 1 0 0"},
    {"20261225", "Real",
     "3fd8cb0380671fd4 3fc006bba9d82580 3fccf7e0af6069e0 c1c35a731bddb96e 41a7355dde64bab0 "
     "7fc223bfc1ef08d4 7fd3f2d55b212a6e 00002d58ca3e33f2 3ff0000000000000"},
    {"20261225", "Shuffle", "7 1 6 5 3 10 8 9 2 4"},
    {"20261225", "Permutation", "5 8 6 3 7 2 1 4"},
    {"20261225", "Choice", "babacc"},
    {"20261225", "WeightedIndex", "2 1 1 1 2 2 4 4 1 0"},
    {"20261225", "Subset",
     "3 4 5 7 12 -1 570857987258054480 655848187920429684 731690177145120705"},
    {"20261225", "Tree", "1 4 3 2 4 2 6 2 2 5 7 5 5 8"},
    {"20261225", "String", "baaabbbcaabcccaa"},
    {"gen 10 5 a", "Next",
     "13539341970305394375 15279844964964531072 1811708800130680767 9542687344236939877"},
    {"gen 10 5 a", "Below",
     "7 8 0 5 1 1 4 0 6403905331111866038 13207449355955929714 12692076870603811916 "
     "2194442961238489934 13440615314515254066"},
    {"gen 10 5 a", "Integer",
     "3 4 -4 0 -4 -3 0 -5 8538540441482488051 -836811599101645330 7 834770308861556724"},
    {"gen 10 5 a", "Chance", "0 0 1 0 1 1 0 1 0 0 0 0"},
    {"gen 10 5 a", "Real",
     "3fe77cacf93312e4 3fea819d4143f80f 3fb9247b8e0c3d00 4180821a57fa3000 c1c6a820b56d1273 "
     "ffe3d7ee050e9d88 ffaaaad054dcef20 000013b4f80026ae 3ff0000000000000"},
    {"gen 10 5 a", "Shuffle", "7 3 5 2 6 9 4 1 10 8"},
    {"gen 10 5 a", "Permutation", "2 5 4 7 3 1 8 6"},
    {"gen 10 5 a", "Choice", "deacaa"},
    {"gen 10 5 a", "WeightedIndex", "4 4 0 2 1 1 2 0 2 4"},
    {"gen 10 5 a", "Subset",
     "2 3 10 12 15 -1 35270122897188684 189945693074640702 473957772083637408"},
    {"gen 10 5 a", "Tree", "3 6 4 7 6 1 7 5 5 1 1 2 2 8"},
    {"gen 10 5 a", "String", "ccabaababcccacbb"},
};

// ---- Generated tests, captured from the generator's standard output ----

std::string Captured;

// Takes the place of the system's standard output write. It appends, since the output may come in
// several pieces, and reports the full size as written so that the caller sees no short write.
long CaptureStandardOutput(const void* data, std::size_t size) {
  Captured.append(static_cast<const char*>(data), size);
  return static_cast<long>(size);
}

struct GeneratedTest {
  const char* name;
  // Receives the library's shared GeneratorOutput. Each function seeds its own Random, so the
  // tests do not depend on one another's draws.
  void (*write)(checklib::Writer& out);
  // Compared as text with the result of Sha256Hex, over the exact bytes, separators and line ends
  // included.
  const char* sha256;
};

const GeneratedTest kTests[] = {
    {"100000 integers, one a line",
     [](checklib::Writer& out) {
       Random rng(1);
       for (int i = 0; i < 100000; ++i) out.Line(rng.Integer(-1000000000, 1000000000));
     },
     "28a3574b3a1e3ad52d9302a0d0a9cf03f80a415dd541c4d8b492d87ee7346820"},
    {"20000 reals with 6 decimals, 5 a line",
     [](checklib::Writer& out) {
       Random rng(2);
       for (int i = 0; i < 4000; ++i) {
         for (int j = 0; j < 5; ++j) {
           // The space goes only between numbers, so a line ends right after its fifth; 4000 lines
           // of 5 make the 20000.
           if (j > 0) out.Space();
           out.Write(checklib::Fixed{rng.Real(-1e6, 1e6), 6});
         }
         out.LineEnd();
       }
     },
     "ec9163733831604b9747dde152c673e264c43d53a4314bf9b14d7722078e9f78"},
    {"a shuffled tree of 20000 vertices and a permutation",
     [](checklib::Writer& out) {
       Random rng(3);
       // The tree, the shuffle and the permutation draw from one generator in this order, and
       // swapping any two of them changes the digest.
       auto edges = rng.Tree(20000);
       rng.Shuffle(edges);
       for (const auto& [a, b] : edges) out.Line(a, b);
       out.List(rng.Permutation(20000));
       out.LineEnd();
     },
     "ba961b1ce08b9a11a6542a89152a9ea0bd6df46ee0064189c252dbe6db6ff072"},
    {"strings, a subset and weighted choices",
     [](checklib::Writer& out) {
       Random rng(4);
       // The length is an argument, so it is drawn before the letters of the string.
       for (int i = 0; i < 1000; ++i) out.Line(rng.String(rng.Integer(1, 50), "abcdefghij"));
       // The separator stands between the values only, so the last one needs the LineEnd that
       // follows.
       out.List(rng.Subset(1000000000, 1000), '\n');
       out.LineEnd();
       const std::vector<std::string_view> words = {"alpha", "beta", "gamma"};
       for (int i = 0; i < 1000; ++i)
         out.Line(rng.WeightedChoice(words, std::vector<int>{5, 0, 1}));
     },
     "6d18756746414d918bc345c953ac85579f40aacce0fc0167848f9e7b07a3baf1"},
};

}  // namespace

// Recomputes each seed and operation pair, then each generated test, and either compares or
// prints. A mismatch does not stop the run, so one run lists all the differences.
int main(int argc, char** argv) {
  const bool print = argc > 1 && std::string_view(argv[1]) == "--print";
  int failures = 0, cases = 0;
  for (const Seed& seed : kSeeds) {
    for (const Operation& operation : kOperations) {
      // A fresh generator for each pair keeps a change in one operation from shifting the values
      // of the next.
      Random rng(seed.value);
      const std::string got = operation.values(rng);
      if (print) {
        // Printed in the form of a kVectors row, ready to paste; the comparison and the counts are
        // skipped.
        std::printf("{\"%s\", \"%s\", \"%s\"},\n", seed.name, operation.name, got.c_str());
        continue;
      }
      const Vector* want = nullptr;
      for (const Vector& vector : kVectors) {
        // The views compare characters; comparing the const char pointers would only compare
        // addresses.
        if (std::string_view(vector.seed) == seed.name &&
            std::string_view(vector.operation) == operation.name) {
          want = &vector;
        }
      }
      ++cases;
      // The null test comes first because the second operand reads through the pointer. A pair
      // without a row thus counts as a failure instead of passing unnoticed.
      if (want == nullptr || got != want->values) {
        ++failures;
        std::printf("FAIL seed %s, %s:\n  got  %s\n  want %s\n", seed.name, operation.name,
                    got.c_str(), want == nullptr ? "(no golden vector)" : want->values);
      }
    }
  }

  // Has to be in place before the first test writes, or its bytes would go to the real standard
  // output. The reports below use printf, which does not pass through this hook.
  checklib::System.writeStandardOutput = CaptureStandardOutput;
  for (const GeneratedTest& test : kTests) {
    // All tests append to the same string, so each must start from an empty one.
    Captured.clear();
    test.write(checklib::GeneratorOutput);
    // Hands over whatever the writer still holds; without it the digest could miss the end of the
    // test.
    checklib::GeneratorOutput.Flush();
    const std::string digest = testing_support::Sha256Hex(Captured);
    if (print) {
      // The digest is to be copied into kTests; the byte count is only for the reader.
      std::printf("%s: %s (%llu bytes)\n", test.name, digest.c_str(),
                  static_cast<unsigned long long>(Captured.size()));
      continue;
    }
    ++cases;
    if (digest != test.sha256) {
      ++failures;
      std::printf("FAIL %s:\n  got  %s\n  want %s\n", test.name, digest.c_str(), test.sha256);
    }
  }
  // Puts the native operations back, so that later writes through the library no longer land in
  // Captured.
  checklib::System = checklib::NativeSystemOps;
  // Nothing was compared when printing, so there is no summary and the status is 0.
  if (print) return 0;
  std::printf("golden vectors: %d of %d cases pass\n", cases - failures, cases);
  return failures == 0 ? 0 : 1;
}
