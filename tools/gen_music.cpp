// Composes the two musics as standard MIDI files (format 1, General MIDI, 768 ticks to
// the quarter note):
//   gen_music <data folder>   writes music0.dat (title) and music1.dat (match)
// The players loop each music between fixed ticks, so each piece is laid on a beat grid
// that divides its loop into whole bars: the loop seam always falls on a phrase start.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/data_files.h"

static const int ticksPerQuarter = 768;

struct Event {
  long tick;
  int order;  // note-offs before controls before note-ons at the same tick
  std::vector<uint8_t> bytes;
};

struct Track {
  std::string name;
  int channel = 0;
  std::vector<Event> events;
};

// A piece: a beat grid (first beat at `origin`, `beatTicks` apart, not necessarily whole)
// and the tick at which everything must have ended.
struct Piece {
  double origin;
  double beatTicks;
  long endTick;
  std::vector<Track> tracks;
  long Tick(double beat) const { return std::lround(origin + beat * beatTicks); }
};

static int NoteNumber(const char* name) {
  static const int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int n = steps[name[0] - 'A'];
  int i = 1;
  if (name[i] == '#') ++n, ++i;
  else if (name[i] == 'b') --n, ++i;
  return n + 12 * (name[i] - '0' + 1);
}

static void Control(Track& t, long tick, int controller, int value) {
  t.events.push_back({tick, 1, {static_cast<uint8_t>(0xB0 | t.channel), static_cast<uint8_t>(controller),
                                static_cast<uint8_t>(value)}});
}

static void Program(Track& t, long tick, int program) {
  t.events.push_back({tick, 1, {static_cast<uint8_t>(0xC0 | t.channel), static_cast<uint8_t>(program)}});
}

// A note from a beat for a length in beats; it always ends a little before the piece's
// end, so no note hangs over the loop seam.
static void Note(const Piece& p, Track& t, double beat, double length, int pitch, int velocity) {
  long on = p.Tick(beat);
  long off = std::min(p.Tick(beat + length) - 12, p.endTick - 12);
  if (off <= on) return;
  t.events.push_back({on, 2, {static_cast<uint8_t>(0x90 | t.channel), static_cast<uint8_t>(pitch),
                              static_cast<uint8_t>(velocity)}});
  t.events.push_back({off, 0, {static_cast<uint8_t>(0x80 | t.channel), static_cast<uint8_t>(pitch), 0}});
}

// The piece keeps room for all its tracks, so the references handed out stay valid.
static Track& AddTrack(Piece& p, const char* name, int channel, int program, int volume, int pan, int reverb,
                       const std::vector<long>& setupTicks) {
  p.tracks.reserve(16);
  p.tracks.push_back(Track{name, channel, {}});
  Track& t = p.tracks.back();
  // The set-up is repeated at the music's start point, in case playback begins there.
  for (long tick : setupTicks) {
    if (channel != 9) Program(t, tick, program);
    Control(t, tick, 7, volume);
    Control(t, tick, 10, pan);
    Control(t, tick, 91, reverb);
  }
  return t;
}

struct Chord {
  const char* root;  // bass note name
  int third;         // semitones above the root: 3 minor, 4 major
  int seventh;       // 0 none, else semitones above the root
};

// Melody notes: beat within the bar, length in beats, note name.
struct Tone {
  double beat, length;
  const char* name;
};
struct Bar {
  std::vector<Tone> tones;
};

static void Melody(const Piece& p, Track& t, int firstBar, const std::vector<Bar>& bars, int velocity) {
  for (size_t b = 0; b < bars.size(); ++b)
    for (const Tone& tone : bars[b].tones) {
      double beat = (firstBar + static_cast<int>(b)) * 4 + tone.beat;
      int accent = std::fmod(tone.beat, 2.0) == 0 ? 8 : 0;
      Note(p, t, beat, tone.length, NoteNumber(tone.name), velocity + accent);
    }
}

// ---- the title music: D major, calm and bright, 32 bars ----

static Piece TitleMusic() {
  const long loopEnd = 203000;
  Piece p{0, loopEnd / 128.0, loopEnd, {}};
  std::vector<long> setup = {0, 500};
  Track conductor{"title", 0, {}};
  // 84 beats a minute on the grid: the tempo is given per 768-tick quarter note.
  long usPerQuarter = std::lround(60.0e6 / 84 * ticksPerQuarter / p.beatTicks);
  conductor.events.push_back({0, 1, {0xFF, 0x51, 0x03, static_cast<uint8_t>(usPerQuarter >> 16),
                                     static_cast<uint8_t>(usPerQuarter >> 8), static_cast<uint8_t>(usPerQuarter)}});
  p.tracks.push_back(conductor);

  const Chord chords[32] = {
      {"D3", 4, 0}, {"A2", 4, 0}, {"B2", 3, 0}, {"F#2", 3, 0}, {"G2", 4, 0}, {"D3", 4, 0}, {"E2", 3, 0}, {"A2", 4, 0},
      {"D3", 4, 0}, {"A2", 4, 0}, {"B2", 3, 0}, {"F#2", 3, 0}, {"G2", 4, 0}, {"D3", 4, 0}, {"A2", 4, 10}, {"D3", 4, 0},
      {"G2", 4, 0}, {"A2", 4, 0}, {"F#2", 3, 0}, {"B2", 3, 0}, {"E2", 3, 0}, {"A2", 4, 0}, {"D3", 4, 0}, {"D3", 4, 11},
      {"D3", 4, 0}, {"A2", 4, 0}, {"B2", 3, 0}, {"F#2", 3, 0}, {"G2", 4, 0}, {"D3", 4, 0}, {"E2", 3, 0}, {"A2", 4, 10},
  };

  Track& pad = AddTrack(p, "strings", 0, 48, 70, 44, 70, setup);
  Track& harp = AddTrack(p, "harp", 1, 46, 88, 80, 60, setup);
  Track& bass = AddTrack(p, "bass", 2, 32, 92, 64, 30, setup);
  Track& flute = AddTrack(p, "flute", 3, 73, 100, 58, 70, setup);
  Track& bells = AddTrack(p, "glockenspiel", 4, 9, 64, 90, 80, setup);
  for (int bar = 0; bar < 32; ++bar) {
    const Chord& c = chords[bar];
    int root = NoteNumber(c.root);
    double b0 = bar * 4;
    int padRoot = root + 12 < 50 ? root + 24 : root + 12;
    Note(p, pad, b0, 4, padRoot, 52);
    Note(p, pad, b0, 4, padRoot + c.third, 48);
    Note(p, pad, b0, 4, padRoot + 7, 48);
    if (c.seventh) Note(p, pad, b0 + 2, 2, padRoot + c.seventh, 44);
    // Harp: a rising and falling broken chord in eighths.
    const int shape[8] = {0, 7, 12, 12 + c.third, 19, 12 + c.third, 12, 7};
    for (int k = 0; k < 8; ++k) Note(p, harp, b0 + 0.5 * k, k == 7 ? 0.45 : 0.9, root + 12 + shape[k], k == 0 ? 72 : 58);
    Note(p, bass, b0, 1.8, root, 80);
    Note(p, bass, b0 + 2, 1.4, root + 7, 66);
    Note(p, bass, b0 + 3.5, 0.5, root + 12, 58);
    if (bar % 2 == 0) Note(p, bells, b0, 2, root + 36 + (bar % 4 == 0 ? 0 : c.third), 60);
  }

  const std::vector<Bar> phraseA = {
      {{{0, 1.5, "F#5"}, {1.5, 0.5, "E5"}, {2, 1, "D5"}, {3, 1, "A4"}}},
      {{{0, 1.5, "C#5"}, {1.5, 0.5, "D5"}, {2, 2, "E5"}}},
      {{{0, 1.5, "D5"}, {1.5, 0.5, "C#5"}, {2, 1, "B4"}, {3, 1, "F#4"}}},
      {{{0, 3, "A4"}, {3, 1, "C#5"}}},
      {{{0, 1.5, "B4"}, {1.5, 0.5, "C#5"}, {2, 1, "D5"}, {3, 1, "G5"}}},
      {{{0, 2, "F#5"}, {2, 1, "A5"}, {3, 1, "F#5"}}},
  };
  const std::vector<Bar> endA = {
      {{{0, 1.5, "G5"}, {1.5, 0.5, "F#5"}, {2, 1, "E5"}, {3, 0.5, "D5"}, {3.5, 0.5, "C#5"}}},
      {{{0, 3, "E5"}}},
  };
  const std::vector<Bar> endA2 = {
      {{{0, 1, "C#5"}, {1, 1, "E5"}, {2, 1.5, "A5"}, {3.5, 0.5, "G5"}}},
      {{{0, 3, "F#5"}}},
  };
  const std::vector<Bar> phraseB = {
      {{{0, 1, "D5"}, {1, 1, "G5"}, {2, 1.5, "B5"}, {3.5, 0.5, "A5"}}},
      {{{0, 1, "G5"}, {1, 1, "F#5"}, {2, 2, "E5"}}},
      {{{0, 1, "C#5"}, {1, 1, "F#5"}, {2, 2, "A5"}}},
      {{{0, 1.5, "B5"}, {1.5, 0.5, "A5"}, {2, 2, "F#5"}}},
      {{{0, 1, "G5"}, {1, 1, "E5"}, {2, 1, "B4"}, {3, 1, "E5"}}},
      {{{0, 1.5, "A5"}, {1.5, 0.5, "G5"}, {2, 1, "E5"}, {3, 1, "C#5"}}},
      {{{0, 1, "D5"}, {1, 1, "F#5"}, {2, 1, "A5"}, {3, 1, "D6"}}},
      {{{0, 2, "D6"}, {2, 2, "A5"}}},
  };
  // The last bar leads back into the first: the loop restarts on the tonic.
  const std::vector<Bar> endLast = {
      {{{0, 1.5, "G5"}, {1.5, 0.5, "F#5"}, {2, 1, "E5"}, {3, 0.5, "D5"}, {3.5, 0.5, "C#5"}}},
      {{{0, 2, "E5"}, {2, 1, "C#5"}, {3, 0.75, "A4"}}},
  };
  Melody(p, flute, 0, phraseA, 78);
  Melody(p, flute, 6, endA, 78);
  Melody(p, flute, 8, phraseA, 80);
  Melody(p, flute, 14, endA2, 80);
  Melody(p, flute, 16, phraseB, 84);
  Melody(p, flute, 24, phraseA, 78);
  Melody(p, flute, 30, endLast, 76);
  return p;
}

// ---- the match music: E minor, driving, 32 bars after a short drum pick-up ----

static Piece MatchMusic() {
  const long loopStart = 2700, loopEnd = 144050;
  Piece p{static_cast<double>(loopStart), (loopEnd - loopStart) / 128.0, loopEnd, {}};
  std::vector<long> setup = {0, 1000};
  Track conductor{"match", 0, {}};
  long usPerQuarter = std::lround(60.0e6 / 152 * ticksPerQuarter / p.beatTicks);
  conductor.events.push_back({0, 1, {0xFF, 0x51, 0x03, static_cast<uint8_t>(usPerQuarter >> 16),
                                     static_cast<uint8_t>(usPerQuarter >> 8), static_cast<uint8_t>(usPerQuarter)}});
  p.tracks.push_back(conductor);

  const Chord chords[32] = {
      {"E2", 3, 0}, {"E2", 3, 0}, {"C2", 4, 0}, {"D2", 4, 0}, {"E2", 3, 0}, {"E2", 3, 0}, {"C2", 4, 0}, {"B1", 4, 0},
      {"E2", 3, 0}, {"E2", 3, 0}, {"C2", 4, 0}, {"D2", 4, 0}, {"A1", 3, 0}, {"B1", 4, 0}, {"E2", 3, 0}, {"E2", 3, 0},
      {"C2", 4, 0}, {"D2", 4, 0}, {"B1", 3, 0}, {"E2", 3, 0}, {"C2", 4, 0}, {"D2", 4, 0}, {"B1", 4, 0}, {"B1", 4, 0},
      {"A1", 3, 0}, {"E2", 3, 0}, {"A1", 3, 0}, {"B1", 4, 0}, {"C2", 4, 0}, {"D2", 4, 0}, {"B1", 4, 0}, {"B1", 4, 0},
  };

  Track& drums = AddTrack(p, "drums", 9, 0, 110, 64, 40, setup);
  Track& bass = AddTrack(p, "bass", 1, 34, 104, 64, 20, setup);
  Track& guitar = AddTrack(p, "guitar", 2, 29, 84, 40, 40, setup);
  Track& lead = AddTrack(p, "lead", 3, 81, 88, 72, 60, setup);
  Track& brass = AddTrack(p, "brass", 4, 61, 80, 88, 60, setup);

  // Pick-up before the loop: snare and toms leading into the first downbeat.
  const double pickup[][2] = {{-2.0, 38}, {-1.5, 38}, {-1.0, 45}, {-0.75, 45}, {-0.5, 47}, {-0.25, 48}};
  for (const auto& hit : pickup) Note(p, drums, hit[0], 0.25, static_cast<int>(hit[1]), 96);

  for (int bar = 0; bar < 32; ++bar) {
    const Chord& c = chords[bar];
    int root = NoteNumber(c.root);
    double b0 = bar * 4;
    bool phraseStart = bar % 8 == 0, phraseEnd = bar % 8 == 7;
    // Drums: kick on 1 and 3 with a push before 3, snare on 2 and 4, eighth hats.
    if (phraseStart) Note(p, drums, b0, 1, 49, 110);
    for (int k = 0; k < 8; ++k) Note(p, drums, b0 + 0.5 * k, 0.25, 42, k % 2 ? 62 : 84);
    Note(p, drums, b0, 0.25, 36, 112);
    Note(p, drums, b0 + 1.5, 0.25, 36, 90);
    Note(p, drums, b0 + 2, 0.25, 36, 108);
    Note(p, drums, b0 + 1, 0.25, 38, 104);
    if (phraseEnd) {
      Note(p, drums, b0 + 2.5, 0.25, 36, 96);
      for (int k = 0; k < 4; ++k) Note(p, drums, b0 + 3 + 0.25 * k, 0.25, k < 2 ? 38 : 45 + k, 90 + 6 * k);
    } else {
      Note(p, drums, b0 + 3, 0.25, 38, 104);
    }
    // Bass: driving eighths on the root with an octave lift on the off-beats of 4.
    for (int k = 0; k < 8; ++k) {
      int pitch = root + (k == 6 || k == 7 ? 12 : 0) + (k == 5 ? 7 : 0);
      Note(p, bass, b0 + 0.5 * k, 0.45, pitch, k % 2 ? 84 : 100);
    }
    // Guitar: chugging power chords, accented on the beat.
    for (int k = 0; k < 8; ++k) {
      if (k == 3 && bar % 2) continue;
      int v = k % 2 ? 70 : 92;
      double len = k % 2 ? 0.3 : 0.4;
      Note(p, guitar, b0 + 0.5 * k, len, root + 12, v);
      Note(p, guitar, b0 + 0.5 * k, len, root + 19, v - 6);
      Note(p, guitar, b0 + 0.5 * k, len, root + 24, v - 12);
    }
    // Brass: stabs on the off-beats in the middle phrases, held chords at phrase ends.
    if (bar >= 16) {
      int top = root + 36;
      if (phraseEnd) {
        Note(p, brass, b0, 3.5, top - 12 + c.third, 84);
        Note(p, brass, b0, 3.5, top - 5, 80);
      } else {
        for (double off : {0.5, 1.5, 2.75})
          for (int n : {top - 12 + c.third, top - 5, top}) Note(p, brass, b0 + off, 0.3, n, 82);
      }
    }
  }

  const std::vector<Bar> phraseA = {
      {{{0, 0.5, "E5"}, {0.5, 0.5, "G5"}, {1, 1, "B5"}, {2, 0.5, "A5"}, {2.5, 0.5, "G5"}, {3, 1, "F#5"}}},
      {{{0, 1.5, "G5"}, {1.5, 0.5, "F#5"}, {2, 1, "E5"}, {3, 1, "B4"}}},
      {{{0, 0.5, "C5"}, {0.5, 0.5, "E5"}, {1, 1, "G5"}, {2, 0.5, "F#5"}, {2.5, 0.5, "E5"}, {3, 1, "D5"}}},
      {{{0, 1.5, "F#5"}, {1.5, 0.5, "E5"}, {2, 1, "D5"}, {3, 1, "A4"}}},
      {{{0, 0.5, "E5"}, {0.5, 0.5, "G5"}, {1, 1, "B5"}, {2, 0.5, "C6"}, {2.5, 0.5, "B5"}, {3, 1, "A5"}}},
      {{{0, 1, "G5"}, {1, 1, "B5"}, {2, 2, "E6"}}},
  };
  const std::vector<Bar> endA = {
      {{{0, 0.5, "E6"}, {0.5, 0.5, "D6"}, {1, 1, "C6"}, {2, 0.5, "B5"}, {2.5, 0.5, "A5"}, {3, 1, "G5"}}},
      {{{0, 2, "F#5"}, {2, 1, "D#5"}, {3, 1, "B4"}}},
  };
  const std::vector<Bar> endA2 = {
      {{{0, 0.5, "A5"}, {0.5, 0.5, "C6"}, {1, 1, "E6"}, {2, 0.5, "D6"}, {2.5, 0.5, "C6"}, {3, 1, "B5"}}},
      {{{0, 1, "A5"}, {1, 1, "F#5"}, {2, 1, "D#5"}, {3, 1, "F#5"}}},
      {{{0, 2, "E5"}, {2, 0.5, "G5"}, {2.5, 0.5, "F#5"}, {3, 1, "E5"}}},
      {{{0, 2, "E5"}, {3, 0.5, "B4"}, {3.5, 0.5, "D5"}}},
  };
  const std::vector<Bar> phraseB = {
      {{{0, 1, "E5"}, {1, 1, "G5"}, {2, 2, "C6"}}},
      {{{0, 1.5, "D6"}, {1.5, 0.5, "C6"}, {2, 2, "A5"}}},
      {{{0, 1, "B5"}, {1, 1, "F#5"}, {2, 2, "D6"}}},
      {{{0, 3, "B5"}, {3, 1, "G5"}}},
      {{{0, 1, "E6"}, {1, 1, "D6"}, {2, 1, "C6"}, {3, 1, "G5"}}},
      {{{0, 1, "A5"}, {1, 1, "D6"}, {2, 2, "F#6"}}},
      {{{0, 2, "D#6"}, {2, 2, "B5"}}},
      {{{0, 1, "F#5"}, {1, 1, "A5"}, {2, 1, "B5"}, {3, 1, "D#6"}}},
  };
  const std::vector<Bar> phraseC = {
      {{{0, 0.5, "A5"}, {0.5, 0.5, "A5"}, {1, 0.5, "C6"}, {1.5, 0.5, "A5"}, {2, 1, "E6"}, {3, 1, "C6"}}},
      {{{0, 0.5, "B5"}, {0.5, 0.5, "B5"}, {1, 0.5, "G5"}, {1.5, 0.5, "B5"}, {2, 2, "E6"}}},
      {{{0, 0.5, "A5"}, {0.5, 0.5, "A5"}, {1, 0.5, "C6"}, {1.5, 0.5, "A5"}, {2, 1, "E6"}, {3, 1, "F#6"}}},
      {{{0, 2, "D#6"}, {2, 2, "F#6"}}},
      {{{0, 1, "G6"}, {1, 1, "E6"}, {2, 1, "C6"}, {3, 1, "E6"}}},
      {{{0, 1, "F#6"}, {1, 1, "D6"}, {2, 1, "A5"}, {3, 1, "D6"}}},
      {{{0, 1, "D#6"}, {1, 1, "B5"}, {2, 1, "F#5"}, {3, 1, "B5"}}},
      // Ends on the dominant, a step above the tonic that opens the loop again.
      {{{0, 2, "B5"}, {2, 1, "A5"}, {3, 1, "F#5"}}},
  };
  Melody(p, lead, 0, phraseA, 86);
  Melody(p, lead, 6, endA, 86);
  Melody(p, lead, 8, std::vector<Bar>(phraseA.begin(), phraseA.begin() + 4), 90);
  Melody(p, lead, 12, endA2, 90);
  Melody(p, lead, 16, phraseB, 92);
  Melody(p, lead, 24, phraseC, 94);
  return p;
}

// ---- writing ----

static void PutVarLen(std::vector<uint8_t>& b, uint32_t v) {
  uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7F;
  while (v >>= 7) buf[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
  while (n) b.push_back(buf[--n]);
}
static void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
static void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}

static std::vector<uint8_t> TrackChunk(Track t, long endTick) {
  std::stable_sort(t.events.begin(), t.events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> body;
  PutVarLen(body, 0);
  body.push_back(0xFF);
  body.push_back(0x03);
  PutVarLen(body, static_cast<uint32_t>(t.name.size()));
  body.insert(body.end(), t.name.begin(), t.name.end());
  long now = 0;
  for (const Event& e : t.events) {
    PutVarLen(body, static_cast<uint32_t>(e.tick - now));
    now = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  // Every track runs to the loop end, so the file reaches it whatever a player counts.
  PutVarLen(body, static_cast<uint32_t>(std::max(0L, endTick - now)));
  body.push_back(0xFF);
  body.push_back(0x2F);
  body.push_back(0x00);
  std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
  Put32(chunk, static_cast<uint32_t>(body.size()));
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

static bool WriteMidi(const std::string& path, const Piece& p) {
  std::vector<uint8_t> b = {'M', 'T', 'h', 'd'};
  Put32(b, 6);
  Put16(b, 1);
  Put16(b, static_cast<uint16_t>(p.tracks.size()));
  Put16(b, ticksPerQuarter);
  for (const Track& t : p.tracks) {
    std::vector<uint8_t> chunk = TrackChunk(t, p.endTick);
    b.insert(b.end(), chunk.begin(), chunk.end());
  }
  return WriteWholeFile(path, b);
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  if (!WriteMidi(dir + "/music0.dat", TitleMusic()) || !WriteMidi(dir + "/music1.dat", MatchMusic())) {
    std::fprintf(stderr, "cannot write the musics into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
