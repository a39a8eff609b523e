// checklib-reals4, -reals6, -reals9: every token of the output must be a real within an
// absolute or relative error of 1e-4, 1e-6 or 1e-9 of the answer's; a token of the answer that
// is not a number must match exactly.
#include "checklib/checklib.h"

using namespace checklib;

// The tolerance is 10 to the minus this; the build makes one checker for each.
#ifndef TOLERANCE_DIGITS
#define TOLERANCE_DIGITS 6
#endif

namespace {

constexpr double Tolerance(int digits) {
  double tolerance = 1;
  for (int i = 0; i < digits; ++i) tolerance /= 10;
  return tolerance;
}

}  // namespace

[[noreturn]] void Check() {
  FinishComparison(CompareReals(OutputScanner, AnswerScanner, Tolerance(TOLERANCE_DIGITS)),
                   {Cp866Text("Число "), Cp866Text("числа "), Cp866Text("вещественное число")},
                   OutputScanner, AnswerScanner);
}
