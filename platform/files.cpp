#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/faults.h"

constexpr size_t kPathLength = 4096;

std::FILE* OpenRegularFile(const char* path) {
  // Asked first, so that nothing but a regular file is ever opened: opening a pipe
  // waits for its writer, and a device may act on being opened. Asked again of the
  // file opened without waiting, in case something else took the name in between.
  struct stat named;
  if (stat(path, &named) != 0 || !S_ISREG(named.st_mode)) return nullptr;
  int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat opened;
  if (fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  int flags = fcntl(descriptor, F_GETFL);
  if (flags >= 0) fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* file = fdopen(descriptor, "rb");
  if (file == nullptr) close(descriptor);
  return file;
}

bool FlushFile(std::FILE* file) {
  if (platformFaults.flushFile) return false;
  if (std::fflush(file) != 0) return false;
  return fsync(fileno(file)) == 0;
}

bool FlushFolderOf(const char* path) {
  if (platformFaults.flushFolder) return false;
  char folder[kPathLength];
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) {
    std::strcpy(folder, ".");
  } else {
    size_t length = slash == path ? 1 : static_cast<size_t>(slash - path);
    if (length >= sizeof folder) return false;
    std::memcpy(folder, path, length);
    folder[length] = '\0';
  }
  int descriptor = open(folder, O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return false;
  bool flushed = fsync(descriptor) == 0;
  close(descriptor);
  return flushed;
}
