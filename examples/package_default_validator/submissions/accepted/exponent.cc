/*
 * Prints half of the integer it reads in exponent notation: 3 gives 1.500000e+00.
 */
#include <cstdio>
int main() {
  int n;
  std::scanf("%d", &n);
  std::printf("%e\n", n / 2.0);
}
