// Guesses 1, 2, 3, ...: right for small secrets, out of guesses for the others.
#include <cstdio>
#include <cstring>

int main() {
  long long n = 0;
  if (std::scanf("%lld", &n) != 1) return 0;
  char reply[16] = "";
  for (long long guess = 1; guess <= n; ++guess) {
    std::printf("%lld\n", guess);
    std::fflush(stdout);
    if (std::scanf("%15s", reply) != 1 || std::strcmp(reply, "correct") == 0) return 0;
  }
  return 0;
}
