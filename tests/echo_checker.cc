// A custom checker that echoes the whole output, read with its own stop set, as the comment of
// a wrong answer: CR and LF from the contestant's file reach the final report.
#include "checklib/checklib.h"

using namespace checklib;

// The same checker is built once for each protocol.
#ifndef ECHO_CHECKER_PROTOCOL
#define ECHO_CHECKER_PROTOCOL Native
#endif

int main(int argc, char** argv) {
  InitPlatform(argc, argv, Protocol::ECHO_CHECKER_PROTOCOL);
  StartCheck();
  FinishCheck(ResultWrongAnswer, OutputScanner.ReadToken(CharSet{}, CharSet{}));
}
