// The checkers and their programs as checkers/checkers.def lists them, for the tests that must
// cover every one.
#ifndef TESTS_SUPPORT_REGISTRY_H_
#define TESTS_SUPPORT_REGISTRY_H_

#include <string>
#include <vector>

#include "checklib/platform.h"

namespace testing_support {

struct RegisteredProgram {
  std::string checker;
  checklib::Protocol protocol;
  std::string program;
};

// The checkers' names, in the list's order.
std::vector<std::string> RegisteredCheckers();
// Every program: each checker under each protocol.
std::vector<RegisteredProgram> RegisteredPrograms();
// The program of `checker` under `protocol`; empty when the list has no such checker.
std::string ProgramOf(const std::string& checker, checklib::Protocol protocol);

}  // namespace testing_support

#endif  // TESTS_SUPPORT_REGISTRY_H_
