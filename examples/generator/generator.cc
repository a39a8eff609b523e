// A test for a made-up problem: n towns joined by n - 1 roads, each town with a name and a
// height, some of them capitals, then q queries. The same arguments give the same test with
// every compiler and on every system.
//
// Usage: generator N Q [SHAPE]   SHAPE: random (the default), path or star
#include <checklib/checklib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
  checklib::InitGenerator(argc, argv);
  const std::int64_t n = checklib::IntegerArgument(1, 2, 100000);
  const std::int64_t q = checklib::IntegerArgument(2, 0, 100000);
  const std::string_view shape =
      checklib::GeneratorArgumentCount() >= 3 ? checklib::TextArgument(3) : "random";
  checklib::Random rng(argc, argv);
  checklib::Writer& out = checklib::GeneratorOutput;

  std::vector<std::pair<std::int32_t, std::int32_t>> roads;
  if (shape == "random") {
    roads = rng.Tree(n);
  } else if (shape == "path" || shape == "star") {
    // The towns in a random order, so that town 1 is not always an end or the centre.
    const std::vector<std::int32_t> order = rng.Permutation(n);
    for (std::size_t i = 1; i < order.size(); ++i) {
      roads.emplace_back(shape == "path" ? order[i - 1] : order[0], order[i]);
    }
  } else {
    checklib::FailGenerator("the shape must be random, path or star");
  }
  rng.Shuffle(roads);

  out.Line(n, q);
  for (std::int64_t town = 1; town <= n; ++town) {
    // One draw a statement: C++ leaves the order of a call's arguments to the compiler.
    const std::string name = rng.String(rng.Integer(1, 10), "abcdefghijklmnopqrstuvwxyz");
    const double height = rng.Real(-100, 8848);
    out.Line(name, checklib::Fixed{height, 2});
  }
  for (const auto& [a, b] : roads) out.Line(a, b);
  const std::vector<std::int64_t> capitals = rng.Subset(n, rng.Integer(1, n < 5 ? n : 5));
  out.Write(capitals.size());
  out.Space();
  out.List(capitals);
  out.LineEnd();
  // Distances are asked three times as often as towns are renamed.
  const std::vector<std::string_view> kinds = {"dist", "rename"};
  for (std::int64_t i = 0; i < q; ++i) {
    const std::string_view kind = rng.WeightedChoice(kinds, std::vector<int>{3, 1});
    const std::int64_t town = rng.Integer(1, n);
    if (kind == "dist") {
      out.Line(kind, town, rng.Choice(capitals));
    } else {
      out.Line(kind, town, rng.String(rng.Integer(1, 10), "xyz"));
    }
  }
}
