// The frame renderer plays the game without a player: whatever it plays, the
// settings and save files of the folder it runs in stay as the player left them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;

const char kRenderFrame[] = RENDER_FRAME_PATH;

Bytes ReadFile(const char* path) {
  Bytes bytes;
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
  std::fclose(f);
  return bytes;
}

bool WriteFile(const char* path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

// Runs the tool in the working folder, after the settings given; what it printed.
std::string RunTool(const std::string& arguments, const std::string& settings = "") {
  const std::string command = settings + " '" + kRenderFrame + "' " + arguments + " 2>&1";
  std::string said;
  std::FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return said;
  char line[512];
  while (std::fgets(line, sizeof line, out) != nullptr) said += line;
  pclose(out);
  return said;
}

// The ending played to its end records the run, which the game saves; the tool
// must not. A player's files with a cleared normal mode, best scores 1000 and
// 40000 and keys of their own stay byte for byte, and none is added.
TEST(RenderFrame, EndingPlayedToItsEndLeavesThePlayersFilesAsTheyWere) {
  ScratchFolder folder;
  ASSERT_TRUE(folder.Enter());
  struct File {
    const char* path;
    Bytes bytes;
  };
  const File files[] = {
      {"game/data_window.dat", {1}},
      {"game/data_config.dat", {3, 2, 1, 0, 30, 32, 17, 31, 2, 3, 4, 5}},
      {"game/data_save.dat", {1, 3, 232, 0, 156, 64}},
  };
  for (const File& f : files) ASSERT_TRUE(WriteFile(f.path, f.bytes)) << f.path;

  // 1106 frames bring the ending to its end; the title follows.
  const std::string said = RunTool("--scene ending --frames 1400 --out frame.png");
  EXPECT_NE(said.find("scene 1,"), std::string::npos) << said;
  for (const File& f : files) EXPECT_EQ(ReadFile(f.path), f.bytes) << f.path;
  for (const char* name : {"game/data_window.dat.new", "game/data_config.dat.new",
                           "game/data_save.dat.new"}) {
    EXPECT_TRUE(ReadFile(name).empty()) << name;
  }

  // With no files at all, it makes none.
  for (const File& f : files) ASSERT_EQ(std::remove(f.path), 0);
  RunTool("--scene ending --frames 1400 --out frame.png");
  for (const File& f : files) {
    std::FILE* made = std::fopen(f.path, "rb");
    EXPECT_EQ(made, nullptr) << f.path;
    if (made != nullptr) std::fclose(made);
  }
  folder.Leave();
}

// With no atlas a plain grid stands in; the file it is loaded from is gone
// again when the tool ends, out of the scratch place the tool was given.
TEST(RenderFrame, TheStandInAtlasLeavesNothingBehind) {
  ScratchFolder folder;
  ASSERT_TRUE(folder.Enter());
  const std::string scratch = folder.path() + "/scratch";
  ASSERT_TRUE(std::filesystem::create_directory(scratch));
  const std::string said =
      RunTool("--atlas no_such_atlas.png --scene title --out frame.png", "TMPDIR='" + scratch + "'");
  EXPECT_NE(said.find("plain grid"), std::string::npos) << said;
  EXPECT_FALSE(ReadFile("frame.png").empty()) << said;
  EXPECT_TRUE(std::filesystem::is_empty(scratch));
  folder.Leave();
}

}  // namespace
