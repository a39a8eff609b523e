// Makes its first guess, then crashes on the reply.
#include <cstdio>
#include <cstdlib>

int main() {
  long long n = 0;
  if (std::scanf("%lld", &n) != 1) return 0;
  std::printf("%lld\n", (n + 1) / 2);
  std::fflush(stdout);
  char reply[16] = "";
  if (std::scanf("%15s", reply) == 1) std::abort();
  return 0;
}
