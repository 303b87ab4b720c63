// The generated sound effects: valid PCM files, short, clean at both ends, unclipped,
// different from each other, and the same bytes from every run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/support/scratch_folder.h"
#include "tools/data_files.h"

namespace {

// Decodes the ten generated sound files once for the suite, then checks their format, their level
// and edges, and how far they differ from one another. ParseWave turns file bytes into samples and
// header fields, and TraitsOf reduces the samples to three numbers that are compared pair by pair.
// A separate test runs the generator twice and compares the files byte for byte.
struct Wave {
  std::vector<uint8_t> bytes;
  std::vector<int16_t> samples;
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool parsed = false;
};

std::string WaveName(int slot) {
  char name[32];
  std::snprintf(name, sizeof(name), "wave%02d.dat", slot);
  return name;
}

// Walks the RIFF chunks; the data chunk must end exactly where the file says.
Wave ParseWave(const std::vector<uint8_t>& b) {
  Wave w;
  w.bytes = b;
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return w;
  // The RIFF size leaves out the tag and the size field itself, hence the 8.
  if (ReadLe32(b, 4) + 8 != b.size()) return w;
  size_t at = 12;
  bool haveFormat = false;
  while (at + 8 <= b.size()) {
    std::string tag(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    uint32_t size = ReadLe32(b, at + 4);
    if (at + 8 + size > b.size()) return w;
    if (tag == "fmt " && size >= 16) {
      w.format = ReadLe16(b, at + 8);
      w.channels = ReadLe16(b, at + 10);
      w.rate = ReadLe32(b, at + 12);
      w.bits = ReadLe16(b, at + 22);
      // The byte rate and block size must agree with the other fields: 44100 Hz, one channel and
      // 16 bits give 88200 and 2. On a mismatch the data chunk is ignored and parsed stays false.
      haveFormat = ReadLe32(b, at + 16) == w.rate * w.channels * w.bits / 8 && ReadLe16(b, at + 20) == w.channels * w.bits / 8;
    } else if (tag == "data" && haveFormat) {
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<int16_t>(ReadLe16(b, at + 8 + i)));
      // An odd size would leave half a sample, which the loop above drops, so such a file is not
      // accepted.
      w.parsed = size % 2 == 0;
    }
    // RIFF chunks are padded to an even length, and the pad byte is not counted in size.
    at += 8 + size + (size & 1);
  }
  return w;
}

class SoundFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Slots 2 to 11 land in elements 0 to 9, which is why the tests name element k as WaveName(k +
    // 2).
    for (int slot = 2; slot <= 11; ++slot) waves[slot - 2] = ParseWave(ReadWholeFile(GameDataDir() + "/" + WaveName(slot)));
  }
  static Wave waves[10];
};
Wave SoundFiles::waves[10];

TEST_F(SoundFiles, EachIsMonoPcmAt44100Hz16Bit) {
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(WaveName(k + 2));
    const Wave& w = waves[k];
    ASSERT_TRUE(w.parsed);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 44100u);
    EXPECT_EQ(w.bits, 16);
  }
}

TEST_F(SoundFiles, EachIsShortCleanAndUnclipped) {
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(WaveName(k + 2));
    const Wave& w = waves[k];
    ASSERT_TRUE(w.parsed);
    double seconds = w.samples.size() / 44100.0;
    EXPECT_GT(seconds, 0.08);
    EXPECT_LT(seconds, 1.5);
    int peak = 0;
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32000) << "clipped";
    EXPECT_GT(peak, 16000) << "too quiet";
    // No click: the sound rises from rest over its first samples and falls back to rest at the end.
    for (size_t i = 0; i < 64; ++i) {
      // The bound grows by 600 per sample: 600 for the outermost one, 31800 for the 53rd. From the
      // 54th on it exceeds the peak limit of 32000 and adds nothing.
      long bound = 600 * static_cast<long>(i + 1);
      EXPECT_LE(std::abs(w.samples[i]), bound) << "sample " << i;
      EXPECT_LE(std::abs(w.samples[w.samples.size() - 1 - i]), bound) << "sample " << i << " from the end";
    }
  }
}

// Different effects differ in length, in brightness (crossings of zero per second) or in
// the shape of their loudness (where in the sound its energy lies).
struct Traits {
  // Seconds, sign changes per second, and the energy-weighted mean position as a fraction of the
  // length; an even loudness gives a centre near 0.5.
  double length, crossings, centre;
};

Traits TraitsOf(const Wave& w) {
  int n = 0;
  double energy = 0, moment = 0;
  for (size_t i = 0; i < w.samples.size(); ++i) {
    // Zero counts as positive, so -5, 0, 3, -2 has two crossings.
    if (i) n += (w.samples[i - 1] < 0) != (w.samples[i] < 0);
    double e = static_cast<double>(w.samples[i]) * w.samples[i];
    energy += e;
    moment += e * i;
  }
  double length = w.samples.size() / 44100.0;
  // Silence has no energy to divide by, so its centre is set to 0.
  return Traits{length, n / length, energy > 0 ? moment / energy / w.samples.size() : 0};
}

TEST_F(SoundFiles, NoTwoEffectsAreAlike) {
  Traits t[10];
  for (int k = 0; k < 10; ++k) {
    ASSERT_TRUE(waves[k].parsed);
    t[k] = TraitsOf(waves[k]);
  }
  for (int a = 0; a < 10; ++a)
    for (int b = a + 1; b < 10; ++b) {
      bool lengthDiffers = std::fabs(t[a].length - t[b].length) > 0.015;
      // The margin is a tenth of the higher rate: 1000 and 880 differ, 1000 and 920 do not.
      bool brightnessDiffers = std::fabs(t[a].crossings - t[b].crossings) > 0.1 * std::max(t[a].crossings, t[b].crossings);
      bool shapeDiffers = std::fabs(t[a].centre - t[b].centre) > 0.08;
      // One differing trait is enough for a pair to pass.
      EXPECT_TRUE(lengthDiffers || brightnessDiffers || shapeDiffers) << WaveName(a + 2) << " and " << WaveName(b + 2);
    }
}

TEST(SoundGenerator, WritesTheSameBytesEveryTime) {
  std::string one = TemporaryFolder(), two = TemporaryFolder();
  ASSERT_TRUE(RunGenerator(GEN_SOUNDS_EXE, {one}));
  ASSERT_TRUE(RunGenerator(GEN_SOUNDS_EXE, {two}));
  for (int slot = 2; slot <= 11; ++slot) {
    std::vector<uint8_t> a = ReadWholeFile(one + "/" + WaveName(slot));
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == ReadWholeFile(two + "/" + WaveName(slot))) << WaveName(slot);
  }
}

}  // namespace
