// A custom checker that echoes the whole output, read with its own stop set, as the comment of
// a wrong answer: CR and LF from the contestant's file reach the final report.
#include "checklib/checklib.h"

using namespace checklib;

int main(int argc, char** argv) {
  InitPlatform(argc, argv);
  StartCheck();
  FinishCheck(ResultWrongAnswer, OutputScanner.ReadToken(CharSet{}, CharSet{}));
}
