// Sound slots and their playback.
#pragma once
#include <cstdint>

#include "platform/music.h"

enum SoundId : int32_t {
  SoundTitleMusic = 0,
  SoundMatchMusic = 1,
  SoundJump = 2,
  SoundLand = 3,
  SoundSwing = 4,
  SoundHit = 5,
  SoundClang = 6,
  SoundBlockBreak = 7,
  SoundPlayerHit = 8,
  SoundPickup = 9,
  SoundGap = 10,
  SoundClear = 11,
};
constexpr int32_t soundCount = 12;

extern IDirectMusicPerformance8* performance;  // null: the game has no audio
extern IDirectMusicAudioPath* soundPath;
extern IDirectMusicSegment8* soundSegments[soundCount];      // null: an empty slot
extern IDirectMusicSegmentState8* soundStates[soundCount];   // the latest start of each slot

// Starts a slot: a music stops both musics first, effects overlap everything.
// Silent when there is no audio or the slot is empty.
void PlaySoundSlot(int32_t slot);
