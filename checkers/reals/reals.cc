// checklib-reals4, -reals6, -reals9: every token of the output must be a real within an
// absolute or relative error of 1e-4, 1e-6 or 1e-9 of the answer's; a token of the answer that
// is not a number must match exactly.
#include "checkers.h"

using namespace checklib;

void CheckReals(double tolerance) {
  FinishComparison(CompareReals(OutputScanner, AnswerScanner, tolerance),
                   {kNumber, kNumberMissing, kAReal}, OutputScanner, AnswerScanner);
}

void CheckReals4() { CheckReals(1e-4); }
void CheckReals6() { CheckReals(1e-6); }
void CheckReals9() { CheckReals(1e-9); }
