/*
 * Sets up the game's own audio globals for a test, and leaves the teardown to the game's
 * ReleaseAudio.
 */
#include "tests/support/test_audio.h"

#include <gtest/gtest.h>

#include "host/app.h"
#include "host/sound.h"

void StartTestAudio() {
  // A failed ASSERT returns from this function alone, so the calling test carries on unless it
  // checks for the failure.
  ASSERT_GE(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                             IID_IDirectMusicPerformance8, reinterpret_cast<void**>(&performance)),
            0);
  ASSERT_GE(performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_SHARED_STEREOPLUSREVERB, 64,
                                   DMUS_AUDIOF_ALL, nullptr),
            0);
  performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_STEREO, 64, 1, &soundPath);
  for (int i = 0; i < soundCount; ++i) {
    // Slots 0 and 1 get MIDI segments, the rest wave ones.
    soundSegments[i] = CreateTestSegment(i < 2 ? SegmentMidi : SegmentWave);
    soundStates[i] = nullptr;
  }
}

void StopTestAudio() { ReleaseAudio(); }
