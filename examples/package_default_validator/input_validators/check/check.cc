/*
 * Exits with 42 when the input is an integer from 1 to 100, a newline and nothing more, otherwise
 * with 43.
 */
#include <cstdio>
int main() {
  int n;
  char end;
  if (std::scanf("%d%c", &n, &end) != 2 || end != '\n' || n < 1 || n > 100) return 43;
  if (std::getchar() != EOF) return 43;
  return 42;
}
