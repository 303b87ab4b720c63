/*
 * Walks the RIFF chunks for the format and the sample data, checks that the format is one it can
 * play, then allocates the output and fills it by linear interpolation at kMixRate. SampleAt hides
 * sample width and channel count from that loop, so mono comes out the same on both sides. A
 * successful read leaves an array for FreeWaveSound to release; a failed one leaves null and a
 * count of 0.
 */
#include "platform/mixer_wave.h"

#include "platform/midi_sequencer.h"

static uint32_t Le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
static uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

static bool Tag(const uint8_t* p, const char* tag) {
  return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

// Sample `i` of channel `ch` as a 16-bit value.
static int32_t SampleAt(const uint8_t* data, int bits, int channels, uint32_t i, int ch) {
  if (channels == 1) ch = 0;
  // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes
  // 32512.
  if (bits == 8) return (static_cast<int32_t>(data[i * channels + ch]) - 128) * 256;
  return static_cast<int16_t>(Le16(data + 2 * (i * channels + ch)));
}

bool ReadWaveFile(const uint8_t* bytes, size_t size, WaveSound* sound) {
  *sound = WaveSound{nullptr, 0};
  if (size < 12 || !Tag(bytes, "RIFF") || !Tag(bytes + 8, "WAVE")) return false;
  const uint8_t* fmt = nullptr;
  uint32_t fmtBytes = 0;
  const uint8_t* data = nullptr;
  uint32_t dataBytes = 0;
  size_t at = 12;
  while (at + 8 <= size) {
    uint32_t len = Le32(bytes + at + 4);
    if (len > size - at - 8) len = static_cast<uint32_t>(size - at - 8);  // a cut-off last chunk
    if (Tag(bytes + at, "fmt ") && len >= 16) {
      fmt = bytes + at + 8;
      fmtBytes = len;
    }
    if (Tag(bytes + at, "data")) {
      data = bytes + at + 8;
      dataBytes = len;
    }
    // Chunks are padded to even length, and the pad byte is not counted in len.
    at += 8 + static_cast<size_t>(len) + (len & 1);
  }
  if (fmt == nullptr || data == nullptr) return false;
  uint16_t format = Le16(fmt);
  int channels = Le16(fmt + 2);
  uint32_t rate = Le32(fmt + 4);
  int bits = Le16(fmt + 14);
  // Extensible, PCM inside; its sub-format lies past the plain 16 bytes.
  if (format == 0xFFFE && fmtBytes >= 26 && Le16(fmt + 24) == 1) format = 1;
  if (format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate < 1000 ||
      rate > 192000)
    return false;
  // Whole frames only: 10 bytes of 16-bit stereo make 2 frames.
  uint32_t inFrames = dataBytes / static_cast<uint32_t>(channels * bits / 8);
  if (inFrames == 0) return false;

  // Rounded up; the last output frame still starts inside the input, so i stays below inFrames.
  uint64_t outFrames = (static_cast<uint64_t>(inFrames) * kMixRate + rate - 1) / rate;
  if (outFrames > 0x7FFFFFF) return false;
  sound->count = static_cast<int32_t>(outFrames);
  sound->frames = new int16_t[outFrames * 2];
  for (uint64_t o = 0; o < outFrames; ++o) {
    // The output frame's place in the file, in 1/kMixRate steps of an input frame.
    uint64_t pos = o * rate;
    uint32_t i = static_cast<uint32_t>(pos / kMixRate);
    int64_t frac = static_cast<int64_t>(pos % kMixRate);
    // The last input frame has no successor and is held.
    uint32_t j = i + 1 < inFrames ? i + 1 : i;
    for (int ch = 0; ch < 2; ++ch) {
      int64_t a = SampleAt(data, bits, channels, i, ch);
      int64_t b = SampleAt(data, bits, channels, j, ch);
      sound->frames[o * 2 + ch] = static_cast<int16_t>(a + (b - a) * frac / kMixRate);
    }
  }
  return true;
}

void FreeWaveSound(WaveSound* sound) {
  delete[] sound->frames;
  *sound = WaveSound{nullptr, 0};
}
