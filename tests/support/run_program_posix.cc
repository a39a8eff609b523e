#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "run_program.h"

namespace testing_support {
namespace {

long long NowMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// In the child, on a failure to set up or start the program: tells the parent through the
// close-on-exec pipe, so that no exit status of the program itself is taken for it.
[[noreturn]] void ChildFailed(int failPipe) {
  const char failed = 1;
  (void)!write(failPipe, &failed, 1);
  _exit(127);
}

// Puts the program in a new process group in the background of its terminal, with `stty
// tostop`, and waits for it: this process stays the session leader in the foreground.
void RunInBackground(int failPipe) {
  termios modes;
  if (tcgetattr(0, &modes) != 0) ChildFailed(failPipe);
  modes.c_lflag |= TOSTOP;
  if (tcsetattr(0, TCSANOW, &modes) != 0) ChildFailed(failPipe);
  const pid_t program = fork();
  if (program < 0) ChildFailed(failPipe);
  if (program == 0) {
    if (setpgid(0, 0) != 0) ChildFailed(failPipe);
    return;
  }
  close(failPipe);
  int status = 0;
  while (waitpid(program, &status, WUNTRACED) < 0 && errno == EINTR) {
  }
  // A program stopped by the terminal would hang the test: report it as a signal instead.
  if (WIFSTOPPED(status)) {
    kill(program, SIGKILL);
    _exit(128 + WSTOPSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

// In the child: becomes the program.
[[noreturn]] void StartChild(const std::string& path, const std::vector<std::string>& args,
                             const RunOptions& options, int inRead, int outWrite, int errWrite,
                             int failPipe) {
  if (!options.terminal) {
    setsid();
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, 0);
  }
  if (options.terminal && (options.stdinPath || options.stdinPipe)) {
    // The terminal stays open in the program (as descriptor 3) when its streams are all
    // elsewhere: otherwise the terminal would hang up at once.
    if (dup2(0, 3) != 3) ChildFailed(failPipe);
  }
  if (options.stdinPath) {
    const int file = open(options.stdinPath->c_str(), O_RDONLY);
    if (file < 0) ChildFailed(failPipe);
    dup2(file, 0);
  } else if (options.stdinPipe) {
    dup2(inRead, 0);
  }
  if (options.stdinClosed) close(0);
  if (options.stdinWriteOnly) {
    const int sink = open("/dev/null", O_WRONLY);
    if (sink < 0 || dup2(sink, 0) != 0) ChildFailed(failPipe);
  }
  dup2(outWrite, 1);
  if (options.stderrPath) {
    const int file = open(options.stderrPath->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) ChildFailed(failPipe);
    dup2(file, 2);
  } else if (!options.background) {
    dup2(errWrite, 2);
  }
  if (options.gid && (setgroups(0, nullptr) != 0 || setgid(*options.gid) != 0)) {
    ChildFailed(failPipe);
  }
  if (options.uid && setuid(*options.uid) != 0) ChildFailed(failPipe);
  if (options.fileSizeLimit) {
    const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) ChildFailed(failPipe);
  }
  if (options.terminal && options.background) RunInBackground(failPipe);
  std::vector<char*> argv;
  std::string argv0 = options.argv0.value_or(path);
  argv.push_back(argv0.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  signal(SIGPIPE, SIG_DFL);
  signal(SIGXFSZ, SIG_DFL);
  execv(path.c_str(), argv.data());
  ChildFailed(failPipe);
}

}  // namespace

RunResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                     const RunOptions& options) {
  RunResult result;
  // A program that ends before reading all its input must not take the test down with it.
  signal(SIGPIPE, SIG_IGN);
  int inPipe[2], outPipe[2], errPipe[2], failPipe[2];
  if (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 ||
      pipe2(errPipe, O_CLOEXEC) != 0 || pipe2(failPipe, O_CLOEXEC) != 0) {
    result.setupFailed = true;
    return result;
  }
  int master = -1;
  const pid_t pid = options.terminal ? forkpty(&master, nullptr, nullptr, nullptr) : fork();
  if (pid < 0) {
    result.setupFailed = true;
    return result;
  }
  if (pid == 0) StartChild(path, args, options, inPipe[0], outPipe[1], errPipe[1], failPipe[1]);
  close(inPipe[0]);
  // The input is written while the streams are read, so that neither side waits on the other;
  // a program that stops reading early makes the write fail, which ends the writer.
  std::thread feeder([&, in = inPipe[1]] {
    if (options.stdinPipe) {
      const std::string& bytes = *options.stdinPipe;
      for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(in, bytes.data() + done, bytes.size() - done);
        if (n <= 0 && errno != EINTR) break;
        if (n > 0) done += static_cast<size_t>(n);
      }
    }
    if (!options.stdinPipeHeld) close(in);
  });
  close(outPipe[1]);
  close(errPipe[1]);
  close(failPipe[1]);
  if (master >= 0 && !options.terminalInput.empty()) {
    usleep(300 * 1000);
    (void)!write(master, options.terminalInput.data(), options.terminalInput.size());
  }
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
  feeder.join();
  if (options.stdinPipeHeld) close(inPipe[1]);
  // The pipe's writing end closes at exec: a byte in it means the program never started.
  char failed = 0;
  result.setupFailed = read(failPipe[0], &failed, 1) == 1;
  close(failPipe[0]);
  if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

RunOptions Unprivileged() {
  RunOptions options;
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (nobody != nullptr) {
      options.uid = nobody->pw_uid;
      options.gid = nobody->pw_gid;
    }
  }
  return options;
}

long PeakMemoryKiB(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  const RunResult run = RunProgram(PEAK_MEMORY_PATH, all);
  return run.out.empty() ? -1 : std::stol(run.out);
}

}  // namespace testing_support
