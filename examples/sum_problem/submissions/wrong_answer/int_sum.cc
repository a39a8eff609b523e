// Sums in 32 bits, which overflows on the large test.
#include <cstdio>

int main() {
  int n = 0, sum = 0, value = 0;
  if (std::scanf("%d", &n) != 1) return 1;
  for (int i = 0; i < n; ++i) {
    if (std::scanf("%d", &value) != 1) return 1;
    sum += value;
  }
  std::printf("%d\n", sum);
}
