// checklib-integers: every token of the output must be an integer equal in value to the
// answer's, of any length.
#include "checkers.h"

using namespace checklib;

void CheckIntegers() {
  FinishComparison(CompareIntegers(OutputScanner, AnswerScanner),
                   {kNumber, kNumberMissing, kAnInteger}, OutputScanner, AnswerScanner);
}
