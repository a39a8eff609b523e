// An input validator for the tests: n (1 to 1000), then n lines of two reals in [-1000, 1000]
// with one to three decimals, and a name of 1 to 10 lowercase letters on the last line.
#include "checklib/checklib.h"

int main(int argc, char** argv) {
  using namespace checklib;
  InitPlatform(argc, argv, Protocol::InputValidator);
  StartCheck();
  const long long n = InputScanner.ReadInteger(1, 1000, "n");
  InputScanner.ReadLineEnd();
  for (long long i = 0; i < n; ++i) {
    InputScanner.ReadReal(-1000, 1000, "x", 1, 3);
    InputScanner.ReadSpace();
    InputScanner.ReadReal(-1000, 1000, "y", 1, 3);
    InputScanner.ReadLineEnd();
  }
  CharSet lower;
  for (int c = 'a'; c <= 'z'; ++c) lower.Add(static_cast<unsigned char>(c));
  InputScanner.ReadLine("name", lower, 1, 10);
  FinishCheck(ResultOk, "");
}
