/*
 * Turns checkers/checkers.def into tables by including it three times, each time with a different
 * macro defined to pick its entries. The programs are the cross product of checkers and protocols,
 * in list order, with exceptions replacing single program names. ProgramOf searches that product,
 * so the naming rule lives in one place.
 */
#include "registry.h"

#include <iterator>

namespace testing_support {
namespace {

struct ProtocolEntry {
  checklib::Protocol protocol;
  const char* suffix;
};

struct ProgramEntry {
  const char* checker;
  checklib::Protocol protocol;
  const char* program;
};

constexpr const char* kCheckers[] = {
#define CHECKER(name, body, source) name,
#include "checkers/checkers.def"
};

constexpr ProtocolEntry kProtocols[] = {
#define PROTOCOL(protocol, suffix) {checklib::Protocol::protocol, suffix},
#include "checkers/checkers.def"
};

// Empty entry last, so that the list may hold none of its own.
constexpr ProgramEntry kExceptions[] = {
#define PROGRAM(name, protocol, program) {name, checklib::Protocol::protocol, program},
#include "checkers/checkers.def"
    {"", checklib::Protocol::Native, ""},
};

}  // namespace

std::vector<std::string> RegisteredCheckers() {
  return std::vector<std::string>(std::begin(kCheckers), std::end(kCheckers));
}

std::vector<RegisteredProgram> RegisteredPrograms() {
  std::vector<RegisteredProgram> programs;
  for (const char* checker : kCheckers) {
    for (const ProtocolEntry& protocol : kProtocols) {
      // The name is the checker's plus the protocol's suffix unless an exception matches both; the
      // exception replaces the whole name, and with several matches the last one wins.
      std::string program = std::string(checker) + protocol.suffix;
      for (const ProgramEntry& exception : kExceptions) {
        // The std::string makes this compare text instead of pointers.
        if (checker == std::string(exception.checker) && protocol.protocol == exception.protocol) {
          program = exception.program;
        }
      }
      programs.push_back({checker, protocol.protocol, program});
    }
  }
  return programs;
}

std::string ProgramOf(const std::string& checker, checklib::Protocol protocol) {
  for (const RegisteredProgram& program : RegisteredPrograms()) {
    if (program.checker == checker && program.protocol == protocol) return program.program;
  }
  return "";
}

}  // namespace testing_support
