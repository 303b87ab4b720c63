#include "tests/support/scratch_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders made and not yet removed, each with the process that made it:
// a child forked by a test and exiting must not take its parent's folders.
struct MadeFolder {
  std::string path;
  pid_t maker;
};
std::vector<MadeFolder>& MadeFolders() {
  static std::vector<MadeFolder> folders;
  return folders;
}

// Removes a folder with everything in it. A test may take the write or read
// permission from a file or folder of its own; they are given back first, so
// that a user other than root can remove them too.
void RemoveFolder(const std::string& path) {
  std::error_code ignored;
  const fs::perms owner = fs::perms::owner_all;
  fs::permissions(path, owner, fs::perm_options::add | fs::perm_options::nofollow, ignored);
  for (fs::recursive_directory_iterator it(path, ignored), end; it != end; it.increment(ignored)) {
    if (it->symlink_status(ignored).type() == fs::file_type::directory) {
      fs::permissions(it->path(), owner, fs::perm_options::add | fs::perm_options::nofollow,
                      ignored);
    }
  }
  fs::remove_all(path, ignored);
}

void Forget(const std::string& path) {
  std::vector<MadeFolder>& made = MadeFolders();
  made.erase(std::remove_if(made.begin(), made.end(),
                            [&](const MadeFolder& m) { return m.path == path; }),
             made.end());
}

void RemoveLeftFolders() {
  for (const MadeFolder& m : MadeFolders()) {
    if (m.maker == getpid()) RemoveFolder(m.path);
  }
  MadeFolders().clear();
}

}  // namespace

std::string TemporaryFolder() {
  const char* root = std::getenv("TMPDIR");
  if (root == nullptr || root[0] == '\0') root = "/tmp";
  std::string pattern = std::string(root) + "/game_test_XXXXXX";
  if (mkdtemp(&pattern[0]) == nullptr) {
    std::fprintf(stderr, "no scratch folder can be made in %s\n", root);
    std::exit(EXIT_FAILURE);
  }
  // The list is made before the sweep is registered, so it outlives the sweep.
  std::vector<MadeFolder>& made = MadeFolders();
  static const bool sweepAtExit = std::atexit(RemoveLeftFolders) == 0;
  (void)sweepAtExit;
  made.push_back(MadeFolder{pattern, getpid()});
  return pattern;
}

bool ScratchFolder::Enter() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) return false;
  home_ = cwd;
  scratch_ = TemporaryFolder();
  if (chdir(scratch_.c_str()) != 0) return false;
  return mkdir("game", 0755) == 0;
}

void ScratchFolder::Leave() {
  if (scratch_.empty()) return;
  if (chdir(home_.c_str()) != 0) return;
  RemoveFolder(scratch_);
  Forget(scratch_);
  scratch_.clear();
}
