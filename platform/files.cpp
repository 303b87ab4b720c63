#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/faults.h"

constexpr size_t kPathLength = 4096;
// More links than this in a row are taken for a loop.
constexpr int kMostLinks = 40;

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

bool ReadableFileAt(const char* path) {
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// Follows `path` from link to link to the name of the file it leads to, which
// need not exist yet (a new file, or a link whose file is gone); a relative link
// is read from the folder that holds it. False for a loop of links or a name too
// long.
static bool FollowLinks(const char* path, char* target) {
  if (std::strlen(path) >= kPathLength) return false;
  std::strcpy(target, path);
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat s;
    if (lstat(target, &s) != 0) return errno == ENOENT;
    if (!S_ISLNK(s.st_mode)) return true;
    char link[kPathLength];
    ssize_t length = readlink(target, link, sizeof link - 1);
    if (length < 0) return false;
    link[length] = '\0';
    size_t keep = 0;
    if (link[0] != '/') {
      const char* slash = std::strrchr(target, '/');
      if (slash != nullptr) keep = static_cast<size_t>(slash - target) + 1;
    }
    if (keep + static_cast<size_t>(length) >= kPathLength) return false;
    std::memcpy(target + keep, link, static_cast<size_t>(length) + 1);
  }
  return false;
}

// Whether the player lets the game write the file: the question that opening it
// for writing would have asked.
static bool MayWrite(const char* path) {
  if (platformFaults.mayNotWrite) return false;
  return faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
}

// The owner first: a change of owner may clear mode bits. Either may be refused
// to a player who is not the owner.
static bool KeepOwnerAndMode(int descriptor, const struct stat& old) {
  bool owner = fchown(descriptor, old.st_uid, old.st_gid) == 0;
  bool mode = fchmod(descriptor, old.st_mode & 0777) == 0;
  return owner && mode;
}

bool ReplaceFileWhole(const char* path, const unsigned char* bytes, size_t size) {
  char target[kPathLength];
  if (!FollowLinks(path, target)) return false;
  char temporary[kPathLength + 8];
  std::snprintf(temporary, sizeof temporary, "%s.new", target);

  struct stat old;
  const bool replacing = stat(target, &old) == 0;
  if (replacing && (!S_ISREG(old.st_mode) || !MayWrite(target))) return false;

  // Never waits on a pipe, nor writes through a link, left under the temporary's name.
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int descriptor = open(temporary, flags, 0666);
  if (descriptor < 0) return false;
  struct stat made;
  if (fstat(descriptor, &made) != 0 || !S_ISREG(made.st_mode)) {
    close(descriptor);
    return false;
  }
  // A player who does not own the old file owns the new one: still saved.
  if (replacing) KeepOwnerAndMode(descriptor, old);
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    close(descriptor);
    unlink(temporary);
    return false;
  }
  bool written = std::fwrite(bytes, 1, size, file) == size;
  if (!FlushFile(file)) written = false;
  if (std::fclose(file) != 0) written = false;
  if (!written || std::rename(temporary, target) != 0) {
    unlink(temporary);
    return false;
  }
  FlushFolderOf(target);
  return true;
}

bool FlushFile(std::FILE* file) {
  if (platformFaults.flushFile) return false;
  // fsync misses bytes still in the stream's buffer, so they go first.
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
