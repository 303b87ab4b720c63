/*
 * Builds the audio chain once: COM, the performance with its two paths, the loader, then one
 * segment per slot for PlaySoundSlot to use. The order matters, since each segment is downloaded
 * to a performance that must already have its audio. A missing loader or an unreadable file only
 * leaves slots empty, while a missing default path or a music that refuses its loop fails the
 * whole set-up.
 */
#include "host/sound_setup.h"

#include "host/sound.h"
#include "host/window.h"

IDirectMusicLoader8* musicLoader = nullptr;
IDirectMusicAudioPath* defaultAudioPath = nullptr;

constexpr int kPathChars = 260;

// The file of each slot, with where it starts and, for the musics, the stretch that
// repeats for ever (music ticks).
struct SoundFile {
  const char* name;
  // Applies to the first pass only. The second music starts at 1000, plays to 144050 and then
  // returns to 2700, so the stretch from 1000 to 2700 is heard once.
  MUSIC_TIME start;
  bool music;
  MUSIC_TIME loopStart, loopEnd;
};
// Indexed by SoundId, so the rows must keep the order of that enum.
static const SoundFile soundFiles[soundCount] = {
    {"game/music0.dat", 500, true, 0, 203000},
    {"game/music1.dat", 1000, true, 2700, 144050},
    {"game/wave02.dat", 0, false, 0, 0},
    {"game/wave03.dat", 0, false, 0, 0},
    {"game/wave04.dat", 0, false, 0, 0},
    {"game/wave05.dat", 0, false, 0, 0},
    {"game/wave06.dat", 0, false, 0, 0},
    {"game/wave07.dat", 0, false, 0, 0},
    {"game/wave08.dat", 0, false, 0, 0},
    {"game/wave09.dat", 0, false, 0, 0},
    {"game/wave10.dat", 0, false, 0, 0},
    {"game/wave11.dat", 0, false, 0, 0},
};

// Loads one slot; false only when a music will not take its loop.
static bool LoadSlot(int32_t slot) {
  const SoundFile& file = soundFiles[slot];
  WCHAR name[kPathChars];
  soundSegments[slot] = nullptr;
  if (MultiByteToWideChar(CP_ACP, 0, file.name, -1, name, kPathChars) == 0) return true;
  HRESULT hr = musicLoader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, name,
                                               reinterpret_cast<void**>(&soundSegments[slot]));
  if (FAILED(hr)) {
    soundSegments[slot] = nullptr;
    return true;
  }
  IDirectMusicSegment8* segment = soundSegments[slot];
  segment->SetStartPoint(file.start);
  if (file.music) {
    // Tells DirectMusic the segment is a standard MIDI file; this has to come before the download,
    // so that the right instruments are fetched.
    segment->SetParam(GUID_StandardMIDIFile, DMUS_SEG_ALLTRACKS, 0, 0, nullptr);
    if (FAILED(segment->SetLoopPoints(file.loopStart, file.loopEnd))) return false;
    if (FAILED(segment->SetRepeats(DMUS_SEG_REPEAT_INFINITE))) return false;
  }
  // Hands the segment's instruments and waves to the performance, without which it would play
  // silent.
  segment->Download(performance);
  return true;
}

HRESULT InitSound() {
  CoInitialize(nullptr);

  if (FAILED(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                              IID_IDirectMusicPerformance8, reinterpret_cast<void**>(&performance)))) {
    performance = nullptr;
    return E_FAIL;
  }
  // A performance without audio shows in the default path it cannot give.
  performance->InitAudio(nullptr, nullptr, hMainWnd, DMUS_APATH_SHARED_STEREOPLUSREVERB, 64,
                         DMUS_AUDIOF_ALL, nullptr);
  if (FAILED(performance->GetDefaultAudioPath(&defaultAudioPath))) {
    defaultAudioPath = nullptr;
    return E_FAIL;
  }
  // Not fatal: with a null soundPath, segments play on the performance's default path.
  if (FAILED(performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_STEREO, 64, 1, &soundPath))) {
    soundPath = nullptr;
  }
  if (FAILED(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                              reinterpret_cast<void**>(&musicLoader)))) {
    musicLoader = nullptr;
  }

  char folder[kPathChars];
  uint32_t length = GetCurrentDirectoryA(kPathChars, folder);
  if (length == 0 || length > kPathChars) return E_FAIL;
  WCHAR wideFolder[kPathChars];
  if (musicLoader != nullptr &&
      MultiByteToWideChar(CP_ACP, 0, folder, -1, wideFolder, kPathChars) != 0) {
    // Lets the loader resolve the relative names in soundFiles from the current directory.
    musicLoader->SetSearchDirectory(GUID_DirectMusicAllTypes, wideFolder, 0);
  }

  for (int32_t slot = 0; slot < soundCount && musicLoader != nullptr; ++slot) {
    if (!LoadSlot(slot)) return E_FAIL;
  }
  return S_OK;
}
