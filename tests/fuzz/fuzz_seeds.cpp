// Seeds for the fuzz targets, made from the game's own files:
//   fuzz_seeds <data folder> <seeds folder>
// writes <seeds>/<target>/... : the settings files as the game saves them, short
// copies of the sound effects, the musics whole, and small crops of the atlas as
// PNG and JPEG pictures.
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "flow/settings.h"
#include "platform/offscreen.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/jpeg_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Aborts through Expect when the file can't be opened, so a missing game file stops the program
// instead of giving an empty seed. The byte is held in an int because EOF must stay distinct from
// 255.
Bytes ReadAll(const std::string& path) {
  Bytes bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  Expect(file != nullptr, ("cannot read " + path).c_str());
  int c;
  while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(file);
  return bytes;
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Expect(file != nullptr, ("cannot write " + path).c_str());
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// Results of mkdir are ignored so that a second run passes over folders already there. Only the
// last part of the seeds path is made, so its parent must exist; a real failure shows when
// WriteAll can't open its file.
std::string Folder(const std::string& seeds, const char* target) {
  std::string path = seeds + "/" + target;
  mkdir(seeds.c_str(), 0755);
  mkdir(path.c_str(), 0755);
  return path;
}

// The settings target's input: the window and configuration files' lengths, then
// the three files as SaveDataFiles wrote them.
void SettingsSeed(const std::string& folder, const char* name) {
  // Writes relative to the working folder, so the caller must already be in a folder that holds
  // game/.
  SaveDataFiles();
  Bytes window = ReadAll("game/data_window.dat");
  Bytes config = ReadAll("game/data_config.dat");
  Bytes save = ReadAll("game/data_save.dat");
  // The target takes these two bytes modulo 4 and 16, so lengths of 1 and 12 come through
  // unchanged. The save needs no length, being whatever is left.
  Bytes seed = {static_cast<uint8_t>(window.size()), static_cast<uint8_t>(config.size())};
  for (const Bytes* part : {&window, &config, &save}) seed.insert(seed.end(), part->begin(), part->end());
  WriteAll(folder + "/" + name, seed);
}

void SettingsSeeds(const std::string& seeds) {
  const std::string folder = Folder(seeds, "flow_settings_fuzz");
  char here[4096];
  Expect(getcwd(here, sizeof here) != nullptr, "no working folder");
  const std::string scratch = TemporaryFolder();
  Expect(chdir(scratch.c_str()) == 0 && mkdir("game", 0755) == 0, "no scratch game folder");
  // Must come before the assignments below, while the settings still hold their starting values.
  SettingsSeed(folder, "defaults");
  fullscreenSetting = 1;
  keyConfig[0] = 30;
  padConfig[3] = 31;
  clearedFlags[0] = 1;
  bestScores[0] = 1000;
  bestScores[1] = 65535;
  SettingsSeed(folder, "changed");
  // The data and seeds paths may be relative, and the later seed functions use them from here.
  Expect(chdir(here) == 0, "working folder gone");
}

// An effect cut to its first 64 frames, its chunk sizes mended to match: the same
// header the game's files have, in an input small enough to fuzz fast.
void WaveSeeds(const std::string& data, const std::string& seeds) {
  const std::string folder = Folder(seeds, "platform_wave_fuzz");
  for (int n = 2; n <= 11; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "wave%02d.dat", n);
    Bytes wave = ReadAll(data + "/" + name);
    // Chunks start after the 12 bytes of RIFF header, each with a 4-byte name and a 4-byte
    // little-endian size. The condition keeps both readable.
    for (size_t at = 12; at + 8 <= wave.size();) {
      // The top byte is widened to unsigned first, since a shift by 24 could otherwise reach an
      // int's sign bit.
      uint32_t size = wave[at + 4] | wave[at + 5] << 8 | wave[at + 6] << 16 | uint32_t{wave[at + 7]} << 24;
      if (std::memcmp(&wave[at], "data", 4) == 0) {
        // 64 frames of 4 bytes make 256; a shorter effect keeps its own size. With the data chunk
        // at 36, the file becomes 36 + 8 + 256 = 300 bytes, and the RIFF size, which leaves out
        // the first 8, becomes 292, stored as 36, 1, 0, 0.
        uint32_t kept = size < 256 ? size : 256;
        wave.resize(at + 8 + kept);
        for (int b = 0; b < 4; ++b) wave[at + 4 + b] = static_cast<uint8_t>(kept >> (8 * b));
        uint32_t riff = static_cast<uint32_t>(wave.size() - 8);
        for (int b = 0; b < 4; ++b) wave[4 + b] = static_cast<uint8_t>(riff >> (8 * b));
        break;
      }
      // An odd-sized chunk is followed by a padding byte: size 5 moves on by 14.
      at += 8 + size + (size & 1);
    }
    WriteAll(folder + "/" + name, wave);
  }
}

void MusicSeeds(const std::string& data, const std::string& seeds) {
  const std::string folder = Folder(seeds, "platform_midi_fuzz");
  for (const char* name : {"music0.dat", "music1.dat"}) {
    WriteAll(folder + "/" + name, ReadAll(data + "/" + name));
  }
}

void PictureSeeds(const std::string& data, const std::string& seeds) {
  const std::string folder = Folder(seeds, "platform_texture_fuzz");
  png_image image;
  // libpng's simplified reader needs a zeroed structure with its version set before the read
  // begins; the pixel format is chosen between begin and finish.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  const std::string atlas = data + "/bitmap.png";
  Expect(png_image_begin_read_from_file(&image, atlas.c_str()) != 0, "atlas cannot be read");
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> texels(static_cast<size_t>(image.width) * image.height);
  Expect(png_image_finish_read(&image, nullptr, texels.data(), 0, nullptr) != 0, "atlas is damaged");
  const int32_t width = static_cast<int32_t>(image.width), height = static_cast<int32_t>(image.height);
  struct Crop {
    int32_t x, y, w, h;
  };
  // Crops aren't checked against the atlas, which must be at least 88 wide and 72 high for the
  // second one. The third touches the bottom right corner.
  const Crop crops[] = {{0, 0, 16, 16}, {64, 32, 24, 40}, {width - 32, height - 8, 32, 8}, {5, 7, 1, 1}};
  int index = 0;
  for (const Crop& c : crops) {
    std::vector<uint32_t> part(static_cast<size_t>(c.w) * c.h);
    for (int32_t y = 0; y < c.h; ++y) {
      // Both buffers are packed by rows: in the second crop, x 0 and y 1 fill part[24] from texel
      // 33 * width + 64.
      for (int32_t x = 0; x < c.w; ++x) part[y * c.w + x] = texels[(c.y + y) * width + c.x + x];
    }
    const std::string base = folder + "/crop" + std::to_string(index++);
    Expect(SUCCEEDED(SavePng((base + ".png").c_str(), c.w, c.h, part.data())), "crop not saved");
    Expect(SaveJpeg((base + ".jpg").c_str(), c.w, c.h, part.data(), 80, false), "crop not saved");
    Expect(SaveJpeg((base + "p.jpg").c_str(), c.w, c.h, part.data(), 80, true), "crop not saved");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <data folder> <seeds folder>\n");
    return 2;
  }
  const std::string data = argv[1], seeds = argv[2];
  SettingsSeeds(seeds);
  WaveSeeds(data, seeds);
  MusicSeeds(data, seeds);
  PictureSeeds(data, seeds);
  return 0;
}
