/*
 * Starts sounds by slot on the shared performance and keeps the newest segment state of each slot.
 * A music plays as the primary segment after both musics are stopped; effects play as secondary
 * segments over it.
 */
#include "host/sound.h"

IDirectMusicPerformance8* performance = nullptr;
IDirectMusicAudioPath* soundPath = nullptr;
IDirectMusicSegment8* soundSegments[soundCount];
IDirectMusicSegmentState8* soundStates[soundCount];

void PlaySoundSlot(int32_t slot) {
  if (performance == nullptr) return;
  IDirectMusicSegment8* segment = soundSegments[slot];
  // An empty music slot leaves the current music playing.
  if (segment == nullptr) return;

  uint32_t flags = DMUS_SEGF_SECONDARY;
  if (slot == SoundTitleMusic || slot == SoundMatchMusic) {
    if (soundSegments[SoundTitleMusic] != nullptr) {
      performance->StopEx(soundSegments[SoundTitleMusic], 0, 0);
    }
    if (soundSegments[SoundMatchMusic] != nullptr) {
      performance->StopEx(soundSegments[SoundMatchMusic], 0, 0);
    }
    flags = 0;
  }

  IDirectMusicSegmentState* started = nullptr;
  HRESULT hr = performance->PlaySegmentEx(segment, nullptr, nullptr, flags, 0, &started, nullptr,
                                          soundPath);
  // A failed start leaves the slot's previous state in place.
  if (FAILED(hr)) return;

  if (soundStates[slot] != nullptr) soundStates[slot]->Release();
  soundStates[slot] = nullptr;
  // The query takes its own reference to the same state, so the one PlaySegmentEx returned is
  // released right after.
  started->QueryInterface(IID_IDirectMusicSegmentState8, reinterpret_cast<void**>(&soundStates[slot]));
  started->Release();
}
