/* The yardstick for the generator's writer: 10^7 integers formatted by a bare loop into one
   buffer, which is then written to standard output. The same values and separators as
   write_integers.cc: ten a line, from one 64-bit LCG.
   Usage: write_loop > FILE */
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

int main(void) {
  const long count = 10000000;
  char* buffer = malloc((size_t)count * 12);
  size_t used = 0;
  uint64_t x = 1;
  for (long i = 0; i < count; ++i) {
    x = x * 6364136223846793005u + 1442695040888963407u;
    uint64_t value = x >> 34;
    char digits[20];
    int n = 0;
    do {
      digits[n++] = (char)('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (n > 0) buffer[used++] = digits[--n];
    buffer[used++] = i % 10 == 9 ? '\n' : ' ';
  }
  for (size_t done = 0; done < used;) {
    ssize_t written = write(1, buffer + done, used - done);
    if (written <= 0) return 1;
    done += (size_t)written;
  }
  return 0;
}
