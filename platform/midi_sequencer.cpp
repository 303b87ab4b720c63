/*
 * Plays a song's events as output frames go by. The caller repeats three steps: SendDueEvents
 * sends what the reached tick calls for, FramesUntilDue says how many frames may be rendered
 * before the next stop, and AdvanceMidiPlayback moves the tick on by the frames rendered. The
 * position is a whole tick plus a remainder whose scale depends on the tempo. A bit for each
 * sounding key lets a jump, the song's end or a stop send the note-offs still owed.
 */
#include "platform/midi_sequencer.h"

#include <cstring>

// A frame moves the playback 768 x 10^6 units on; a tick takes tempo x rate of them,
// so the tick reached after any number of frames is exact.
static constexpr int64_t kUnitsPerFrame = static_cast<int64_t>(kMusicTicksPerQuarter) * 1000000;

// At a tempo of 500000 a tick takes 22,050,000,000 units, about 28.7 frames.
static int64_t UnitsPerTick(uint32_t tempo) { return static_cast<int64_t>(tempo) * kMixRate; }

// Halfway through a tick stays halfway: going from 500000 to 250000, a part of 11,025,000,000
// becomes 5,512,500,000. The product can outgrow 64 bits, and the old tempo, being the divisor,
// must not be 0.
static void SetTempo(MidiPlayback* p, uint32_t tempo) {
  // Keep the fraction of the current tick across the change.
  __int128 scaled = static_cast<__int128>(p->part) * UnitsPerTick(tempo) / UnitsPerTick(p->tempo);
  p->part = static_cast<int64_t>(scaled);
  p->tempo = tempo;
}

static void EndSoundingNotes(MidiPlayback* p) {
  for (int ch = 0; ch < 16; ++ch) {
    for (int word = 0; word < 8; ++word) {
      uint16_t bits = p->sounding[ch][word];
      for (int b = 0; bits != 0; ++b, bits >>= 1) {
        // Bit 12 of word 3 is key 3 x 16 + 12 = 60.
        if (bits & 1) p->send(p->context, static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(word * 16 + b), 0);
      }
      p->sounding[ch][word] = 0;
    }
  }
}

static void SendEvent(MidiPlayback* p, const MidiEvent& e) {
  if (e.status == kMidiTempo) {
    SetTempo(p, e.tempo);
    return;
  }
  int ch = e.status & 0x0F;
  uint16_t bit = static_cast<uint16_t>(1u << (e.data1 & 15));
  uint16_t& word = p->sounding[ch][e.data1 >> 4];
  switch (e.status & 0xF0) {
    case 0x90: word |= bit; break;
    case 0x80: word &= static_cast<uint16_t>(~bit); break;
    default: break;
  }
  p->send(p->context, e.status, e.data1, e.data2);
}

// A binary search, so the events must be sorted by tick. For ticks 0, 0, 96, 96, 192 it gives 2 at
// tick 96 and 4 at 97; when all events lie earlier it gives `count`.
static int32_t FirstEventAt(const MidiSong* song, int32_t tick) {
  int32_t lo = 0, hi = song->count;
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    if (song->events[mid].tick < tick) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

void StartMidiPlayback(MidiPlayback* p, const MidiSong* song, int32_t start, int32_t loopStart,
                       int32_t loopEnd, uint32_t repeats, MidiSend send, void* context) {
  std::memset(p, 0, sizeof *p);
  p->song = song;
  p->active = true;
  p->tempo = kDefaultTempo;
  p->tick = start;
  p->send = send;
  p->context = context;
  p->loopStart = loopStart;
  p->loopEnd = loopEnd == 0 ? song->length : loopEnd;
  p->repeatsLeft = repeats;
  // A loop that does not end after its start is not taken: the jump would land at or past the loop
  // end again.
  p->looping = repeats > 0 && p->loopEnd > loopStart && start < p->loopEnd;
  p->loopTempo = kDefaultTempo;
  for (int32_t i = 0; i < FirstEventAt(song, loopStart); ++i) {
    if (song->events[i].status == kMidiTempo) p->loopTempo = song->events[i].tempo;
  }

  // Sent ahead of the file's earlier events, whose controllers it would otherwise undo.
  for (int ch = 0; ch < 16; ++ch) send(context, static_cast<uint8_t>(0xB0 | ch), 121, 0);
  // What the file set up before the start point still holds; its notes do not sound.
  p->next = FirstEventAt(song, start);
  for (int32_t i = 0; i < p->next; ++i) {
    const MidiEvent& e = song->events[i];
    uint8_t kind = e.status & 0xF0;
    if (kind == 0x80 || kind == 0x90 || kind == 0xA0) continue;
    SendEvent(p, e);
  }
}

bool SendDueEvents(MidiPlayback* p) {
  if (!p->active) return false;
  const MidiSong* song = p->song;
  for (;;) {
    // Events at the loop end itself wait for the jump: they belong after the loop.
    int32_t until = p->looping ? p->loopEnd : 0x7FFFFFFF;
    while (p->next < song->count && song->events[p->next].tick <= p->tick &&
           song->events[p->next].tick < until) {
      SendEvent(p, song->events[p->next]);
      p->next += 1;
    }
    if (!p->looping || p->tick < p->loopEnd) break;
    EndSoundingNotes(p);
    // Every pass plays at the pace of the first: a tempo changed within the loop
    // goes back to the one at its start.
    SetTempo(p, p->loopTempo);
    // The overshoot is kept so that the loop stays in time: in a loop from 768 to 3072, tick 3073
    // becomes 769.
    p->tick = p->loopStart + (p->tick - p->loopEnd);
    p->next = FirstEventAt(song, p->loopStart);
    p->passes += 1;
    if (p->repeatsLeft != kRepeatForever) p->repeatsLeft -= 1;
    // Once the repeats are used up, playing runs on past the loop end; one repeat therefore sounds
    // the section twice.
    p->looping = p->repeatsLeft > 0;
  }
  if (!p->looping && p->tick >= song->length && p->next >= song->count) {
    EndSoundingNotes(p);
    p->active = false;
    return false;
  }
  return true;
}

int32_t FramesUntilDue(const MidiPlayback* p, int32_t most) {
  if (!p->active) return most;
  int32_t target = p->looping ? p->loopEnd : p->song->length;
  if (p->next < p->song->count && p->song->events[p->next].tick < target) target = p->song->events[p->next].tick;
  if (target <= p->tick) return 1;
  __int128 units = static_cast<__int128>(target - p->tick) * UnitsPerTick(p->tempo) - p->part;
  // Rounded up so that the tick is really reached: 28.7 frames become 29, and the excess stays in
  // `part` for the next tick.
  __int128 frames = (units + kUnitsPerFrame - 1) / kUnitsPerFrame;
  if (frames < 1) return 1;
  return frames > most ? most : static_cast<int32_t>(frames);
}

// Sends nothing itself. Given more frames than FramesUntilDue allowed, it passes events by, and
// they go out late.
void AdvanceMidiPlayback(MidiPlayback* p, int32_t frames) {
  if (!p->active) return;
  int64_t perTick = UnitsPerTick(p->tempo);
  p->part += static_cast<int64_t>(frames) * kUnitsPerFrame;
  int64_t ticks = p->part / perTick;
  p->part %= perTick;
  int64_t reached = p->tick + ticks;
  p->tick = reached > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(reached);
}

void StopMidiPlayback(MidiPlayback* p) {
  if (!p->active) return;
  EndSoundingNotes(p);
  for (int ch = 0; ch < 16; ++ch) p->send(p->context, static_cast<uint8_t>(0xB0 | ch), 64, 0);
  p->active = false;
}

int SoundingNoteCount(const MidiPlayback* p) {
  int n = 0;
  for (int ch = 0; ch < 16; ++ch) {
    for (int word = 0; word < 8; ++word) n += __builtin_popcount(p->sounding[ch][word]);
  }
  return n;
}
