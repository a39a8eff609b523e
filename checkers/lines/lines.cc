// checklib-lines: every line of the output must equal the answer's, trailing spaces and tabs
// aside; empty lines at the end of either file do not count.
#include "checkers.h"

using namespace checklib;

void CheckLines() {
  FinishComparison(CompareLines(OutputScanner, AnswerScanner),
                   {kLineUnit, kLineMissing, ShortText()}, OutputScanner, AnswerScanner);
}
