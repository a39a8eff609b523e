// The generator's writer on 10^7 integers, the values and separators of write_loop.c.
// Usage: write_integers > FILE
#include <cstdint>

#include "checklib.h"

int main(int argc, char** argv) {
  checklib::InitGenerator(argc, argv);
  checklib::Writer& out = checklib::GeneratorOutput;
  std::uint64_t x = 1;
  for (long i = 0; i < 10000000; ++i) {
    x = x * 6364136223846793005u + 1442695040888963407u;
    out.Write(x >> 34);
    out.Write(i % 10 == 9 ? '\n' : ' ');
  }
}
