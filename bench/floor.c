/* The floor for a small check: the system calls a checker cannot avoid, and nothing else.
   For each of the three test files: open it, open it again read-write and take its length,
   read its first block; then create, write and close the result file.
   Usage: floor INPUT OUTPUT ANSWER RESULT */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static char buffer[256 * 1024];

int main(int argc, char** argv) {
  if (argc != 5) return 5;
  for (int i = 1; i <= 3; ++i) {
    int fd = open(argv[i], O_RDONLY);
    int rw = open(argv[i], O_RDWR);
    struct stat info;
    fstat(rw, &info);
    close(rw);
    if (fd >= 0 && read(fd, buffer, sizeof buffer) < 0) return 5;
  }
  static const char result[] =
      ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n";
  int out = open(argv[4], O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (write(out, result, sizeof result - 1) != sizeof result - 1) return 5;
  return close(out) == 0 ? 0 : 5;
}
