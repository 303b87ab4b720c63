// The game's sound output: one music at a time, played by a General MIDI synthesizer
// from its MIDI file, and up to kEffectVoices effects on top, mixed to 44.1 kHz 16-bit
// stereo. The sound device pulls the mix on its own thread; the main thread only posts
// requests, which the mix takes up at its next block, so nothing there ever waits.
#pragma once
#include <cstdint>

#include "platform/midi_file.h"
#include "platform/midi_sequencer.h"
#include "platform/mixer_wave.h"

constexpr int kMixerSounds = 32;
constexpr int kEffectVoices = 32;

struct SoundStart {
  int32_t start;       // music ticks (effects start at their first frame)
  int32_t loopStart, loopEnd;
  uint32_t repeats;    // kRepeatForever: endless
};

// Opens the sound device; where none opens, SDL's dummy device; where even that fails,
// the game is silent. With offline mixing set no device is opened and the caller pulls
// the mix with RenderMix.
void OpenMixer();
// Closes the device and drops every voice and the synthesizer; the sounds stay.
void CloseMixer();
bool MixerIsOpen();

// Sounds, made at load time; the mixer owns what it is given. -1 when the table is full.
int32_t AddMidiSound(const MidiSong& song);
int32_t AddWaveSound(const WaveSound& wave);
void FreeMixerSound(int32_t sound);
// Loads the soundfont for the musics once the mixer is open, from the first of its
// places whose file the synthesizer can load; false without one, and the musics
// then run silently: a missing or unloadable soundfont is told once on standard
// error, in one line naming the package that brings one, and nothing of the
// synthesizer's own reports reaches standard error.
bool LoadInstruments();

// Requests from the main thread; false when the request queue is full. Without an open
// output they are accepted and do nothing. A primary start takes the place of the
// primary sound playing; other starts play on top.
bool QueueSoundStart(int32_t sound, uint32_t serial, bool primary, SoundStart how);
bool QueueSoundStop(int32_t sound);
bool QueuePrimaryStop();
bool QueueStopAll();
// Serials of the starts that have played out since the last call; returns how many.
int TakeFinishedSounds(uint32_t* serials, int most);

// Mixes the next frames (left, right interleaved).
void RenderMix(int16_t* out, int32_t frames);

// ---- For tests; the views are only meaningful with offline mixing --------------

void SetOfflineMixing(bool offline);
// The soundfont places to try in place of the usual ones, best first (the caller
// keeps the list); nullptr: the usual places. After each change the places are
// tried, and a missing soundfont told, afresh.
void SetSoundFontPlaces(const char* const* places, int32_t count);
// One soundfont in place of the usual places; nullptr: the usual places.
void SetSoundFontPath(const char* path);

// Every channel message given to the synthesizer, while offline.
struct MixerTraceEntry {
  int64_t frame;  // frames mixed before it
  int32_t sound;
  int32_t tick;
  uint8_t status, data1, data2;
};
constexpr int kMixerTraceLength = 8192;
int MixerTraceCount();  // the latest kMixerTraceLength are kept
const MixerTraceEntry* MixerTraceAt(int i);
void ClearMixerTrace();

struct MusicView {
  int32_t sound;  // -1: no music
  int32_t tick;
  int32_t passes;
  int sounding;   // notes on
};
MusicView MixerMusic();
int MixerEffectVoices();
bool MixerHasInstruments();
// The sound driver behind the open device; nullptr without one.
const char* MixerDriverName();
