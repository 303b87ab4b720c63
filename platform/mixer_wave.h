// RIFF PCM sound files turned into the mixer's own form: 16-bit stereo frames at the
// output rate.
#pragma once
#include <cstddef>
#include <cstdint>

struct WaveSound {
  int16_t* frames;  // owned; left and right interleaved
  int32_t count;    // frames
};

// Reads 8- or 16-bit PCM, mono or stereo, at any rate (resampled linearly); false for
// anything else or a damaged file.
bool ReadWaveFile(const uint8_t* bytes, size_t size, WaveSound* sound);
void FreeWaveSound(WaveSound* sound);
