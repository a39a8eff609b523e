/* The ceiling for reading large files: read() into a 256 KiB buffer per file, doing nothing
   else. With several files, one read of each in turn, as a checker comparing them reads.
   Usage: read_loop FILE... */
#include <fcntl.h>
#include <unistd.h>

enum { kMaxFiles = 4 };
static char buffers[kMaxFiles][256 * 1024];

int main(int argc, char** argv) {
  if (argc < 2 || argc > kMaxFiles + 1) return 2;
  int fds[kMaxFiles];
  int open_files = argc - 1;
  for (int i = 0; i < open_files; ++i) {
    fds[i] = open(argv[i + 1], O_RDONLY);
    if (fds[i] < 0) return 1;
  }
  for (int left = open_files; left > 0;) {
    for (int i = 0; i < open_files; ++i) {
      if (fds[i] < 0) continue;
      const ssize_t n = read(fds[i], buffers[i], sizeof buffers[i]);
      if (n < 0) return 1;
      if (n == 0) {
        close(fds[i]);
        fds[i] = -1;
        --left;
      }
    }
  }
  return 0;
}
