// checklib-interact: runs an interactor and a solution against each other and prints the verdict.
#include <cstdio>
#include <string>
#include <vector>

#include "interact/options.h"
#include "interact/runner.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  interact::Options options;
  std::string error;
  if (!interact::ParseOptions(args, &options, &error)) {
    std::fprintf(stderr, "checklib-interact: %s\n%s", error.c_str(), interact::kUsage);
    return interact::kRunnerFailed;
  }
  return interact::RunTest(options, stdout, stderr);
}
