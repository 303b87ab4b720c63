// Plays a read MIDI file in step with the output's sample frames: from a start point,
// round a loop between two ticks as often as asked (or for ever), ending the notes
// still sounding whenever it jumps back.
#pragma once
#include <cstdint>

#include "platform/midi_file.h"

constexpr int32_t kMixRate = 44100;  // output frames a second
constexpr uint32_t kRepeatForever = 0xFFFFFFFFu;

typedef void (*MidiSend)(void* context, uint8_t status, uint8_t data1, uint8_t data2);

struct MidiPlayback {
  const MidiSong* song;
  bool active;
  int32_t next;       // the next event to send
  int32_t tick;       // music ticks reached
  int64_t part;       // the way into the current tick, in tempo x rate units
  uint32_t tempo;     // microseconds per quarter note
  bool looping;
  int32_t loopStart, loopEnd;
  uint32_t loopTempo; // the tempo in force at the loop start
  uint32_t repeatsLeft;
  int32_t passes;     // jumps back to the loop start so far
  uint16_t sounding[16][8];  // one bit per channel and key
  MidiSend send;
  void* context;
};

// Starts at `start` with every controller reset and the programs, controllers and
// tempo that the file set before it. A loop end of 0 is the song's end; the loop is
// taken `repeats` times (kRepeatForever: endless) when the start lies before its end.
void StartMidiPlayback(MidiPlayback* p, const MidiSong* song, int32_t start, int32_t loopStart,
                       int32_t loopEnd, uint32_t repeats, MidiSend send, void* context);

// Sends what is due at the reached tick, jumping back at the loop end; false once the
// song has played out (its notes are then ended).
bool SendDueEvents(MidiPlayback* p);

// Frames until the next event or loop end, at least 1 and at most `most`.
int32_t FramesUntilDue(const MidiPlayback* p, int32_t most);

void AdvanceMidiPlayback(MidiPlayback* p, int32_t frames);

// Ends every sounding note and lifts the sustain pedals.
void StopMidiPlayback(MidiPlayback* p);

int SoundingNoteCount(const MidiPlayback* p);
