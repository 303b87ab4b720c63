// Standard MIDI files read into one time-ordered list of channel events and tempo
// changes, with the times in music ticks (768 to a quarter note).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t kMusicTicksPerQuarter = 768;
constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note: 120 a minute

// A tempo change has status 0xFF and its microseconds per quarter note in `tempo`;
// every other event is a channel message (a note-on of velocity 0 is read as a note-off).
struct MidiEvent {
  int32_t tick;
  uint8_t status;
  uint8_t data1, data2;
  uint32_t tempo;
};
constexpr uint8_t kMidiTempo = 0xFF;

struct MidiSong {
  MidiEvent* events;  // owned; ordered by tick, tracks in file order within a tick
  int32_t count;
  int32_t length;     // the latest end of track
};

// Reads a format 0 or 1 file with a ticks-per-quarter division; false (and an empty
// song) for anything else or a damaged file.
bool ReadMidiFile(const uint8_t* bytes, size_t size, MidiSong* song);
void FreeMidiSong(MidiSong* song);
