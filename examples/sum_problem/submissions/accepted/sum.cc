/*
 * Adds the n integers as they are read and prints the sum, which can reach 10^14 and so needs long
 * long.
 */
#include <cstdio>

int main() {
  long long n = 0, sum = 0, value = 0;
  if (std::scanf("%lld", &n) != 1) return 1;
  for (long long i = 0; i < n; ++i) {
    if (std::scanf("%lld", &value) != 1) return 1;
    sum += value;
  }
  std::printf("%lld\n", sum);
}
