// The input validator of the example problem: n (1 to 100000) on the first line, then n
// integers of at most 10^9 in magnitude on the second, separated by single spaces.
#include "checklib.h"

int main(int argc, char** argv) {
  using namespace checklib;
  InitPlatform(argc, argv, Protocol::InputValidator);
  StartCheck();
  const long long n = InputScanner.ReadInteger(1, 100000, "n");
  InputScanner.ReadLineEnd();
  for (long long i = 0; i < n; ++i) {
    if (i > 0) InputScanner.ReadSpace();
    InputScanner.ReadInteger(-1000000000, 1000000000, "a_i");
  }
  InputScanner.ReadLineEnd();
  InputScanner.ReadEnd();
  FinishCheck(ResultOk, "");
}
