#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/settings.h"
#include "platform/faults.h"
#include "tests/support/scratch_folder.h"

namespace {

const int32_t kDefaultPads[4] = {0, 1, 2, 3};
// Both tables are in file order: the four buttons are bytes 0 to 3 of the config file, the eight
// keys bytes 4 to 11.
const int32_t kDefaultKeys[8] = {203, 205, 200, 208, 44, 45, 46, 47};

using Bytes = std::vector<unsigned char>;

// Returns void because ASSERT_NE needs it; a failure leaves this helper but not the calling test.
// Empty input still creates an empty file, which the load tests treat as a case of its own.
void WriteFile(const char* path, const Bytes& bytes) {
  FILE* f = std::fopen(path, "wb");
  ASSERT_NE(f, nullptr);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A missing file and an empty one both come back as no bytes, so tests that care about the
// difference use Exists.
Bytes ReadFile(const char* path) {
  Bytes bytes;
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return bytes;
  // Kept as int so that a byte of 255 is not confused with EOF.
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
  std::fclose(f);
  return bytes;
}

bool Exists(const char* path) {
  struct stat s;
  return stat(path, &s) == 0;
}

// Every test runs in its own fresh working directory with an empty game/.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Enter());
    Scramble();
  }
  void TearDown() override {
    folder_.Leave();
    ResetToDefaults();
  }

  // Values that no load leaves standing.
  static void Scramble() {
    // Each value is outside what a load can produce: a button goes up to 31, a key fits in one
    // byte, a flag is 0 or 1, and a best score is never negative.
    fullscreenSetting = 7;
    fullscreenAtStart = 7;
    for (int32_t& p : padConfig) p = 99;
    for (int32_t& k : keyConfig) k = 999;
    clearedFlags[0] = clearedFlags[1] = 5;
    bestScores[0] = bestScores[1] = -5;
  }
  static void ResetToDefaults() {
    fullscreenSetting = fullscreenAtStart = 0;
    for (int i = 0; i < 4; ++i) padConfig[i] = kDefaultPads[i];
    for (int i = 0; i < 8; ++i) keyConfig[i] = kDefaultKeys[i];
    clearedFlags[0] = clearedFlags[1] = 0;
    bestScores[0] = bestScores[1] = 0;
  }
  static void ExpectDefaults() {
    EXPECT_EQ(fullscreenSetting, 0);
    EXPECT_EQ(fullscreenAtStart, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(padConfig[i], kDefaultPads[i]);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(keyConfig[i], kDefaultKeys[i]);
    for (int m = 0; m < 2; ++m) {
      EXPECT_EQ(clearedFlags[m], 0);
      EXPECT_EQ(bestScores[m], 0);
    }
  }

  ScratchFolder folder_;
};

TEST_F(Settings, NoFilesGiveTheDefaultsAndTheFirstSaveWritesAllThree) {
  LoadDataFiles();
  ExpectDefaults();
  SaveDataFiles();
  EXPECT_EQ(ReadFile("game/data_window.dat"), Bytes({0}));
  EXPECT_EQ(ReadFile("game/data_config.dat"), Bytes({0, 1, 2, 3, 203, 205, 200, 208, 44, 45, 46, 47}));
  // Three bytes per mode: the cleared flag, then the high and low byte of the best score.
  EXPECT_EQ(ReadFile("game/data_save.dat"), Bytes({0, 0, 0, 0, 0, 0}));
  // The save goes through a temporary name, which must be gone once the real file is in place.
  EXPECT_FALSE(Exists("game/data_save.dat.new"));
}

TEST_F(Settings, RoundTrip) {
  fullscreenSetting = 1;
  const int32_t pads[4] = {9, 31, 0, 4};
  const int32_t keys[8] = {2, 11, 16, 25, 30, 38, 50, 208};
  for (int i = 0; i < 4; ++i) padConfig[i] = pads[i];
  for (int i = 0; i < 8; ++i) keyConfig[i] = keys[i];
  clearedFlags[0] = 1;
  clearedFlags[1] = 0;
  bestScores[0] = 1000;
  bestScores[1] = 65535;
  SaveDataFiles();
  // 1000 is 3 * 256 + 232, and 65535 is the largest value two bytes can hold.
  EXPECT_EQ(ReadFile("game/data_save.dat"), Bytes({1, 3, 232, 0, 255, 255}));

  Scramble();
  LoadDataFiles();
  EXPECT_EQ(fullscreenSetting, 1);
  // This value is not stored separately; a load gives it the same setting it read from the window
  // file.
  EXPECT_EQ(fullscreenAtStart, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(padConfig[i], pads[i]);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(keyConfig[i], keys[i]);
  EXPECT_EQ(clearedFlags[0], 1);
  EXPECT_EQ(clearedFlags[1], 0);
  EXPECT_EQ(bestScores[0], 1000);
  EXPECT_EQ(bestScores[1], 65535);
}

TEST_F(Settings, BestScoresAreStoredBigEndianAndHeldWithin16Bits) {
  struct Case {
    int32_t best;
    unsigned char high, low;
  };
  // Scores are clamped, not cut down to their low 16 bits: 65536 becomes 65535 where a cut would
  // store 0, and -3 becomes 0.
  const Case cases[] = {{1000, 3, 232}, {255, 0, 255}, {65535, 255, 255}, {65536, 255, 255},
                        {99999, 255, 255}, {-3, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    bestScores[0] = c.best;
    // 256 is stored as 1, 0, so swapped bytes would show up in the second mode as well.
    bestScores[1] = 256;
    clearedFlags[0] = 3;  // any non-zero flag is written as 1
    clearedFlags[1] = 0;
    SaveDataFiles();
    EXPECT_EQ(ReadFile("game/data_save.dat"), Bytes({1, c.high, c.low, 0, 1, 0})) << c.best;
  }
}

TEST_F(Settings, WindowByteOtherThanZeroOrOneReadsWindowed) {
  struct Case {
    Bytes file;
    int32_t setting;
  };
  // Just a first byte of exactly 1 means fullscreen. An empty file reads as windowed, and bytes
  // after the first are ignored.
  const Case cases[] = {{{0}, 0}, {{1}, 1}, {{2}, 0}, {{255}, 0}, {{}, 0}, {{1, 7, 7, 7}, 1}};
  for (const Case& c : cases) {
    Scramble();
    WriteFile("game/data_window.dat", c.file);
    LoadDataFiles();
    EXPECT_EQ(fullscreenSetting, c.setting);
    EXPECT_EQ(fullscreenAtStart, c.setting);
  }
}

TEST_F(Settings, ShortFilesKeepTheMissingValuesAtTheirDefaults) {
  // Four buttons and the left and right keys.
  WriteFile("game/data_config.dat", {5, 6, 7, 8, 30, 31});
  // The lone high byte is dropped: the score stays 0 and does not become 2 * 256 = 512, while the
  // flag before it still counts.
  WriteFile("game/data_save.dat", {1, 2});  // a cleared flag and half a best score
  LoadDataFiles();
  const int32_t pads[4] = {5, 6, 7, 8};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(padConfig[i], pads[i]);
  EXPECT_EQ(keyConfig[0], 30);
  EXPECT_EQ(keyConfig[1], 31);
  for (int i = 2; i < 8; ++i) EXPECT_EQ(keyConfig[i], kDefaultKeys[i]) << i;
  EXPECT_EQ(clearedFlags[0], 1);
  EXPECT_EQ(bestScores[0], 0);
  EXPECT_EQ(clearedFlags[1], 0);
  EXPECT_EQ(bestScores[1], 0);

  Scramble();
  // Here the first score is complete, 1 * 256 + 2 = 258. The flag 9 reads as 1, and the second
  // score has no bytes, so it is 0.
  WriteFile("game/data_save.dat", {0, 1, 2, 9});
  LoadDataFiles();
  EXPECT_EQ(bestScores[0], 258);
  EXPECT_EQ(clearedFlags[1], 1);
  EXPECT_EQ(bestScores[1], 0);
}

TEST_F(Settings, EmptyFilesGiveTheDefaults) {
  WriteFile("game/data_window.dat", {});
  WriteFile("game/data_config.dat", {});
  WriteFile("game/data_save.dat", {});
  LoadDataFiles();
  ExpectDefaults();
}

TEST_F(Settings, OversizedFilesAreReadNoFurtherThanTheirFormat) {
  // All of these are within their allowed ranges, so none is replaced by a default and any shift
  // in reading would show.
  Bytes config = {1, 2, 3, 4, 2, 3, 4, 5, 6, 7, 8, 9};
  Bytes save = {1, 0, 7, 1, 1, 0};
  for (int i = 0; i < 5000; ++i) {
    config.push_back(255);
    save.push_back(255);
  }
  WriteFile("game/data_config.dat", config);
  WriteFile("game/data_save.dat", save);
  LoadDataFiles();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(padConfig[i], i + 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(keyConfig[i], i + 2);
  EXPECT_EQ(bestScores[0], 7);
  EXPECT_EQ(bestScores[1], 256);
}

TEST_F(Settings, ConfigEntriesOutsideTheirRangeFallBackToTheirDefaults) {
  struct Case {
    int entry;      // 0 to 3 buttons, 4 to 11 keys
    unsigned char value;
    bool kept;
  };
  // The rows sit on the edges of the accepted ranges: buttons 0 to 31, keys 2 to 11, 16 to 25, 30
  // to 38 and 44 to 50, plus the single codes 200, 203, 205 and 208.
  const Case cases[] = {
      {0, 31, true},   {1, 32, false},  {2, 255, false}, {3, 9, true},
      {4, 2, true},    {4, 11, true},   {5, 1, false},   {5, 12, false},  // Escape, minus
      {6, 16, true},   {6, 25, true},   {7, 26, false},  {7, 29, false},
      {8, 30, true},   {8, 38, true},   {9, 39, false},  {9, 43, false},
      {10, 44, true},  {10, 50, true},  {11, 51, false}, {11, 57, false},  // slash, space
      {4, 200, true},  {5, 203, true},  {6, 205, true},  {7, 208, true},
      {4, 201, false}, {5, 0, false},   {6, 255, false}, {7, 199, false},
  };
  for (const Case& c : cases) {
    Bytes file = {0, 1, 2, 3, 203, 205, 200, 208, 44, 45, 46, 47};
    // One byte differs from the defaults at a time. A refused value falls back to the default of
    // its own entry: 1 in entry 5 gives 205, the default of the second key.
    file[c.entry] = c.value;
    Scramble();
    WriteFile("game/data_config.dat", file);
    LoadDataFiles();
    int32_t got = c.entry < 4 ? padConfig[c.entry] : keyConfig[c.entry - 4];
    int32_t fallback = c.entry < 4 ? kDefaultPads[c.entry] : kDefaultKeys[c.entry - 4];
    // The cast prints the value as a number; an unsigned char would be printed as a character.
    EXPECT_EQ(got, c.kept ? c.value : fallback) << c.entry << " " << int(c.value);
  }
}

TEST_F(Settings, GarbageLeavesEveryValueInRange) {
  // A fixed seed repeats the same files on each run with the same C library, so a failing round
  // can be reproduced.
  std::srand(12345);
  for (int round = 0; round < 200; ++round) {
    Bytes window, config, save;
    // Lengths run from 0 to 19, so files come out both shorter and longer than the 6 bytes of the
    // save file and the 12 of the config file.
    int n = std::rand() % 20;
    for (int i = 0; i < n; ++i) {
      window.push_back(std::rand() & 0xFF);
      config.push_back(std::rand() & 0xFF);
      save.push_back(std::rand() & 0xFF);
    }
    WriteFile("game/data_window.dat", window);
    WriteFile("game/data_config.dat", config);
    WriteFile("game/data_save.dat", save);
    // The scrambled values are themselves out of range, so an entry that the load leaves untouched
    // fails the checks below.
    Scramble();
    LoadDataFiles();
    EXPECT_TRUE(fullscreenSetting == 0 || fullscreenSetting == 1);
    for (int32_t p : padConfig) EXPECT_TRUE(p >= 0 && p <= 31);
    for (int32_t k : keyConfig) {
      EXPECT_TRUE((k >= 2 && k <= 11) || (k >= 16 && k <= 25) || (k >= 30 && k <= 38) ||
                  (k >= 44 && k <= 50) || k == 200 || k == 203 || k == 205 || k == 208)
          << k;
    }
    for (int m = 0; m < 2; ++m) {
      EXPECT_TRUE(clearedFlags[m] == 0 || clearedFlags[m] == 1);
      EXPECT_TRUE(bestScores[m] >= 0 && bestScores[m] <= 65535);
    }
  }
}

TEST_F(Settings, MissingFolderSavesNothingAndFailsSilently) {
  // rmdir takes only an empty folder, which it still is at this point. Saving must not create it
  // again, and the load afterwards replaces the 1234 in memory with the default.
  ASSERT_EQ(rmdir("game"), 0);
  bestScores[0] = 1234;
  SaveDataFiles();
  EXPECT_FALSE(Exists("game"));
  LoadDataFiles();
  ExpectDefaults();
}

TEST_F(Settings, FailedSaveKeepsWhatWasSavedBefore) {
  bestScores[0] = 4321;
  fullscreenSetting = 1;
  SaveDataFiles();
  Bytes before = ReadFile("game/data_save.dat");

  // The save file's temporary cannot be made; the other two are still written.
  ASSERT_EQ(mkdir("game/data_save.dat.new", 0755), 0);
  // A directory already has the temporary's name, so that file cannot be opened for writing. The
  // window file still changes to 0, which shows that one failed file does not stop the others.
  bestScores[0] = 1;
  fullscreenSetting = 0;
  SaveDataFiles();
  EXPECT_EQ(ReadFile("game/data_save.dat"), before);
  EXPECT_EQ(ReadFile("game/data_window.dat"), Bytes({0}));
  LoadDataFiles();
  EXPECT_EQ(bestScores[0], 4321);

  // A folder that takes no new files leaves all three as they were.
  ASSERT_EQ(rmdir("game/data_save.dat.new"), 0);
  // Without write permission nothing can be created or renamed in the folder, though the existing
  // files could still be opened and overwritten. Their unchanged bytes show that a save does not
  // write over them in place.
  ASSERT_EQ(chmod("game", 0555), 0);
  fullscreenSetting = 1;
  SaveDataFiles();
  // Permission is restored before the early return and the checks, so that cleaning up works
  // either way.
  ASSERT_EQ(chmod("game", 0755), 0);
  if (geteuid() == 0) return;  // the folder's permissions do not hold for root
  EXPECT_EQ(ReadFile("game/data_window.dat"), Bytes({0}));
  EXPECT_EQ(ReadFile("game/data_save.dat"), before);
  LoadDataFiles();
  EXPECT_EQ(bestScores[0], 4321);
}

// A save whose new file cannot be put on the disk keeps the old file and leaves no
// temporary; one whose folder cannot be flushed has its new file in place. Neither
// says anything.
TEST_F(Settings, FlushFailuresKeepWholeFilesAndStaySilent) {
  struct Case {
    bool file, folder;
    bool saved;
  };
  // A failed flush of the file counts as a failed save, so the old content stays. A failed flush
  // of the folder comes after the new file has taken its name, so the new content is what a load
  // finds.
  const Case cases[] = {{true, false, false}, {false, true, true}};
  for (const Case& c : cases) {
    fullscreenSetting = 1;
    padConfig[0] = 5;
    bestScores[0] = 4321;
    // Written with no fault set, this gives each round a known earlier version. All three settings
    // then change, so each file's bytes would differ if it were replaced.
    SaveDataFiles();
    const Bytes window = ReadFile("game/data_window.dat");
    const Bytes config = ReadFile("game/data_config.dat");
    const Bytes save = ReadFile("game/data_save.dat");

    platformFaults.flushFile = c.file;
    platformFaults.flushFolder = c.folder;
    fullscreenSetting = 0;
    padConfig[0] = 6;
    bestScores[0] = 1;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    SaveDataFiles();
    // Both captures end before the first check, so that GoogleTest's own failure messages are not
    // swallowed.
    std::string said = testing::internal::GetCapturedStdout();
    said += testing::internal::GetCapturedStderr();
    // The faults are globals as well and would otherwise still be set for the next round's first
    // save.
    ClearPlatformFaults();

    EXPECT_EQ(said, "");
    for (const char* name : {"game/data_window.dat.new", "game/data_config.dat.new",
                             "game/data_save.dat.new"}) {
      EXPECT_FALSE(Exists(name)) << name;
    }
    // The comparison must equal the saved column: unchanged bytes when the file flush failed,
    // different bytes when just the folder flush did.
    EXPECT_EQ(ReadFile("game/data_window.dat") != window, c.saved);
    EXPECT_EQ(ReadFile("game/data_config.dat") != config, c.saved);
    EXPECT_EQ(ReadFile("game/data_save.dat") != save, c.saved);
    LoadDataFiles();
    EXPECT_EQ(fullscreenSetting, c.saved ? 0 : 1);
    EXPECT_EQ(padConfig[0], c.saved ? 6 : 5);
    EXPECT_EQ(bestScores[0], c.saved ? 1 : 4321);
  }
}

// Where a set needed a default for an unusable or missing byte and then holds one
// key, or one button, for two actions, the device's whole set takes its defaults;
// bytes that are all usable are the player's own, doubled or not, and save back
// as read.
TEST_F(Settings, FallbackNeverGivesOneInputToTwoActions) {
  struct Case {
    Bytes file;
    int32_t pads[4];
    int32_t keys[8];
  };
  const Case cases[] = {
      // Button 40 would fall back to 3, which already jumps; space and Enter fall
      // back to C and V, which no other action holds.
      {{3, 2, 1, 40, 30, 32, 17, 31, 2, 3, 57, 28},
       {0, 1, 2, 3},
       {30, 32, 17, 31, 2, 3, 46, 47}},
      // Left on Z, and jump's space falling back to Z: every key back to its default.
      {{0, 1, 2, 3, 44, 205, 200, 208, 57, 45, 46, 47},
       {0, 1, 2, 3},
       {203, 205, 200, 208, 44, 45, 46, 47}},
      // A short file: jump's missing key would be Z, which left already has.
      {{5, 6, 7, 8, 44, 31}, {5, 6, 7, 8}, {203, 205, 200, 208, 44, 45, 46, 47}},
      // A fallback that doubles nothing keeps the rest of the file.
      {{4, 200, 2, 3, 2, 3, 4, 5, 6, 7, 8, 9}, {4, 1, 2, 3}, {2, 3, 4, 5, 6, 7, 8, 9}},
      // Doubled buttons of the file's own, and a fallen-back button 4: all defaults.
      {{9, 9, 2, 99, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3}, {2, 3, 4, 5, 6, 7, 8, 9}},
      // All usable: read byte for byte, doubles included.
      {{5, 5, 5, 5, 44, 44, 200, 208, 44, 45, 46, 46},
       {5, 5, 5, 5},
       {44, 44, 200, 208, 44, 45, 46, 46}},
  };
  for (const Case& c : cases) {
    WriteFile("game/data_config.dat", c.file);
    Scramble();
    LoadDataFiles();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(padConfig[i], c.pads[i]) << int(c.file[0]) << " " << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(keyConfig[i], c.keys[i]) << int(c.file[4]) << " " << i;
  }
  const Bytes own = cases[5].file;
  SaveDataFiles();
  EXPECT_EQ(ReadFile("game/data_config.dat"), own);

  // Random files: a set with any byte fallen back holds no input twice.
  std::srand(4242);
  for (int round = 0; round < 300; ++round) {
    Bytes config;
    for (int i = 0; i < 12; ++i) config.push_back(std::rand() & 0xFF);
    WriteFile("game/data_config.dat", config);
    LoadDataFiles();
    bool padsFell = false, keysFell = false;
    for (int i = 0; i < 4; ++i) padsFell = padsFell || padConfig[i] != config[i];
    for (int i = 0; i < 8; ++i) keysFell = keysFell || keyConfig[i] != config[4 + i];
    for (int i = 0; i < 8; ++i) {
      for (int j = i + 1; j < 8; ++j) {
        if (j < 4) {
          EXPECT_FALSE(padsFell && padConfig[i] == padConfig[j]) << round;
        }
        EXPECT_FALSE(keysFell && keyConfig[i] == keyConfig[j]) << round;
      }
    }
  }
}

// The files as the player keeps them. A file the game may not write (made
// read-only, or unreadable too, by its owner) is left as it is; run as root, for
// whom the modes do not hold, the check that says so is failed by hand. A file
// kept as a link is written where the link leads, the link and the mode of its
// file kept.
// A pipe, a folder or a device in a file's place reads as a missing file and is
// never waited on nor written.
TEST_F(Settings, SavesLeaveAlonePlacesTheGameMayNotWriteAndFollowLinks) {
  // A pipe waited on would hang the test; the alarm ends the program instead.
  struct Alarm {
    Alarm() { alarm(30); }
    ~Alarm() { alarm(0); }
  } hangs;
  enum Kind { ReadOnly, Unreadable, Link, Pipe, Folder, Device };
  struct Case {
    const char* what;
    Kind kind;
    const char* path;
    bool loads;   // the stored bytes are loaded, else the defaults
    bool saved;   // the save reaches the place, else it stays as it was
  };
  const bool root = geteuid() == 0;
  const Case cases[] = {
      {"read-only save", ReadOnly, "game/data_save.dat", true, false},
      {"unreadable save", Unreadable, "game/data_save.dat", root, false},
      {"save kept as a link", Link, "game/data_save.dat", true, true},
      {"window setting kept as a link", Link, "game/data_window.dat", true, true},
      {"pipe for the window setting", Pipe, "game/data_window.dat", false, false},
      {"pipe for the configuration", Pipe, "game/data_config.dat", false, false},
      {"pipe for the save", Pipe, "game/data_save.dat", false, false},
      {"folder for the save", Folder, "game/data_save.dat", false, false},
      {"configuration linked to a device", Device, "game/data_config.dat", false, false},
  };
  const std::string window = "game/data_window.dat", config = "game/data_config.dat";
  const std::string save = "game/data_save.dat";
  for (const Case& c : cases) {
    const std::string path = c.path;
    const Bytes stored = path == window ? Bytes{1}
                         : path == config ? Bytes{3, 2, 1, 0, 30, 32, 17, 31, 2, 3, 4, 5}
                                          : Bytes{1, 3, 232, 0, 156, 64};
    // Where the bytes lie: beside game/ for a link.
    const std::string place = c.kind == Link ? "kept" + path.substr(4) : path;
    ASSERT_EQ(mkdir("kept", 0755), 0);
    switch (c.kind) {
      case ReadOnly:
      case Unreadable:
        WriteFile(c.path, stored);
        ASSERT_EQ(chmod(c.path, c.kind == ReadOnly ? 0444 : 0), 0);
        platformFaults.mayNotWrite = root;  // the mode itself says no to anyone else
        break;
      case Link:
        WriteFile(place.c_str(), stored);
        ASSERT_EQ(chmod(place.c_str(), 0640), 0);
        ASSERT_EQ(symlink(("../" + place).c_str(), c.path), 0);
        break;
      case Pipe:
        ASSERT_EQ(mkfifo(c.path, 0644), 0);
        break;
      case Folder:
        ASSERT_EQ(mkdir(c.path, 0755), 0);
        break;
      case Device:
        ASSERT_EQ(symlink("/dev/zero", c.path), 0);
        break;
    }
    struct stat before;
    ASSERT_EQ(lstat(place.c_str(), &before), 0);

    Scramble();
    LoadDataFiles();
    const bool fromFile = path == window ? fullscreenSetting == 1
                          : path == config ? padConfig[0] == 3 && keyConfig[7] == 5
                                           : bestScores[1] == 40000 && clearedFlags[0] == 1;
    EXPECT_EQ(fromFile, c.loads) << c.what;

    fullscreenSetting = 0;
    padConfig[0] = 7;
    bestScores[1] = 2;
    SaveDataFiles();
    platformFaults.mayNotWrite = false;

    struct stat after;
    ASSERT_EQ(lstat(place.c_str(), &after), 0) << c.what;
    EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
    if (S_ISREG(after.st_mode)) {
      // Made readable again for the test to read it.
      if (c.kind == Unreadable) {
        ASSERT_EQ(chmod(c.path, 0400), 0);
      }
      const Bytes now = ReadFile(place.c_str());
      EXPECT_EQ(now != stored, c.saved) << c.what;
    }
    if (c.kind == Link) {
      char link[64] = {};
      ASSERT_GT(readlink(c.path, link, sizeof link - 1), 0) << c.what;
      EXPECT_EQ(link, "../" + place) << c.what;
    }
    for (const std::string& name : {window, config, save}) {
      EXPECT_FALSE(Exists((name + ".new").c_str())) << c.what;
      EXPECT_FALSE(Exists(("kept" + name.substr(4) + ".new").c_str())) << c.what;
    }
    std::filesystem::remove_all("game");
    std::filesystem::remove_all("kept");
    ASSERT_EQ(mkdir("game", 0755), 0);
  }
}

}  // namespace
