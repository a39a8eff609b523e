/*
 * Forks a child that becomes the requested program, gathers what it writes to standard output,
 * standard error and an optional pseudo-terminal, and reports how it ended. RunProgram makes the
 * pipes before the fork; StartChild puts them on the child's descriptors, drops privileges and
 * calls execv. Meanwhile the parent polls its ends until all have closed or the deadline passes,
 * and only then reaps the child. PeakMemoryKiB goes the same way through a helper program and
 * parses the number it prints.
 */
#include "run_program.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace testing_support {
namespace {

// The monotonic clock does not jump when the system time is set, so a deadline built on it holds.
long long NowMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// In the child: becomes the program or reports failure through exit status 127.
[[noreturn]] void StartChild(const std::string& path, const std::vector<std::string>& args,
                             const RunOptions& options, int outWrite, int errWrite) {
  // forkpty has already made the child a session leader with the slave on descriptor 0, so only a
  // plain fork needs this.
  if (!options.terminal) {
    setsid();
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, 0);
  }
  dup2(outWrite, 1);
  dup2(errWrite, 2);
  // The groups go first: once setuid has given up root, the process may no longer change them.
  if (options.gid && (setgroups(0, nullptr) != 0 || setgid(*options.gid) != 0)) _exit(127);
  if (options.uid && setuid(*options.uid) != 0) _exit(127);
  std::vector<char*> argv;
  std::string argv0 = options.argv0.value_or(path);
  argv.push_back(argv0.data());
  // argv points into these strings, so they have to live until execv.
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // An ignored signal stays ignored across exec; the default lets a write to a closed pipe end the
  // program.
  signal(SIGPIPE, SIG_DFL);
  execv(path.c_str(), argv.data());
  _exit(127);
}

}  // namespace

RunResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                     const RunOptions& options) {
  RunResult result;
  int outPipe[2], errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
    result.setupFailed = true;
    return result;
  }
  int master = -1;
  const pid_t pid = options.terminal ? forkpty(&master, nullptr, nullptr, nullptr) : fork();
  if (pid < 0) {
    result.setupFailed = true;
    return result;
  }
  if (pid == 0) StartChild(path, args, options, outPipe[1], errPipe[1]);
  // While the parent holds a writing end, reading would never report the end of that stream.
  close(outPipe[1]);
  close(errPipe[1]);
  if (options.stderrClosedPipe) {
    close(errPipe[0]);
    errPipe[0] = -1;
  }

  // Read every stream until it reports its end; the pseudo-terminal's master reports EIO once
  // the child and all its descendants have closed the slave.
  struct Stream {
    int fd;
    std::string* sink;
  } streams[3] = {{outPipe[0], &result.out}, {errPipe[0], &result.err}, {master, &result.terminal}};
  const long long deadline = NowMilliseconds() + options.timeoutMilliseconds;
  for (;;) {
    pollfd fds[3];
    int count = 0;
    int which[3];
    for (int i = 0; i < 3; ++i) {
      if (streams[i].fd >= 0) {
        // revents starts at 0, so after an interrupted poll no stream is read and the loop goes
        // round with the time left recomputed.
        fds[count] = {streams[i].fd, POLLIN, 0};
        which[count++] = i;
      }
    }
    if (count == 0) break;
    const long long left = deadline - NowMilliseconds();
    if (left <= 0) {
      result.hung = true;
      kill(pid, SIGKILL);
      break;
    }
    if (poll(fds, count, static_cast<int>(left)) < 0 && errno != EINTR) break;
    for (int k = 0; k < count; ++k) {
      if (fds[k].revents == 0) continue;
      Stream& stream = streams[which[k]];
      char buffer[65536];
      const ssize_t n = read(stream.fd, buffer, sizeof buffer);
      if (n > 0) {
        stream.sink->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(stream.fd);
        stream.fd = -1;
      }
    }
  }
  for (Stream& stream : streams) {
    if (stream.fd >= 0) close(stream.fd);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
    if (result.exitStatus == 127) result.setupFailed = true;
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

long PeakMemoryKiB(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  const RunResult run = RunProgram(PEAK_MEMORY_PATH, all);
  return run.out.empty() ? -1 : std::stol(run.out);
}

}  // namespace testing_support
