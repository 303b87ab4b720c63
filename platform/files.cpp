/*
 * Syncs a file or its folder through fsync, unless an injected fault fails the call first.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/faults.h"

bool FlushFile(std::FILE* file) {
  if (platformFaults.flushFile) return false;
  // fsync misses bytes still in the stream's buffer, so they go first.
  if (std::fflush(file) != 0) return false;
  return fsync(fileno(file)) == 0;
}

bool FlushFolderOf(const char* path) {
  if (platformFaults.flushFolder) return false;
  char folder[4096];
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) {
    std::strcpy(folder, ".");
  } else {
    // Keeps the root's slash: "/a" gives "/", but "/d/a" gives "/d".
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
