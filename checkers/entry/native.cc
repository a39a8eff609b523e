// The program entry of a standard checker under the native protocol.
#include "standard_checkers.h"

// The build names the body of each checker.
#ifndef CHECKER_BODY
#error "CHECKER_BODY names the checker's body"
#endif

int main(int argc, char** argv) {
  checklib::InitPlatform(argc, argv);
  checklib::StartCheck();
  CHECKER_BODY();
}
