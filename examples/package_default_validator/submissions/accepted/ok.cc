/*
 * Prints half of the integer it reads, plus 4e-7, to seven decimals: 3 gives 1.5000004.
 */
#include <cstdio>
int main() {
  int n;
  std::scanf("%d", &n);
  std::printf("%.7f\n", n / 2.0 + 4e-7);
}
