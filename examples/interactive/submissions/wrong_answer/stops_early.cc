// Takes its first guess for the answer and ends: its output ends where a guess is needed.
#include <cstdio>

int main() {
  long long n = 0;
  if (std::scanf("%lld", &n) != 1) return 0;
  std::printf("%lld\n", (n + 1) / 2);
  std::fflush(stdout);
  char reply[16] = "";
  return std::scanf("%15s", reply) == 1 ? 0 : 0;
}
