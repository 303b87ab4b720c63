// The sound effects' RIFF reader: any input is read or refused, and a read sound's
// frames are all there to be mixed.
#include <cstddef>
#include <cstdint>

#include "platform/mixer_wave.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WaveSound sound{};
  if (!ReadWaveFile(data, size, &sound)) return 0;
  Expect(sound.count >= 0, "negative frame count");
  Expect(sound.count == 0 || sound.frames != nullptr, "frames missing");
  // Every sample is read, so one outside the buffer shows under the sanitizer.
  int64_t sum = 0;
  for (int64_t i = 0; i < 2 * static_cast<int64_t>(sound.count); ++i) sum += sound.frames[i];
  KeepValue(sum);
  FreeWaveSound(&sound);
  return 0;
}
