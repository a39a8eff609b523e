// The ping-pong benchmark's interactor on the library: the input file holds N; it answers each
// of the solution's N numbers with the number plus one, then accepts once the solution's output
// has ended. Built from the single header, as a judging tool builds a package's interactor.
#include "checklib.h"

using namespace checklib;

int main(int argc, char** argv) {
  InitPlatform(argc, argv, Protocol::Interactor);
  StartCheck();
  const long long count = InputScanner.ReadInteger(1, 100000000);
  for (long long i = 1; i <= count; ++i) {
    const long long value = OutputScanner.ReadInteger(1, count);
    if (value != i) FinishCheck(ResultWrongAnswer, DecimalText(value));
    Solution.Write(value + 1);
    Solution.Write('\n');
  }
  FinishCheck(ResultOk, "");
}
