#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"

namespace {

TEST(Files, WrittenFileIsFlushedThroughItsOpenStream) {
  char path[] = "/tmp/platform_files_XXXXXX";
  int descriptor = mkstemp(path);
  ASSERT_GE(descriptor, 0);
  close(descriptor);
  std::FILE* file = std::fopen(path, "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("saved", file);
  EXPECT_TRUE(FlushFile(file));
  // Flushed, not closed: the bytes are in the file already.
  struct stat s;
  ASSERT_EQ(stat(path, &s), 0);
  EXPECT_EQ(s.st_size, 5);
  std::fclose(file);
  std::remove(path);
}

// The folder is the path up to its last slash: the working folder for a bare name,
// the root for a name right under it.
TEST(Files, FolderOfAPathIsFlushedWhenItExists) {
  char dir[] = "/tmp/platform_files_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string inside = std::string(dir) + "/game";
  ASSERT_EQ(mkdir(inside.c_str(), 0755), 0);
  struct Case {
    std::string path;
    bool flushed;
  };
  const Case cases[] = {
      {inside + "/data_save.dat", true},
      {"data_save.dat", true},
      {"/data_save.dat", true},
      {inside + "/missing/data_save.dat", false},
      {std::string(5000, 'd') + "/data_save.dat", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FlushFolderOf(c.path.c_str()), c.flushed) << c.path;
  std::system((std::string("rm -rf ") + dir).c_str());
}

}  // namespace
