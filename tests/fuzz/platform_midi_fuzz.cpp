// The musics' MIDI file reader, and the sequencer playing what it read: from the
// game's own start and loop points and from points across the song, round the loop
// twice, every event it sends is a channel message and no note is left sounding.
#include <cstddef>
#include <cstdint>

#include "platform/midi_file.h"
#include "platform/midi_sequencer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void CheckSent(void*, uint8_t status, uint8_t data1, uint8_t data2) {
  Expect(status >= 0x80, "a data byte sent as a status");
  Expect(data1 < 0x80 && data2 < 0x80, "a status byte sent as data");
}

// Enough steps to go round a short loop twice; a song with far more events than
// this is cut off, not failed.
constexpr int kMostSteps = 20000;

void Play(const MidiSong& song, int32_t start, int32_t loopStart, int32_t loopEnd) {
  MidiPlayback p{};
  StartMidiPlayback(&p, &song, start, loopStart, loopEnd, 2, CheckSent, nullptr);
  for (int step = 0; step < kMostSteps && SendDueEvents(&p); ++step) {
    int32_t frames = FramesUntilDue(&p, kMixRate);
    Expect(frames >= 1 && frames <= kMixRate, "frames until due outside 1 to the most asked");
    Expect(p.next >= 0 && p.next <= song.count, "next event outside the song");
    AdvanceMidiPlayback(&p, frames);
  }
  StopMidiPlayback(&p);
  Expect(SoundingNoteCount(&p) == 0, "notes still sounding after the stop");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MidiSong song{};
  if (!ReadMidiFile(data, size, &song)) {
    Expect(song.count == 0 && song.events == nullptr, "a refused file left events");
    return 0;
  }
  Expect(song.count >= 0 && song.length >= 0, "negative count or length");
  for (int32_t i = 0; i < song.count; ++i) {
    Expect(song.events[i].tick >= 0, "event before the song's start");
    Expect(i == 0 || song.events[i - 1].tick <= song.events[i].tick, "events out of order");
  }
  const int32_t n = song.length;
  struct Points {
    int32_t start, loopStart, loopEnd;
  };
  const Points points[] = {
      {500, 0, 203000},          // the title music's
      {1000, 2700, 144050},      // the match music's
      {0, 0, 0},                 // the loop to the song's end
      {n / 2, n / 4, 3 * (n / 4)},
      {n, n / 2, n},             // starting at the loop's end
      {n / 3, 2 * (n / 3), n / 3},  // a loop that ends before it starts
      {n + 1000, 0, 0},          // past the end
  };
  for (const Points& at : points) Play(song, at.start, at.loopStart, at.loopEnd);
  FreeMidiSong(&song);
  return 0;
}
