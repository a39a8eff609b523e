// The program entry of a standard checker under the native protocol.
#include "checklib/checklib.h"

// The checker's body, in its own source: reads the scanners and ends the check.
[[noreturn]] void Check();

int main(int argc, char** argv) {
  checklib::InitPlatform(argc, argv);
  checklib::StartCheck();
  Check();
}
