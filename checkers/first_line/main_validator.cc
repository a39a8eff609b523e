/*
 * Runs the first-line comparison as an output validator.
 */
#include "first_line.h"

int main(int argc, char** argv) {
  checklib::InitPlatform(argc, argv, checklib::Protocol::OutputValidator);
  checklib::StartCheck();
  // Never returns: the check itself ends the program.
  CheckFirstLine();
}
