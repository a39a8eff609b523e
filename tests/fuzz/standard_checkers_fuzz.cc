// Drives the standard checkers over arbitrary output and answer contents and checks each
// verdict and comment against the independent model.
//
// Input layout: byte 0 picks the checker (modulo 7) and whether the output is the answer
// respelled (respell.h, seeded with bytes 1 and 2) followed by the output's bytes, as a
// contestant prints it right in other bytes, or only the output's bytes; bytes 1 and 2 the
// output's length (modulo what is left) and, for a respelled output, whether reads stop every
// few bytes so that the reader's buffer ends inside the tokens; then the output, then the
// answer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "checklib/checklib.h"
#include "respell.h"
#include "standard_check.h"

namespace {

testing_support::FakeSystem* Fake = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fake = new testing_support::FakeSystem(checklib::detail::StreamConsole);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const auto checker = static_cast<testing_support::StandardChecker>(data[0] % 7);
  const bool respelled = data[0] / 7 % 2 != 0;
  const unsigned seed = data[1] | data[2] << 8;
  const size_t outputSize = seed % (size - 2);
  data += 3;
  size -= 3;
  std::string output(reinterpret_cast<const char*>(data), outputSize);
  const std::string answer(reinterpret_cast<const char*>(data + outputSize), size - outputSize);
  if (respelled) {
    std::mt19937 random(seed);
    output = testing_support::Respelled(checker, answer, random) + output;
  }
  const size_t readLimit = respelled && seed % 2 != 0 ? 16 + seed % 113 : 0;
  const std::string differs =
      testing_support::CompareWithModel(*Fake, checker, output, answer, readLimit);
  if (!differs.empty()) {
    std::fprintf(stderr, "%s differs from the model: %s\n",
                 testing_support::StandardCheckerName(checker), differs.c_str());
    abort();
  }
  return 0;
}
