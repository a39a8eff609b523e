// Closes its input at once and guesses 1, 2, 3, ... regardless: every reply to it fails to
// arrive, which is no verdict by itself; the guesses decide.
#include <unistd.h>

#include <cstdio>

int main() {
  close(0);
  for (long long guess = 1; guess <= 1000000000; ++guess) {
    if (std::printf("%lld\n", guess) < 0 || std::fflush(stdout) != 0) return 0;
  }
  return 0;
}
