// The three settings and save files as the game reads them at start: every value
// loaded lies in its range, and a save of what was loaded reads back the same.
// The input's first two bytes give the window and configuration files' lengths;
// the rest, after those two files, is the save file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "flow/settings.h"
#include "host/input_devices.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/scratch_folder.h"

namespace {

struct Loaded {
  int32_t fullscreen, fullscreenAtStart;
  int32_t pads[4], keys[8];
  int32_t cleared[2], best[2];
};

Loaded TakeLoaded() {
  Loaded l{fullscreenSetting, fullscreenAtStart, {}, {}, {}, {}};
  for (int i = 0; i < 4; ++i) l.pads[i] = padConfig[i];
  for (int i = 0; i < 8; ++i) l.keys[i] = keyConfig[i];
  for (int m = 0; m < 2; ++m) {
    l.cleared[m] = clearedFlags[m];
    l.best[m] = bestScores[m];
  }
  return l;
}

bool Same(const Loaded& a, const Loaded& b) {
  bool same = a.fullscreen == b.fullscreen && a.fullscreenAtStart == b.fullscreenAtStart;
  for (int i = 0; i < 4; ++i) same = same && a.pads[i] == b.pads[i];
  for (int i = 0; i < 8; ++i) same = same && a.keys[i] == b.keys[i];
  for (int m = 0; m < 2; ++m) same = same && a.cleared[m] == b.cleared[m] && a.best[m] == b.best[m];
  return same;
}

void ExpectInRange(const Loaded& l) {
  Expect(l.fullscreen == 0 || l.fullscreen == 1, "screen mode outside 0 and 1");
  Expect(l.fullscreenAtStart == l.fullscreen, "screen mode at start differs from the setting");
  for (int32_t pad : l.pads) Expect(pad >= 0 && pad <= 31, "button outside the controller's 32");
  for (int32_t key : l.keys) Expect(CapturableKey(key), "key the capture cannot take");
  for (int m = 0; m < 2; ++m) {
    Expect(l.cleared[m] == 0 || l.cleared[m] == 1, "cleared flag outside 0 and 1");
    Expect(l.best[m] >= 0 && l.best[m] <= 65535, "best score outside 16 bits");
  }
}

void WriteBytes(const char* path, const uint8_t* bytes, size_t size) {
  std::FILE* file = std::fopen(path, "wb");
  Expect(file != nullptr, "scratch file cannot be written");
  if (size > 0) std::fwrite(bytes, 1, size, file);
  std::fclose(file);
}

// Values no load leaves standing, so a value the load forgot shows.
void Scramble() {
  fullscreenSetting = fullscreenAtStart = 7;
  for (int32_t& p : padConfig) p = 99;
  for (int32_t& k : keyConfig) k = 999;
  clearedFlags[0] = clearedFlags[1] = 5;
  bestScores[0] = bestScores[1] = -5;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const std::string folder = TemporaryFolder();
  Expect(chdir(folder.c_str()) == 0, "scratch folder cannot be entered");
  Expect(mkdir("game", 0755) == 0, "game folder cannot be made");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t windowSize = data[0] % 4, configSize = data[1] % 16;
  const uint8_t* rest = data + 2;
  size_t left = size - 2;
  if (windowSize > left) windowSize = left;
  WriteBytes("game/data_window.dat", rest, windowSize);
  rest += windowSize, left -= windowSize;
  if (configSize > left) configSize = left;
  WriteBytes("game/data_config.dat", rest, configSize);
  rest += configSize, left -= configSize;
  WriteBytes("game/data_save.dat", rest, left);

  Scramble();
  LoadDataFiles();
  const Loaded first = TakeLoaded();
  ExpectInRange(first);
  SaveDataFiles();
  Scramble();
  LoadDataFiles();
  Expect(Same(TakeLoaded(), first), "a save of the loaded values reads back different");
  return 0;
}
