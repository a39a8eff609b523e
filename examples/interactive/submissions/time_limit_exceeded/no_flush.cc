// A correct binary search that never flushes: its first guess stays in its buffer while it
// waits for the reply, so both sides wait until the time limit.
#include <cstdio>
#include <cstring>

int main() {
  long long low = 1, high = 0;
  if (std::scanf("%lld", &high) != 1) return 0;
  char reply[16] = "";
  while (low <= high) {
    const long long guess = low + (high - low) / 2;
    std::printf("%lld\n", guess);
    if (std::scanf("%15s", reply) != 1 || std::strcmp(reply, "correct") == 0) return 0;
    if (std::strcmp(reply, "bigger") == 0) {
      low = guess + 1;
    } else {
      high = guess - 1;
    }
  }
  return 0;
}
