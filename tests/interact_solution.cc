// The solutions of the runner's tests, one behaviour per first argument, for the guessing game
// of examples/interactive. The arguments after it are ignored: the tests pass a mark that they
// look for among the running processes afterwards.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

long long ReadNumber() {
  long long n = 0;
  return std::scanf("%lld", &n) == 1 ? n : -1;
}

std::string ReadReply() {
  char reply[32] = "";
  return std::scanf("%31s", reply) == 1 ? reply : "";
}

void Say(long long guess, bool flush = true) {
  std::printf("%lld\n", guess);
  if (flush) std::fflush(stdout);
}

// Binary search to the end; false when the replies ended first. A search `sure` of itself ends
// without waiting for the reply to a guess that can only be right.
bool Search(long long n, bool flush = true, bool sure = false) {
  long long low = 1, high = n;
  while (low <= high) {
    const long long guess = low + (high - low) / 2;
    Say(guess, flush);
    if (sure && low == high) return true;
    const std::string reply = ReadReply();
    if (reply == "correct") return true;
    if (reply.empty()) return false;
    if (reply == "bigger") {
      low = guess + 1;
    } else {
      high = guess - 1;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "exit-at-once") return 0;
  if (mode == "close-input") {
    // Deaf from the start: the interactor's writes fail, and it goes on guessing regardless.
    close(0);
    for (long long guess = 1;; ++guess) Say(guess);
  }
  if (mode == "megabyte") {
    // A megabyte of guesses, never reading a reply.
    std::string block;
    for (int i = 0; i < (1 << 19); ++i) block += "7\n";
    std::fwrite(block.data(), 1, block.size(), stdout);
    std::fflush(stdout);
    return 0;
  }
  if (mode == "fails-on-write-error") {
    // Guesses 7 without reading, as a program that checks its writes: it fails when one does.
    signal(SIGPIPE, SIG_IGN);
    while (std::printf("7\n") > 0 && std::fflush(stdout) == 0) {
    }
    return 1;
  }
  const long long n = ReadNumber();
  if (mode == "fails-on-end") {
    // Guesses 1, 2, 3, ... and fails when its input ends, as a program that takes the end of
    // its input for an error does.
    for (long long guess = 1;; ++guess) {
      Say(guess);
      if (ReadReply().empty()) return 1;
    }
  }
  if (mode == "correct") return Search(n) ? 0 : 1;
  if (mode == "no-flush") return Search(n, false) ? 0 : 1;
  if (mode == "sure") return Search(n, true, true) ? 0 : 1;
  if (mode == "wrong-guess") {
    // Takes its first guess for the answer and stops.
    Say(n / 2);
    ReadReply();
    return 0;
  }
  if (mode == "too-many") {
    for (long long guess = 1; guess <= n; ++guess) {
      Say(guess);
      if (ReadReply() != "bigger") return 0;
    }
    return 0;
  }
  if (mode == "garbage") {
    std::printf("hello\x1b[2J\n");
    std::fflush(stdout);
    ReadReply();
    return 0;
  }
  if (mode == "crash") {
    Say(n / 2);
    ReadReply();
    raise(SIGSEGV);
  }
  if (mode == "exit-status") return Search(n) ? 3 : 1;
  if (mode == "extra-output") {
    Search(n);
    Say(1);
    return 0;
  }
  if (mode == "runs-on") {
    // Right, then it ends its output but not itself.
    Search(n);
    std::fclose(stdout);
    while (true) pause();
  }
  if (mode == "leaves-child" || mode == "waits-with-child") {
    // Leaves behind a child of its own that leaves the process group and sleeps; then is right,
    // or waits without end.
    if (fork() == 0) {
      setsid();
      close(0);
      close(1);
      while (true) pause();
    }
    if (mode == "waits-with-child") {
      while (true) pause();
    }
    return Search(n) ? 0 : 1;
  }
  return 1;
}
