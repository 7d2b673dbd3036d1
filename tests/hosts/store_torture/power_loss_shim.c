// Preloaded into a process that writes the progress store, this keeps what a power loss would
// leave of each file under POWER_LOSS_DIR: at every fsync or fdatasync the file's content is
// copied beside it as "<file>.synced". Whatever was written but not synced is what the disk
// would lose; the test puts the .synced copies in place of the files to see the store as the
// next start would.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void keepSynced(int fd) {
  const char* dir = getenv("POWER_LOSS_DIR");
  if (!dir || !*dir) return;
  char link[64], path[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, sizeof path - 8);
  if (n <= 0) return;
  path[n] = 0;
  if (strncmp(path, dir, strlen(dir)) != 0) return;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  char copy[PATH_MAX + 8];
  snprintf(copy, sizeof copy, "%s.synced", path);
  int in = open(path, O_RDONLY);
  int out = open(copy, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in >= 0 && out >= 0) {
    char buffer[65536];
    ssize_t got;
    while ((got = read(in, buffer, sizeof buffer)) > 0) {
      if (write(out, buffer, (size_t)got) != got) break;
    }
  }
  if (in >= 0) close(in);
  if (out >= 0) close(out);
}

int fsync(int fd) {
  static int (*real)(int) = 0;
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  keepSynced(fd);
  return real(fd);
}

int fdatasync(int fd) {
  static int (*real)(int) = 0;
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  keepSynced(fd);
  return real(fd);
}
