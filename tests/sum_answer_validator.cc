// An answer validator for the tests, of the example problem's answers: the sum of the input's
// integers, alone on its line.
#include "checklib/checklib.h"

int main(int argc, char** argv) {
  using namespace checklib;
  InitPlatform(argc, argv, Protocol::AnswerValidator);
  StartCheck();
  const long long n = InputScanner.ReadInteger(1, 100000, "n");
  InputScanner.ReadLineEnd();
  long long sum = 0;
  for (long long i = 0; i < n; ++i) {
    if (i > 0) InputScanner.ReadSpace();
    sum += InputScanner.ReadInteger(-1000000000, 1000000000, "a_i");
  }
  const long long answer = AnswerScanner.ReadInteger(-100000000000000, 100000000000000, "sum");
  AnswerScanner.Ensure(answer == sum, "the sum is " + DecimalText(sum));
  AnswerScanner.ReadLineEnd();
  FinishCheck(ResultOk, "");
}
