/* The solution of the ping-pong benchmark: sends 1, 2, ..., N, one a line, and reads the
 * interactor's reply to each (the number plus one) before it sends the next. N is its argument.
 * Plain read() and write(); exits 1 on a wrong reply. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char in[1 << 16];
static size_t inStart = 0, inEnd = 0;

/* The next line's number, or -1 at the end of the input. */
static long ReadNumber(void) {
  long value = 0;
  int digits = 0;
  for (;;) {
    if (inStart == inEnd) {
      ssize_t got = read(0, in, sizeof in);
      if (got <= 0) return -1;
      inStart = 0;
      inEnd = (size_t)got;
    }
    char c = in[inStart++];
    if (c == '\n') return digits ? value : -1;
    value = value * 10 + (c - '0');
    digits = 1;
  }
}

int main(int argc, char** argv) {
  long count = argc > 1 ? atol(argv[1]) : 100000;
  char line[32];
  for (long i = 1; i <= count; ++i) {
    int size = snprintf(line, sizeof line, "%ld\n", i);
    if (write(1, line, (size_t)size) != size) return 1;
    if (ReadNumber() != i + 1) return 1;
  }
  return 0;
}
