/* The yardstick for input validators: a strict validator written by hand in C over read() into
   a 256 KiB buffer. It checks the benchmark's formats exactly as the library's validator does:
   n on the first line, then n integers in [0, 10^9) with no leading zero, one per line ("lines")
   or separated by single spaces ("spaces"), then LF and the end. Exit 42 valid, 43 invalid.
   Usage: strict_loop lines|spaces < FILE */
#include <string.h>
#include <unistd.h>

static unsigned char buffer[256 * 1024];
static size_t next_byte, end_byte;

/* The next byte, or -1 at the end. */
static inline int next(void) {
  if (next_byte == end_byte) {
    ssize_t n = read(0, buffer, sizeof buffer);
    if (n <= 0) return -1;
    next_byte = 0;
    end_byte = (size_t)n;
  }
  return buffer[next_byte++];
}

/* Reads an integer in [min, max] and the byte after it, which it stores in *after. */
static int integer(long long min, long long max, long long* value, int* after) {
  int c = next();
  if (c < '0' || c > '9') return 0;
  long long v = c - '0';
  int digits = 1;
  const int zero = c == '0';
  while ((c = next()) >= '0' && c <= '9') {
    if (zero || ++digits > 18) return 0;
    v = v * 10 + (c - '0');
  }
  if (v < min || v > max) return 0;
  *value = v;
  *after = c;
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int spaces = strcmp(argv[1], "spaces") == 0;
  long long n = 0, v = 0;
  int after = 0;
  if (!integer(1, 10000000, &n, &after) || after != '\n') return 43;
  for (long long i = 0; i < n; ++i) {
    if (!integer(0, 999999999, &v, &after)) return 43;
    const int separator = i + 1 == n ? '\n' : spaces ? ' ' : '\n';
    if (after != separator) return 43;
  }
  return next() == -1 ? 42 : 43;
}
