#include "flow/settings.h"

#include <cstdio>

#include "host/input_devices.h"
#include "match/state.h"
#include "platform/files.h"

static const int32_t kDefaultPads[4] = {0, 1, 2, 3};
// The arrow keys, then Z, X, C and V.
static const int32_t kDefaultKeys[8] = {203, 205, 200, 208, 44, 45, 46, 47};

int32_t fullscreenSetting = 0;
int32_t fullscreenAtStart = 0;
int32_t padConfig[4] = {kDefaultPads[0], kDefaultPads[1], kDefaultPads[2], kDefaultPads[3]};
int32_t keyConfig[8] = {kDefaultKeys[0], kDefaultKeys[1], kDefaultKeys[2], kDefaultKeys[3],
                        kDefaultKeys[4], kDefaultKeys[5], kDefaultKeys[6], kDefaultKeys[7]};
int32_t clearedFlags[2] = {0, 0};
int32_t bestScores[2] = {0, 0};

static const char kWindowFile[] = "game/data_window.dat";
static const char kConfigFile[] = "game/data_config.dat";
static const char kSaveFile[] = "game/data_save.dat";

constexpr int kPadCount = 4;
constexpr int kKeyCount = 8;
constexpr int kWindowSize = 1;
constexpr int kConfigSize = 12;
constexpr int kSaveSize = 6;
constexpr int kLargestFile = kConfigSize;
constexpr int32_t kBestScoreLimit = 65535;

// Every value a file does not supply, or supplies out of its range, takes
// its default.

// Reads up to `size` bytes; returns how many there were. A longer file is
// read no further; a missing one, or a pipe, a device or a folder in its
// place, gives none.
static int ReadBytes(const char* path, int32_t* bytes, int size) {
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr) return 0;
  int count = 0;
  while (count < size) {
    int c = std::fgetc(file);
    if (c == EOF) break;
    bytes[count++] = c;
  }
  std::fclose(file);
  return count;
}

// The controller has 32 buttons.
static bool ValidButton(int32_t number) { return number >= 0 && number <= 31; }

static void LoadWindow() {
  int32_t bytes[kWindowSize];
  int count = ReadBytes(kWindowFile, bytes, kWindowSize);
  fullscreenSetting = count == kWindowSize && bytes[0] == 1 ? 1 : 0;
  fullscreenAtStart = fullscreenSetting;
}

// Whether two entries of the set hold the same input.
static bool InputTwice(const int32_t* set, int size) {
  for (int i = 0; i < size; ++i) {
    for (int j = i + 1; j < size; ++j) {
      if (set[i] == set[j]) return true;
    }
  }
  return false;
}

// Takes a device's set from the file's bytes. An entry the file lacks, or gives an
// input the device cannot have, takes its default. A set so mended that holds one
// input twice would have one press do two things: it takes its defaults whole,
// which are all different. A set read whole from usable bytes is the player's own
// and stays as it is.
static void LoadInputSet(const int32_t* bytes, int count, bool (*usable)(int32_t),
                         const int32_t* defaults, int32_t* set, int size) {
  bool mended = false;
  for (int i = 0; i < size; ++i) {
    bool kept = i < count && usable(bytes[i]);
    set[i] = kept ? bytes[i] : defaults[i];
    if (!kept) mended = true;
  }
  if (!mended || !InputTwice(set, size)) return;
  for (int i = 0; i < size; ++i) set[i] = defaults[i];
}

static void LoadConfig() {
  int32_t bytes[kConfigSize];
  int count = ReadBytes(kConfigFile, bytes, kConfigSize);
  LoadInputSet(bytes, count, ValidButton, kDefaultPads, padConfig, kPadCount);
  // Only keys the capture could have taken: any other could leave an action with
  // a key no one can press.
  LoadInputSet(bytes + kPadCount, count - kPadCount, CapturableKey, kDefaultKeys, keyConfig,
               kKeyCount);
}

// Per mode: the cleared byte, then the best score's high and low bytes.
static void LoadSave() {
  int32_t bytes[kSaveSize];
  int count = ReadBytes(kSaveFile, bytes, kSaveSize);
  for (int mode = 0; mode < 2; ++mode) {
    int at = 3 * mode;
    clearedFlags[mode] = at < count && bytes[at] != 0 ? 1 : 0;
    bestScores[mode] = at + 2 < count ? bytes[at + 1] * 256 + bytes[at + 2] : 0;
  }
}

void LoadDataFiles() {
  LoadWindow();
  LoadConfig();
  LoadSave();
}

// Saving is on unless a tool that plays the game has switched it off.
static bool savingOff = false;

void SwitchSavingOff() { savingOff = true; }

// Puts the bytes whole in the file's place, so that a failed save, or a power cut at
// any moment, leaves the last good file or the one just written. A file the player
// has made read-only is left as it is, one kept as a link is written where the link
// leads. Nothing is reported.
static void WriteFileWhole(const char* path, const int32_t* bytes, int size) {
  unsigned char low[kLargestFile];
  for (int i = 0; i < size; ++i) low[i] = static_cast<unsigned char>(bytes[i] & 0xFF);
  ReplaceFileWhole(path, low, static_cast<size_t>(size));
}

static int32_t StoredBest(int32_t best) {
  if (best > kBestScoreLimit) return kBestScoreLimit;
  if (best < 0) return 0;
  return best;
}

void SaveDataFiles() {
  if (savingOff) return;
  int32_t bytes[kLargestFile];

  bytes[0] = fullscreenSetting;
  WriteFileWhole(kWindowFile, bytes, kWindowSize);

  for (int i = 0; i < 4; ++i) bytes[i] = padConfig[i];
  for (int i = 0; i < 8; ++i) bytes[4 + i] = keyConfig[i];
  WriteFileWhole(kConfigFile, bytes, kConfigSize);

  for (int mode = 0; mode < 2; ++mode) {
    int32_t best = StoredBest(bestScores[mode]);
    bytes[3 * mode] = clearedFlags[mode] != 0 ? 1 : 0;
    bytes[3 * mode + 1] = best / 256;
    bytes[3 * mode + 2] = best % 256;
  }
  WriteFileWhole(kSaveFile, bytes, kSaveSize);
}

void RecordResult() {
  clearedFlags[playMode] = 1;
  if (bestScores[playMode] < score) bestScores[playMode] = static_cast<int32_t>(score);
  SaveDataFiles();
}
