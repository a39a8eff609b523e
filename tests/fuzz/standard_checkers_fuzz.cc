// Drives the standard checkers over arbitrary output and answer contents and checks each
// verdict and comment against the independent model.
//
// Input layout: byte 0 picks the checker, bytes 1 and 2 the output's length (modulo what is
// left); then the output, then the answer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "checklib/checklib.h"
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
  const size_t outputSize = (data[1] | data[2] << 8) % (size - 2);
  data += 3;
  size -= 3;
  const std::string output(reinterpret_cast<const char*>(data), outputSize);
  const std::string answer(reinterpret_cast<const char*>(data + outputSize), size - outputSize);
  const std::string differs = testing_support::CompareWithModel(*Fake, checker, output, answer);
  if (!differs.empty()) {
    std::fprintf(stderr, "%s differs from the model: %s\n",
                 testing_support::StandardCheckerName(checker), differs.c_str());
    abort();
  }
  return 0;
}
