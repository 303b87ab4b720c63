#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/files.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(Files, WrittenFileIsFlushedThroughItsOpenStream) {
  const std::string path = TemporaryFolder() + "/data_save.dat";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("saved", file);
  EXPECT_TRUE(FlushFile(file));
  // Flushed, not closed: the bytes are in the file already.
  struct stat s;
  ASSERT_EQ(stat(path.c_str(), &s), 0);
  EXPECT_EQ(s.st_size, 5);
  std::fclose(file);
}

// The folder is the path up to its last slash: the working folder for a bare name,
// the root for a name right under it.
TEST(Files, FolderOfAPathIsFlushedWhenItExists) {
  const std::string inside = TemporaryFolder() + "/game";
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
}

}  // namespace
