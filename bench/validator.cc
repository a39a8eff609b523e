// The benchmark's input validator over the library, in the formats of strict_loop.c:
//   validator lines|spaces   n, then n integers in [0, 10^9), one per line or on one line
//   validator reals          n, then n reals in [0, 1000] with exactly 6 decimals, one per line
//   validator line           one line of any bytes but LF, of any length
#include "checklib/checklib.h"

int main(int argc, char** argv) {
  using namespace checklib;
  InitPlatform(argc, argv, Protocol::InputValidator);
  StartCheck();
  FileScanner& in = InputScanner;
  const ShortText mode = Argument(1);
  if (mode == ShortText("line")) {
    CharSet any;
    for (int c = 0; c < 256; ++c) any.Add(static_cast<unsigned char>(c));
    in.ReadLine("line", any, 0, 1LL << 40);
  } else {
    const long long n = in.ReadInteger(1, 10000000, "n");
    in.ReadLineEnd();
    const bool reals = mode == ShortText("reals");
    const bool spaces = mode == ShortText("spaces");
    for (long long i = 0; i < n; ++i) {
      if (reals) {
        in.ReadReal(0, 1000, "x", 6, 6);
      } else {
        in.ReadInteger(0, 999999999, "a");
      }
      if (spaces && i + 1 < n) {
        in.ReadSpace();
      } else {
        in.ReadLineEnd();
      }
    }
  }
  in.ReadEnd();
  FinishCheck(ResultOk, "");
}
