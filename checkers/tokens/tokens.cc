// checklib-tokens: the output's tokens must equal the answer's, in order, with any blanks
// between and around them.
#include "checkers.h"

using namespace checklib;

void CheckTokens() {
  FinishComparison(CompareTokens(OutputScanner, AnswerScanner),
                   {kWordUnit, kWordMissing, ShortText()}, OutputScanner, AnswerScanner);
}
