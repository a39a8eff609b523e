/* The ceiling for reading a large output: read() into a 256 KiB buffer, doing nothing else.
   Usage: read_loop FILE */
#include <fcntl.h>
#include <unistd.h>

static char buffer[256 * 1024];

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) {
  }
  return n < 0;
}
