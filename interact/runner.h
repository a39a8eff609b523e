// One interactive test from the command line to the printed verdict: the feedback folder, the
// passes, the transcript and the report. Portable C++ over processes.h.
#ifndef CHECKLIB_INTERACT_RUNNER_H_
#define CHECKLIB_INTERACT_RUNNER_H_

#include <cstdio>
#include <string>
#include <string_view>

#include "interact/options.h"

namespace interact {

// The runner's exit status when it could not run the test at all (a wrong command line, a
// program that cannot be started, a transcript that cannot be written).
inline constexpr int kRunnerFailed = 5;
// When the runner was interrupted: the programs are ended and no verdict is given.
inline constexpr int kRunnerInterrupted = 130;

// How long the interactor may take after the solution's time limit, to write its verdict.
inline constexpr long long kInteractorGraceMilliseconds = 1000;

// The transcript is cut at this size.
inline constexpr std::size_t kTranscriptCapacity = 1 << 20;

// At most this much of a feedback file is shown.
inline constexpr std::size_t kShownFeedbackSize = 4096;

// Runs the test and prints the verdict on `out`, the runner's own trouble on `err`. Returns the
// runner's exit status.
int RunTest(const Options& options, std::FILE* out, std::FILE* err);

// The bytes of a feedback file as they can be shown on a terminal: control bytes (and the C1
// controls of UTF-8) as \xNN, so none of them acts; tabs and line ends stay.
std::string Shown(std::string_view bytes);

}  // namespace interact

#endif  // CHECKLIB_INTERACT_RUNNER_H_
