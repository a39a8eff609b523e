/* The yardstick interactor of the ping-pong benchmark, without the library: the input file
 * holds N; it answers each of the solution's N numbers with the number plus one, then requires
 * the end of the solution's output and accepts (exit status 42, "ok" in the judge message).
 * Plain read() and write(), as an interactor written by hand would do it. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char in[1 << 16];
static size_t inStart = 0, inEnd = 0;

/* The next line's number; -1 at the end of the input, -2 for anything else. */
static long ReadNumber(void) {
  long value = 0;
  int digits = 0;
  for (;;) {
    if (inStart == inEnd) {
      ssize_t got = read(0, in, sizeof in);
      if (got <= 0) return digits ? -2 : -1;
      inStart = 0;
      inEnd = (size_t)got;
    }
    char c = in[inStart++];
    if (c == '\n') return digits ? value : -2;
    if (c < '0' || c > '9') return -2;
    value = value * 10 + (c - '0');
    digits = 1;
  }
}

static int Verdict(const char* folder, const char* message, int status) {
  char path[4096];
  snprintf(path, sizeof path, "%s/judgemessage.txt", folder);
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return 1;
  if (write(fd, message, strlen(message)) < 0) return 1;
  close(fd);
  return status;
}

int main(int argc, char** argv) {
  if (argc < 4) return 1;
  FILE* input = fopen(argv[1], "r");
  long count = 0;
  if (input == NULL || fscanf(input, "%ld", &count) != 1) return 1;
  fclose(input);
  char line[32];
  for (long i = 1; i <= count; ++i) {
    long value = ReadNumber();
    if (value != i) return Verdict(argv[3], "wrong number\n", 43);
    int size = snprintf(line, sizeof line, "%ld\n", value + 1);
    if (write(1, line, (size_t)size) != size) return Verdict(argv[3], "cannot reply\n", 43);
  }
  if (ReadNumber() != -1) return Verdict(argv[3], "extra output\n", 43);
  return Verdict(argv[3], "ok\n", 42);
}
