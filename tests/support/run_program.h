// Runs a real program as a testing system would: its own process, real files, real streams,
// optionally a pseudo-terminal as its controlling terminal.
#ifndef TESTS_SUPPORT_RUN_PROGRAM_H_
#define TESTS_SUPPORT_RUN_PROGRAM_H_

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct RunOptions {
  // Run under a new pseudo-terminal that becomes the controlling terminal; otherwise the child
  // starts a new session with no controlling terminal at all.
  bool terminal = false;
  // argv[0] as the program sees it; the path by default.
  std::optional<std::string> argv0;
  // Standard error is a pipe whose reading end is already closed.
  bool stderrClosedPipe = false;
  // Drop root to this user and group before starting the program (fails the run if it cannot).
  std::optional<unsigned> uid;
  std::optional<unsigned> gid;
  // The program is killed after this long, and the run is marked as hung.
  int timeoutMilliseconds = 20000;
  // A limit on the size of files the program writes (RLIMIT_FSIZE), in bytes.
  std::optional<unsigned long> fileSizeLimit;
  // Standard error goes to this file instead of a pipe.
  std::optional<std::string> stderrPath;
  // With `terminal`: typed on the terminal a while after the program started, so that the
  // program has to wait for it.
  std::string terminalInput;
  // With `terminal`: the program runs in a background process group of the terminal, which
  // has `stty tostop` set, and standard error is the terminal too.
  bool background = false;
  // Standard input is this file, or a pipe the runner writes these bytes into and then
  // closes; otherwise the null device (with `terminal`, the terminal).
  std::optional<std::string> stdinPath;
  std::optional<std::string> stdinPipe;
  // With `stdinPipe`: the pipe stays open after its bytes, as a writer that pauses for longer
  // than the program runs, and closes only once the program has ended.
  bool stdinPipeHeld = false;
  // Standard input is closed, or open for writing only: there is nothing the program can read.
  bool stdinClosed = false;
  bool stdinWriteOnly = false;
};

struct RunResult {
  int exitStatus = -1;  // -1 when the program did not exit normally
  int signal = 0;
  bool hung = false;
  bool setupFailed = false;  // the program could not be started as asked
  std::string out;           // standard output
  std::string err;           // standard error
  std::string terminal;      // what reached the pseudo-terminal
};

// The peak resident memory of a program run to its end, in KiB. It is started from a small
// helper process: memory counted before exec would otherwise include the test's own.
long PeakMemoryKiB(const std::string& program, const std::vector<std::string>& args);

RunResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                     const RunOptions& options = {});

#if !defined(_WIN32)
// Options that run the program as the user nobody where the tests run as root, who may open
// any file; the program must then be where that user can reach it.
RunOptions Unprivileged();
#endif

}  // namespace testing_support

#endif  // TESTS_SUPPORT_RUN_PROGRAM_H_
