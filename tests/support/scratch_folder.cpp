/*
 * Enter notes the current folder before it moves to a new one; Leave returns there first, then
 * deletes the new one.
 */
#include "tests/support/scratch_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

bool ScratchFolder::Enter() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) return false;
  home_ = cwd;
  char pattern[] = "/tmp/game_test_XXXXXX";
  if (mkdtemp(pattern) == nullptr) return false;
  scratch_ = pattern;
  if (chdir(scratch_.c_str()) != 0) return false;
  return mkdir("game", 0755) == 0;
}

void ScratchFolder::Leave() {
  // An empty scratch_ means there is nothing to undo, so a second Leave does nothing.
  if (scratch_.empty()) return;
  if (chdir(home_.c_str()) != 0) return;
  std::string rm = "rm -rf '" + scratch_ + "'";
  if (system(rm.c_str()) != 0) return;
  scratch_.clear();
}
