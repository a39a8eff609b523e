// The two programs of an interactive run on a POSIX system: fork and exec, pipes, one process
// group, poll, and on Linux the runner as the subreaper of everything the programs start.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <cstdlib>
#include <string>

#include "interact/processes.h"

namespace interact {

const int kKillSignal = SIGKILL;
const int kBrokenPipeSignal = SIGPIPE;

namespace {

// Wakes the poll loop from the signal handlers: a child ended, or the runner was interrupted.
constinit int WakePipe[2] = {-1, -1};
constinit volatile sig_atomic_t InterruptedBySignal = 0;

void OnChild(int) {
  const int saved = errno;
  const char byte = 0;
  (void)!::write(WakePipe[1], &byte, 1);
  errno = saved;
}

void OnInterrupt(int) {
  InterruptedBySignal = 1;
  OnChild(0);
}

constexpr int kInterruptSignals[] = {SIGINT, SIGTERM, SIGHUP};

// One direction of a relayed run: bytes read from one program, not yet written to the other.
// The buffer holds as much as a pipe does, so a program that stops reading stalls its writer
// as a direct pipe would.
struct Channel {
  static constexpr std::size_t kCapacity = 64 * 1024;
  int from = -1;
  int to = -1;
  std::size_t head = 0;
  std::size_t tail = 0;
  char buffer[kCapacity] = {};
};

void CloseDescriptor(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A pipe whose ends no program inherits; the runner has one thread, so nothing can start a
// program between the two calls.
bool MakePipe(int ends[2]) {
  if (::pipe(ends) != 0) return false;
  ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
  return true;
}

// Makes sure descriptors 0, 1 and 2 are taken, so that no pipe of the run becomes one of them.
void HoldStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) < 0) ::open("/dev/null", O_RDWR);
  }
}

// In the child: the streams in place, the signals as a fresh program expects them, then exec.
// On failure the errno goes to the parent through the close-on-exec pipe.
[[noreturn]] void BecomeProgram(const std::vector<std::string>& args, int input, int output,
                                pid_t group, int failPipe) {
  ::setpgid(0, group);
  for (const int signal : kInterruptSignals) ::signal(signal, SIG_DFL);
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGCHLD, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (::dup2(input, 0) < 0 || ::dup2(output, 1) < 0) {
    const int error = errno;
    (void)!::write(failPipe, &error, sizeof error);
    ::_exit(127);
  }
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  const int error = errno;
  (void)!::write(failPipe, &error, sizeof error);
  ::_exit(127);
}

// Starts one program in `group` (0: a new group led by it). Returns its pid, or -1 with `error`.
pid_t Launch(const std::vector<std::string>& args, int input, int output, pid_t group,
             std::string* error) {
  int failPipe[2];
  if (!MakePipe(failPipe)) {
    *error = strerror(errno);
    return -1;
  }
  const pid_t pid = ::fork();
  if (pid == 0) BecomeProgram(args, input, output, group, failPipe[1]);
  CloseDescriptor(failPipe[1]);
  if (pid < 0) {
    *error = strerror(errno);
    CloseDescriptor(failPipe[0]);
    return -1;
  }
  // Set from both sides, so that the group exists whichever of the two runs first.
  ::setpgid(pid, group == 0 ? pid : group);
  int childError = 0;
  ssize_t got;
  do {
    got = ::read(failPipe[0], &childError, sizeof childError);
  } while (got < 0 && errno == EINTR);
  CloseDescriptor(failPipe[0]);
  if (got > 0) {
    *error = strerror(childError);
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return -1;
  }
  return pid;
}

ProgramEnd EndFromStatus(int status) {
  if (WIFEXITED(status)) return {ProgramEnd::Exited, WEXITSTATUS(status)};
  return {ProgramEnd::Signaled, WTERMSIG(status)};
}

#if defined(__linux__)
// The children the runner has now: the programs, and whatever they started that was orphaned
// and came to the runner as their subreaper.
std::vector<pid_t> CurrentChildren() {
  std::vector<pid_t> children;
  DIR* tasks = ::opendir("/proc/self/task");
  if (tasks == nullptr) return children;
  while (const dirent* task = ::readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    const std::string path = std::string("/proc/self/task/") + task->d_name + "/children";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, got);
    ::close(fd);
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find(' ', at);
      const std::string word = text.substr(at, end - at);
      if (!word.empty()) children.push_back(static_cast<pid_t>(std::atol(word.c_str())));
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  ::closedir(tasks);
  return children;
}
#else
std::vector<pid_t> CurrentChildren() { return {}; }
#endif

}  // namespace

struct ProcessPair::State {
  pid_t pids[2] = {-1, -1};
  bool ended[2] = {false, false};
  // Whether the solution was told that the interactor's side had closed, and whether it had
  // ended before that.
  bool toldSolution = false;
  bool solutionEndedUntold = false;
  // The solution's output has ended. Its input is then not ended with the interactor's
  // output, but held until the interactor has accepted: a solution whose output ended is
  // ending, or done, and what it comes to must not be taken for what the interactor's end did.
  bool solutionOutputEnded = false;
  bool solutionInputHeld = false;
  pid_t group = -1;
  // Indexed by Direction: from the solution to the interactor, and back.
  Channel channels[2];
  std::vector<Event> queued;
  // The runner's own handling of the signals it takes over for the run, given back at its end.
  bool handling = false;
  struct sigaction saved[5];
};

namespace {

// Closes the reading end (`source`) or the writing end of a channel. What is closed because
// the interactor's side closed (its output ended, its input is gone) tells the solution so:
// the solution is looked at first, so that an end it had come to by itself is known to be
// its own. Nothing else tells it anything: its own end closed first.
void CloseEnd(ProcessPair::State& s, int channel, bool source) {
  int& fd = source ? s.channels[channel].from : s.channels[channel].to;
  if (fd < 0) return;
  const bool interactorClosed =
      channel == 0 ? source && s.channels[0].to < 0 : !source && s.channels[1].from < 0;
  if (channel == 0 && source && !interactorClosed) s.solutionOutputEnded = true;
  if (channel == 1 && interactorClosed && s.solutionOutputEnded && !s.solutionInputHeld) {
    s.solutionInputHeld = true;
    return;
  }
  if (interactorClosed && !s.toldSolution) {
    siginfo_t info = {};
    const bool ended = s.ended[1] || (::waitid(P_PID, static_cast<id_t>(s.pids[1]), &info,
                                               WEXITED | WNOHANG | WNOWAIT) == 0 &&
                                      info.si_pid == s.pids[1]);
    if (ended) s.solutionEndedUntold = true;
    s.toldSolution = true;
  }
  CloseDescriptor(fd);
}

}  // namespace

ProcessPair::ProcessPair() : state_(std::make_unique<State>()) {}

ProcessPair::~ProcessPair() { EndAll(); }

std::string ProcessPair::Start(const Programs& programs) {
  State& s = *state_;
  HoldStandardDescriptors();
#if defined(__linux__)
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
  if (WakePipe[0] < 0) {
    if (!MakePipe(WakePipe)) return strerror(errno);
    ::fcntl(WakePipe[0], F_SETFL, O_NONBLOCK);
    ::fcntl(WakePipe[1], F_SETFL, O_NONBLOCK);
  }
  struct sigaction action = {};
  action.sa_handler = OnChild;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  ::sigaction(SIGCHLD, &action, &s.saved[0]);
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) ::sigaction(kInterruptSignals[i], &action, &s.saved[1 + i]);
  // A write to a program that has gone fails instead of ending the runner.
  action.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &action, &s.saved[4]);
  s.handling = true;

  // Each program's input and output is a pipe of its own to the runner.
  int pipes[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
  const auto closeAll = [&] {
    for (auto& ends : pipes) {
      CloseDescriptor(ends[0]);
      CloseDescriptor(ends[1]);
    }
  };
  for (auto& ends : pipes) {
    if (!MakePipe(ends)) {
      const std::string error = strerror(errno);
      closeAll();
      return error;
    }
  }
  auto& [interactorIn, interactorOut, solutionIn, solutionOut] = pipes;
  std::string error;
  s.pids[0] = Launch(programs.interactor, interactorIn[0], interactorOut[1], 0, &error);
  if (s.pids[0] > 0) {
    s.group = s.pids[0];
    s.pids[1] = Launch(programs.solution, solutionIn[0], solutionOut[1], s.group, &error);
    if (s.pids[1] < 0) error = "cannot run the solution " + programs.solution[0] + ": " + error;
  } else {
    error = "cannot run the interactor " + programs.interactor[0] + ": " + error;
  }
  s.channels[0] = {solutionOut[0], interactorIn[1]};
  s.channels[1] = {interactorOut[0], solutionIn[1]};
  solutionOut[0] = interactorIn[1] = interactorOut[0] = solutionIn[1] = -1;
  closeAll();
  for (Channel& channel : s.channels) {
    ::fcntl(channel.from, F_SETFL, O_NONBLOCK);
    ::fcntl(channel.to, F_SETFL, O_NONBLOCK);
  }
  if (!error.empty()) {
    EndAll();
    return error;
  }
  return "";
}

Event ProcessPair::Wait(long long until) {
  State& s = *state_;
  while (true) {
    if (!s.queued.empty()) {
      const Event event = s.queued.front();
      s.queued.erase(s.queued.begin());
      return event;
    }
    if (InterruptedBySignal) {
      InterruptedBySignal = 0;
      Event event;
      event.kind = Event::Interrupted;
      return event;
    }
    // Everything that ended is reaped here: the two programs, and orphans handed to the runner.
    for (int status; true;) {
      const pid_t pid = ::waitpid(-1, &status, WNOHANG);
      if (pid <= 0) break;
      for (int side = 0; side < 2; ++side) {
        if (pid != s.pids[side] || s.ended[side]) continue;
        s.ended[side] = true;
        Event event;
        event.kind = Event::Ended;
        event.side = static_cast<Side>(side);
        event.end = EndFromStatus(status);
        if (side == 1 && !s.toldSolution) s.solutionEndedUntold = true;
        event.untold = side == 1 && s.solutionEndedUntold;
        s.queued.push_back(event);
      }
    }
    if (!s.queued.empty()) continue;

    pollfd fds[5];
    int count = 0;
    fds[count++] = {WakePipe[0], POLLIN, 0};
    int roles[5] = {-1};
    for (int c = 0; c < 2; ++c) {
      Channel& channel = s.channels[c];
      if (channel.from >= 0 && channel.tail < Channel::kCapacity) {
        roles[count] = 2 * c;
        fds[count++] = {channel.from, POLLIN, 0};
      }
      if (channel.to >= 0 && channel.head < channel.tail) {
        roles[count] = 2 * c + 1;
        fds[count++] = {channel.to, POLLOUT, 0};
      }
    }
    int timeout = -1;
    if (until >= 0) {
      const long long left = until - NowMilliseconds();
      if (left <= 0) {
        Event event;
        event.kind = Event::Deadline;
        return event;
      }
      timeout = left > 1000000 ? 1000000 : static_cast<int>(left);
    }
    const int ready = ::poll(fds, count, timeout);
    if (ready < 0) continue;
    if (ready == 0) continue;  // the deadline is checked at the top of the loop
    if (fds[0].revents != 0) {
      char drain[64];
      while (::read(WakePipe[0], drain, sizeof drain) > 0) {
      }
    }
    for (int i = 1; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      Channel& channel = s.channels[roles[i] / 2];
      const auto direction = static_cast<Direction>(roles[i] / 2);
      if (roles[i] % 2 == 1) {
        const ssize_t wrote =
            ::write(channel.to, channel.buffer + channel.head, channel.tail - channel.head);
        if (wrote > 0) {
          channel.head += static_cast<std::size_t>(wrote);
        } else if (wrote < 0 && errno != EAGAIN && errno != EINTR) {
          // The reader has gone: its writer is to find that out as it would on a direct pipe.
          CloseEnd(s, roles[i] / 2, false);
          CloseEnd(s, roles[i] / 2, true);
          channel.head = channel.tail = 0;
        }
        if (channel.head == channel.tail) {
          channel.head = channel.tail = 0;
          if (channel.from < 0) CloseEnd(s, roles[i] / 2, false);
        }
        continue;
      }
      if (channel.head > 0 && channel.head == channel.tail) channel.head = channel.tail = 0;
      const ssize_t got =
          ::read(channel.from, channel.buffer + channel.tail, Channel::kCapacity - channel.tail);
      if (got > 0) {
        Event event;
        event.kind = Event::Data;
        event.direction = direction;
        event.bytes =
            std::string_view(channel.buffer + channel.tail, static_cast<std::size_t>(got));
        channel.tail += static_cast<std::size_t>(got);
        return event;
      }
      if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
        // The writer has ended its output: so does the reader's input, once the rest is written.
        CloseEnd(s, roles[i] / 2, true);
        if (channel.head == channel.tail) CloseEnd(s, roles[i] / 2, false);
      }
    }
  }
}

void ProcessPair::EndSolutionInput() {
  State& s = *state_;
  if (!s.solutionInputHeld) return;
  CloseEnd(s, 1, false);
}

void ProcessPair::Kill(Side side) {
  State& s = *state_;
  const int index = static_cast<int>(side);
  if (s.pids[index] > 0 && !s.ended[index]) ::kill(s.pids[index], SIGKILL);
}

void ProcessPair::EndAll() {
  State& s = *state_;
  if (s.group > 0) {
    // Ends the group, then whatever left it and came to the runner, until no child is left.
    // A process that cannot die (stuck in the kernel) is given up on after a while.
    const long long giveUp = NowMilliseconds() + 5000;
    while (true) {
      ::kill(-s.group, SIGKILL);
      for (const pid_t child : CurrentChildren()) ::kill(child, SIGKILL);
      int status;
      const pid_t pid = ::waitpid(-1, &status, WNOHANG);
      if (pid < 0 && errno == ECHILD) break;
      if (pid > 0) continue;
      if (NowMilliseconds() > giveUp) break;
      const timespec pause = {0, 1000000};
      ::nanosleep(&pause, nullptr);
    }
    s.group = -1;
  }
  if (s.handling) {
    ::sigaction(SIGCHLD, &s.saved[0], nullptr);
    for (int i = 0; i < 3; ++i) ::sigaction(kInterruptSignals[i], &s.saved[1 + i], nullptr);
    ::sigaction(SIGPIPE, &s.saved[4], nullptr);
    s.handling = false;
  }
  for (Channel& channel : s.channels) {
    CloseDescriptor(channel.from);
    CloseDescriptor(channel.to);
    channel.head = channel.tail = 0;
  }
  s.pids[0] = s.pids[1] = -1;
  s.queued.clear();
}

long long NowMilliseconds() {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

std::string SignalName(int signal) {
  static constexpr struct {
    int number;
    const char* name;
  } kNames[] = {
      {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"}, {SIGILL, "SIGILL"},
      {SIGTRAP, "SIGTRAP"}, {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"},   {SIGFPE, "SIGFPE"},
      {SIGKILL, "SIGKILL"}, {SIGUSR1, "SIGUSR1"}, {SIGSEGV, "SIGSEGV"}, {SIGUSR2, "SIGUSR2"},
      {SIGPIPE, "SIGPIPE"}, {SIGALRM, "SIGALRM"}, {SIGTERM, "SIGTERM"}, {SIGXCPU, "SIGXCPU"},
      {SIGXFSZ, "SIGXFSZ"}, {SIGSYS, "SIGSYS"},
  };
  for (const auto& entry : kNames) {
    if (entry.number == signal) return entry.name;
  }
  return "unknown signal";
}

}  // namespace interact
