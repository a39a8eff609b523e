// The runner's command line. Portable C++.
#ifndef CHECKLIB_INTERACT_OPTIONS_H_
#define CHECKLIB_INTERACT_OPTIONS_H_

#include <string>
#include <vector>

namespace interact {

struct Options {
  // Empty: no transcript, and the programs are connected to each other directly.
  std::string transcriptPath;
  long long timeLimitMilliseconds = 10000;
  // How many passes a multi-pass interactor may ask for with nextpass.in, the first included.
  int passes = 2;
  std::string interactor;
  std::string input;
  std::string answer;
  // Given to the interactor after the feedback folder.
  std::vector<std::string> interactorFlags;
  // The solution's path, then its arguments.
  std::vector<std::string> solution;
};

inline constexpr char kUsage[] =
    "usage: checklib-interact [--transcript FILE] [--time-limit SECONDS] [--passes N]\n"
    "                         INTERACTOR INPUT ANSWER [FLAGS...] -- SOLUTION [ARGS...]\n";

// Reads the arguments after the program's name. False, with why in `error`, when they do not
// make a command line of the runner.
bool ParseOptions(const std::vector<std::string>& args, Options* options, std::string* error);

}  // namespace interact

#endif  // CHECKLIB_INTERACT_OPTIONS_H_
