// The mixer: MIDI files read by hand-made bytes, the sequencer's start point and loop
// in exact ticks, effects overlapping, a primary sound replacing the one playing.
// Everything is mixed offline, pulled frame by frame with no device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/midi_file.h"
#include "platform/mixer.h"
#include "platform/mixer_wave.h"
#include "tests/support/scratch_folder.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// ---- Writing small files ------------------------------------------------------

struct TrackEvent {
  int32_t tick;  // file ticks
  Bytes bytes;
};

void PutVarLen(Bytes& b, uint32_t v) {
  uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7F;
  while (v >>= 7) buf[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
  while (n) b.push_back(buf[--n]);
}

void PutBe(Bytes& b, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Bytes TrackChunk(const std::vector<TrackEvent>& events, int32_t endTick) {
  Bytes body;
  int32_t now = 0;
  for (const TrackEvent& e : events) {
    PutVarLen(body, static_cast<uint32_t>(e.tick - now));
    now = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  PutVarLen(body, static_cast<uint32_t>(endTick - now));
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  Bytes chunk = {'M', 'T', 'r', 'k'};
  PutBe(chunk, static_cast<uint32_t>(body.size()), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

Bytes MidiBytes(int format, int division, const std::vector<Bytes>& tracks) {
  Bytes b = {'M', 'T', 'h', 'd'};
  PutBe(b, 6, 4);
  PutBe(b, static_cast<uint32_t>(format), 2);
  PutBe(b, static_cast<uint32_t>(tracks.size()), 2);
  PutBe(b, static_cast<uint32_t>(division), 2);
  for (const Bytes& t : tracks) b.insert(b.end(), t.begin(), t.end());
  return b;
}

TrackEvent NoteOn(int32_t tick, int key, int channel = 0) {
  return {tick, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key), 100}};
}
TrackEvent NoteOff(int32_t tick, int key, int channel = 0) {
  return {tick, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0}};
}
TrackEvent Tempo(int32_t tick, uint32_t usPerQuarter) {
  return {tick, {0xFF, 0x51, 0x03, static_cast<uint8_t>(usPerQuarter >> 16), static_cast<uint8_t>(usPerQuarter >> 8),
                 static_cast<uint8_t>(usPerQuarter)}};
}

Bytes WaveBytes(int channels, int bits, uint32_t rate, const Bytes& data) {
  auto le = [](Bytes& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  Bytes b = {'R', 'I', 'F', 'F'};
  le(b, 36 + static_cast<uint32_t>(data.size()), 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  le(b, 16, 4);
  le(b, 1, 2);
  le(b, static_cast<uint32_t>(channels), 2);
  le(b, rate, 4);
  le(b, rate * static_cast<uint32_t>(channels * bits / 8), 4);
  le(b, static_cast<uint32_t>(channels * bits / 8), 2);
  le(b, static_cast<uint32_t>(bits), 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  le(b, static_cast<uint32_t>(data.size()), 4);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// A mono 16-bit sound holding one value throughout.
Bytes SteadyWave(int16_t value, int frames) {
  Bytes data;
  for (int i = 0; i < frames; ++i) {
    data.push_back(static_cast<uint8_t>(value));
    data.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
  }
  return WaveBytes(1, 16, 44100, data);
}

// ---- The MIDI file reader -------------------------------------------------------

TEST(MidiFileReader, MergesTracksInTickOrderAtMusicTicks) {
  // Two tracks at 384 ticks a quarter: every tick counts double in music ticks.
  Bytes conductor = TrackChunk({Tempo(0, 400000), Tempo(192, 250000)}, 400);
  Bytes notes = TrackChunk({{0, {0xC0, 5}},
                            {0, {0x90, 60, 90}},
                            {96, {64, 80}},                   // running status: another note-on
                            {192, {0x90, 60, 0}},             // velocity 0 is a note-off
                            {192, {0xF0, 0x02, 0x7E, 0xF7}},  // system exclusive is passed over
                            {200, {0xE0, 0x00, 0x40}},
                            {300, {0xFF, 0x01, 0x02, 'h', 'i'}},
                            {300, {0x80, 64, 0}}},
                           500);
  Bytes file = MidiBytes(1, 384, {conductor, notes});
  MidiSong song;
  ASSERT_TRUE(ReadMidiFile(file.data(), file.size(), &song));

  struct Expect {
    int32_t tick;
    uint8_t status, d1, d2;
    uint32_t tempo;
  };
  const Expect expected[] = {
      {0, kMidiTempo, 0, 0, 400000}, {0, 0xC0, 5, 0, 0},      {0, 0x90, 60, 90, 0},
      {192, 0x90, 64, 80, 0},        {384, kMidiTempo, 0, 0, 250000}, {384, 0x80, 60, 0, 0},
      {400, 0xE0, 0x00, 0x40, 0},    {600, 0x80, 64, 0, 0},
  };
  ASSERT_EQ(song.count, static_cast<int32_t>(sizeof expected / sizeof expected[0]));
  for (int i = 0; i < song.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(song.events[i].tick, expected[i].tick);
    EXPECT_EQ(song.events[i].status, expected[i].status);
    if (expected[i].status == kMidiTempo) {
      EXPECT_EQ(song.events[i].tempo, expected[i].tempo);
    } else {
      EXPECT_EQ(song.events[i].data1, expected[i].d1);
      EXPECT_EQ(song.events[i].data2, expected[i].d2);
    }
  }
  EXPECT_EQ(song.length, 1000);  // the later track's end
  FreeMidiSong(&song);
}

TEST(MidiFileReader, RefusesDamagedOrForeignFiles) {
  Bytes good = MidiBytes(0, 768, {TrackChunk({NoteOn(0, 60), NoteOff(10, 60)}, 20)});
  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes truncated(good.begin(), good.end() - 3);
  Bytes foreign = good;
  foreign[0] = 'X';
  Bytes smpte = good;
  smpte[12] = 0xE7;  // 25 frames a second
  Bytes format2 = MidiBytes(2, 768, {TrackChunk({}, 10)});
  Bytes missingTrack = MidiBytes(1, 768, {TrackChunk({}, 10)});
  missingTrack[11] = 2;
  Bytes noStatus = MidiBytes(0, 768, {TrackChunk({{0, {60, 100}}}, 10)});
  Bytes noEnd = MidiBytes(0, 768, {});
  noEnd.insert(noEnd.end(), {'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0x90, 60, 100});
  noEnd[11] = 1;
  const Case cases[] = {
      {"cut short", truncated}, {"not a MIDI file", foreign}, {"frames-per-second timing", smpte},
      {"format 2", format2},    {"fewer tracks than told", missingTrack},
      {"running status with nothing before", noStatus}, {"track without its end", noEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MidiSong song;
    EXPECT_FALSE(ReadMidiFile(c.bytes.data(), c.bytes.size(), &song));
    EXPECT_EQ(song.events, nullptr);
  }
}

// ---- The wave reader ------------------------------------------------------------

TEST(WaveFileReader, TurnsPcmIntoStereoFramesAtTheOutputRate) {
  struct Case {
    const char* name;
    Bytes file;
    int32_t frames;
    int16_t firstLeft, firstRight, lastLeft;
  };
  const Case cases[] = {
      {"16-bit mono", WaveBytes(1, 16, 44100, {0x10, 0x00, 0xF0, 0xFF}), 2, 16, 16, -16},
      {"8-bit stereo", WaveBytes(2, 8, 44100, {0x80 + 1, 0x80 - 1, 0x80, 0x80}), 2, 256, -256, 0},
      // Half the rate: twice the frames, the new ones halfway between.
      {"16-bit mono at 22050", WaveBytes(1, 16, 22050, {0x00, 0x00, 0x64, 0x00}), 4, 0, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaveSound w;
    ASSERT_TRUE(ReadWaveFile(c.file.data(), c.file.size(), &w));
    ASSERT_EQ(w.count, c.frames);
    EXPECT_EQ(w.frames[0], c.firstLeft);
    EXPECT_EQ(w.frames[1], c.firstRight);
    EXPECT_EQ(w.frames[2 * (w.count - 1)], c.lastLeft);
    FreeWaveSound(&w);
  }
  WaveSound half;
  Bytes file = WaveBytes(1, 16, 22050, {0x00, 0x00, 0x64, 0x00});
  ASSERT_TRUE(ReadWaveFile(file.data(), file.size(), &half));
  EXPECT_EQ(half.frames[2], 50);
  FreeWaveSound(&half);
}

TEST(WaveFileReader, RefusesWhatItCannotPlay) {
  Bytes compressed = WaveBytes(1, 16, 44100, {0, 0});
  compressed[20] = 2;  // ADPCM
  Bytes noData = WaveBytes(1, 16, 44100, {});
  Bytes bits24 = WaveBytes(1, 24, 44100, {0, 0, 0});
  Bytes notWave = SteadyWave(1, 4);
  notWave[8] = 'X';
  // Marked extensible with no room for its sub-format: the data's first bytes are no
  // sub-format, even when they read as PCM's.
  Bytes shortExtensible = WaveBytes(1, 16, 44100, {0x01, 0x00, 0x01, 0x00});
  shortExtensible[20] = 0xFE;
  shortExtensible[21] = 0xFF;
  const Bytes cases[] = {compressed, noData, bits24, notWave, Bytes(8, 0), shortExtensible};
  for (const Bytes& c : cases) {
    WaveSound w;
    EXPECT_FALSE(ReadWaveFile(c.data(), c.size(), &w));
    EXPECT_EQ(w.frames, nullptr);
  }
}

TEST(WaveFileReader, ReadsExtensiblePcm) {
  Bytes plain = WaveBytes(1, 16, 44100, {0x10, 0x00, 0xF0, 0xFF});
  Bytes file(plain.begin(), plain.begin() + 36);
  file[16] = 40;                     // the fmt chunk with its extension
  file[20] = 0xFE;
  file[21] = 0xFF;
  file.insert(file.end(), {22, 0, 16, 0, 4, 0, 0, 0});        // size, valid bits, speaker
  file.insert(file.end(), {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
  file.insert(file.end(), plain.begin() + 36, plain.end());
  file[4] = static_cast<uint8_t>(file.size() - 8);
  WaveSound w;
  ASSERT_TRUE(ReadWaveFile(file.data(), file.size(), &w));
  EXPECT_EQ(w.count, 2);
  EXPECT_EQ(w.frames[0], 16);
  EXPECT_EQ(w.frames[2], -16);
  FreeWaveSound(&w);
}

// ---- Mixing offline -------------------------------------------------------------

// At 120 beats a minute a quarter note of 768 ticks lasts 22050 frames.
constexpr int32_t kQuarterFrames = 22050;
constexpr uint32_t kStart = 1;  // serial of the first start in a test

class OfflineMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    SetOfflineMixing(true);
    SetSoundFontPath("/nonexistent/none.sf2");  // the sequencer alone, quick and exact
    OpenMixer();
    ClearMixerTrace();
  }
  void TearDown() override {
    CloseMixer();
    for (int32_t s : added_) FreeMixerSound(s);
    SetOfflineMixing(false);
    SetSoundFontPath(nullptr);
  }

  int32_t AddSong(const Bytes& file) {
    MidiSong song;
    EXPECT_TRUE(ReadMidiFile(file.data(), file.size(), &song));
    int32_t s = AddMidiSound(song);
    added_.push_back(s);
    return s;
  }
  int32_t AddWave(const Bytes& file) {
    WaveSound w;
    EXPECT_TRUE(ReadWaveFile(file.data(), file.size(), &w));
    int32_t s = AddWaveSound(w);
    added_.push_back(s);
    return s;
  }
  std::vector<int16_t> Render(int32_t frames) {
    std::vector<int16_t> out(2 * static_cast<size_t>(frames));
    RenderMix(out.data(), frames);
    return out;
  }

  // The channel messages of one kind in the trace, in order.
  static std::vector<MixerTraceEntry> Traced(uint8_t kind) {
    std::vector<MixerTraceEntry> found;
    for (int i = 0; i < MixerTraceCount(); ++i) {
      if ((MixerTraceAt(i)->status & 0xF0) == kind) found.push_back(*MixerTraceAt(i));
    }
    return found;
  }
  // The one channel message of a kind in the trace; false when there are none or more.
  static bool OneTraced(uint8_t kind, MixerTraceEntry* entry) {
    std::vector<MixerTraceEntry> found = Traced(kind);
    if (found.size() != 1) return false;
    *entry = found[0];
    return true;
  }

  std::vector<int32_t> added_;
};

// Program 5 and a note at tick 0, a note from 1000 to 2000 that spans the loop end at
// 1536, and a note at the loop end itself.
Bytes LoopSong() {
  return MidiBytes(0, 768,
                   {TrackChunk({{0, {0xC0, 5}}, {0, {0xB0, 7, 90}}, NoteOn(0, 60), NoteOff(400, 60), NoteOn(1000, 62),
                                NoteOn(1536, 64), NoteOff(1600, 64), NoteOff(2000, 62)},
                               3000)});
}

TEST_F(OfflineMixer, StartPointSetsUpThePastAndPlaysFromThere) {
  int32_t s = AddSong(LoopSong());
  ASSERT_TRUE(QueueSoundStart(s, kStart, true, SoundStart{768, 0, 1536, kRepeatForever}));
  Render(kQuarterFrames / 2);

  // Controllers are reset, then the program and the volume set before tick 768 hold.
  std::vector<MixerTraceEntry> resets = Traced(0xB0);
  ASSERT_GE(resets.size(), 17u);
  for (int ch = 0; ch < 16; ++ch) EXPECT_EQ(resets[ch].data1, 121);
  EXPECT_EQ(resets[16].data1, 7);
  EXPECT_EQ(resets[16].tick, 768);
  MixerTraceEntry program, on;
  ASSERT_TRUE(OneTraced(0xC0, &program));
  EXPECT_EQ(program.data1, 5);

  // The note at tick 0 lies before the start and does not sound; the one at 1000
  // starts in the first frame that reaches its tick.
  ASSERT_TRUE(OneTraced(0x90, &on));
  EXPECT_EQ(on.data1, 62);
  EXPECT_EQ(on.tick, 1000);
  EXPECT_EQ(on.frame, (1000 - 768) * kQuarterFrames / 768 + 1);
  EXPECT_EQ(MixerMusic().sound, s);
  EXPECT_EQ(MixerMusic().sounding, 1);
}

TEST_F(OfflineMixer, LoopEndEndsTheNotesAndJumpsBackToTheLoopStart) {
  int32_t s = AddSong(LoopSong());
  ASSERT_TRUE(QueueSoundStart(s, kStart, true, SoundStart{768, 0, 1536, kRepeatForever}));
  Render(kQuarterFrames);  // exactly to tick 1536
  EXPECT_EQ(MixerMusic().tick, 1536);
  EXPECT_EQ(MixerMusic().passes, 0);
  ClearMixerTrace();
  Render(1);

  MusicView after = MixerMusic();
  EXPECT_EQ(after.passes, 1);
  EXPECT_EQ(after.tick, 0);
  // The held note is ended at the seam; the note at the loop end never starts; the
  // loop opens again with the note at tick 0.
  MixerTraceEntry off, on;
  ASSERT_TRUE(OneTraced(0x80, &off));
  EXPECT_EQ(off.data1, 62);
  ASSERT_TRUE(OneTraced(0x90, &on));
  EXPECT_EQ(on.data1, 60);
  EXPECT_EQ(after.sounding, 1);
}

TEST_F(OfflineMixer, LoopRepeatsAsOftenAsAskedThenPlaysOut) {
  struct Case {
    uint32_t repeats;
    int32_t seconds;
    int32_t passes;
    bool stillPlaying;
  };
  // From tick 768 the first seam comes after half a second, then one every second.
  const Case cases[] = {
      {kRepeatForever, 30, 30, true},
      {2, 30, 2, false},  // 2.5 s of loop, then ticks 0 to 3000 in ~2 s more
      {0, 1, 0, true},
      {0, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repeats);
    CloseMixer();
    OpenMixer();
    int32_t s = AddSong(LoopSong());
    ASSERT_TRUE(QueueSoundStart(s, kStart, true, SoundStart{768, 0, 1536, c.repeats}));
    int32_t passes = 0;
    for (int32_t i = 0; i < c.seconds; ++i) {
      Render(44100);
      if (MixerMusic().sound >= 0) passes = MixerMusic().passes;
    }
    EXPECT_EQ(passes, c.passes);
    EXPECT_EQ(MixerMusic().sound >= 0, c.stillPlaying);
    uint32_t done[4];
    EXPECT_EQ(TakeFinishedSounds(done, 4), c.stillPlaying ? 0 : 1);
  }
}

TEST_F(OfflineMixer, TempoChangesAreFollowed) {
  Bytes file = MidiBytes(0, 768, {TrackChunk({Tempo(768, 250000), NoteOn(2000, 60), NoteOff(2100, 60)}, 4000)});
  int32_t s = AddSong(file);
  ASSERT_TRUE(QueueSoundStart(s, kStart, true, SoundStart{0, 0, 0, 0}));
  Render(kQuarterFrames);
  EXPECT_EQ(MixerMusic().tick, 768);
  Render(kQuarterFrames / 2);  // twice as fast from here
  EXPECT_EQ(MixerMusic().tick, 1536);
}

TEST_F(OfflineMixer, EveryPassOfTheLoopStartsAtTheLoopStartsTempo) {
  // 400000 us a quarter up to tick 768, twice as fast from there to the loop end.
  Bytes file = MidiBytes(0, 768, {TrackChunk({Tempo(0, 400000), Tempo(768, 250000)}, 3000)});
  int32_t s = AddSong(file);
  ASSERT_TRUE(QueueSoundStart(s, kStart, true, SoundStart{384, 384, 1536, kRepeatForever}));
  constexpr int32_t kSlowStretch = 8820;   // ticks 384 to 768 at 400000 us
  constexpr int32_t kFastStretch = 11025;  // ticks 768 to 1536 at 250000 us
  Render(kSlowStretch + kFastStretch);
  EXPECT_EQ(MixerMusic().tick, 1536);
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    Render(kSlowStretch);
    EXPECT_EQ(MixerMusic().passes, pass);
    EXPECT_EQ(MixerMusic().tick, 768);
    Render(kFastStretch);
    EXPECT_EQ(MixerMusic().tick, 1536);
  }
}

TEST_F(OfflineMixer, PrimaryReplacesThePrimaryPlaying) {
  int32_t first = AddSong(LoopSong());
  int32_t second = AddSong(MidiBytes(0, 768, {TrackChunk({NoteOn(0, 70), NoteOff(3000, 70)}, 3000)}));
  ASSERT_TRUE(QueueSoundStart(first, kStart, true, SoundStart{768, 0, 1536, kRepeatForever}));
  Render(kQuarterFrames / 2);
  ASSERT_EQ(MixerMusic().sounding, 1);
  ClearMixerTrace();
  ASSERT_TRUE(QueueSoundStart(second, kStart + 1, true, SoundStart{0, 0, 0, kRepeatForever}));
  Render(64);

  EXPECT_EQ(MixerMusic().sound, second);
  MixerTraceEntry off, on;
  ASSERT_TRUE(OneTraced(0x80, &off));
  EXPECT_EQ(off.sound, first);
  EXPECT_EQ(off.data1, 62);
  ASSERT_TRUE(OneTraced(0x90, &on));
  EXPECT_EQ(on.sound, second);

  // Stopping the first sound now leaves the second alone; stopping the second ends it.
  ASSERT_TRUE(QueueSoundStop(first));
  Render(64);
  EXPECT_EQ(MixerMusic().sound, second);
  ASSERT_TRUE(QueuePrimaryStop());
  Render(64);
  EXPECT_EQ(MixerMusic().sound, -1);
}

TEST_F(OfflineMixer, EffectsOverlapAndPlayOnce) {
  int32_t a = AddWave(SteadyWave(8000, 1000));
  int32_t b = AddWave(SteadyWave(4000, 500));
  ASSERT_TRUE(QueueSoundStart(a, 1, false, SoundStart{}));
  std::vector<int16_t> alone = Render(100);
  ASSERT_TRUE(QueueSoundStart(a, 2, false, SoundStart{}));
  ASSERT_TRUE(QueueSoundStart(b, 3, false, SoundStart{}));
  std::vector<int16_t> together = Render(1000);
  EXPECT_EQ(MixerEffectVoices(), 0);

  int16_t one = alone[0];
  EXPECT_GT(one, 3000);
  EXPECT_EQ(alone[1], one);  // mono goes to both sides
  // In this block the first a plays its last 900 frames, the second a all 1000 and b
  // its 500.
  EXPECT_NEAR(together[2 * 100], 2 * one + one / 2, 3);
  EXPECT_NEAR(together[2 * 700], 2 * one, 2);
  EXPECT_NEAR(together[2 * 950], one, 1);
  std::vector<int16_t> rest = Render(200);
  EXPECT_EQ(rest[0], 0);
  EXPECT_EQ(rest[2 * 150], 0);

  uint32_t done[8];
  int n = TakeFinishedSounds(done, 8);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(done[0] + done[1] + done[2], 6u);
}

TEST_F(OfflineMixer, FullVoicesGiveWayToTheOldestStart) {
  int32_t a = AddWave(SteadyWave(100, 44100));
  for (uint32_t serial = 1; serial <= kEffectVoices + 3; ++serial) {
    ASSERT_TRUE(QueueSoundStart(a, serial, false, SoundStart{}));
  }
  Render(16);
  EXPECT_EQ(MixerEffectVoices(), kEffectVoices);
  uint32_t done[8];
  ASSERT_EQ(TakeFinishedSounds(done, 8), 3);
  EXPECT_EQ(done[0], 1u);
  EXPECT_EQ(done[2], 3u);
  ASSERT_TRUE(QueueStopAll());
  Render(16);
  EXPECT_EQ(MixerEffectVoices(), 0);
}

TEST_F(OfflineMixer, FreeingASoundSilencesItsVoices) {
  int32_t a = AddWave(SteadyWave(8000, 4410));
  ASSERT_TRUE(QueueSoundStart(a, 1, false, SoundStart{}));
  Render(10);
  FreeMixerSound(a);
  added_.clear();
  std::vector<int16_t> out = Render(10);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(MixerEffectVoices(), 0);
}

// ---- With the soundfont: heard, not only counted ---------------------------------

double Mean(const std::vector<int16_t>& samples) {
  double sum = 0;
  for (int16_t v : samples) sum += v;
  return samples.empty() ? 0 : sum / samples.size();
}

double Loudness(const std::vector<int16_t>& samples) {
  double sum = 0;
  for (int16_t v : samples) sum += static_cast<double>(v) * v;
  return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

// Without a soundfont the musics run silent, and the player is told once,
// in one line naming the package, however often instruments are asked for.
TEST_F(OfflineMixer, MissingSoundFontIsToldOnceNamingItsPackage) {
  SetSoundFontPath("/nonexistent/other.sf2");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(LoadInstruments());
  EXPECT_FALSE(LoadInstruments());
  CloseMixer();
  OpenMixer();
  EXPECT_FALSE(LoadInstruments());
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("timgm6mb-soundfont"), std::string::npos) << told;
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  EXPECT_EQ(told.back(), '\n');
}

// A soundfont that the synthesizer cannot load counts as missing: the next place
// is tried, and where none loads the player reads the one line and nothing of the
// synthesizer's own.
TEST_F(OfflineMixer, UnloadableSoundFontGivesWayToTheNextPlace) {
  const char kInstalled[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  const bool installed = access(kInstalled, R_OK) == 0;
  const std::string folder = TemporaryFolder();
  auto riff = [](uint32_t size, size_t body) {
    Bytes b = {'R', 'I', 'F', 'F'};
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(size >> (8 * i)));
    for (char c : std::string("sfbkLIST")) b.push_back(static_cast<uint8_t>(c));
    for (size_t i = 0; i < body; ++i) b.push_back(static_cast<uint8_t>(i * 37 + 11));
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"truncated", riff(6000000, 500)},   // its header promises far more
      {"damaged", riff(4 + 4 + 4000, 4000)},  // the right length, no chunks in it
      {"garbage", Bytes(4096, 0xA5)},
  };
  for (const Case& c : cases) {
    const std::string path = folder + "/" + c.name + ".sf2";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!c.bytes.empty()) std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fclose(f);
    for (bool goodAfter : {false, true}) {
      if (goodAfter && !installed) continue;
      SCOPED_TRACE(std::string(c.name) + (goodAfter ? ", a good one after" : ", none after"));
      const char* places[] = {path.c_str(), "/nonexistent/none.sf2",
                              goodAfter ? kInstalled : "/nonexistent/other.sf2"};
      CloseMixer();
      SetSoundFontPlaces(places, 3);
      OpenMixer();
      testing::internal::CaptureStderr();
      const bool loaded = LoadInstruments();
      const std::string told = testing::internal::GetCapturedStderr();
      EXPECT_EQ(loaded, goodAfter);
      EXPECT_EQ(MixerHasInstruments(), goodAfter);
      if (goodAfter) {
        EXPECT_EQ(told, "");
      } else {
        EXPECT_EQ(told.rfind("No usable General MIDI soundfont found", 0), 0u) << told;
        EXPECT_NE(told.find("timgm6mb-soundfont"), std::string::npos) << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
      }
    }
  }
  if (!installed) GTEST_SKIP() << "no " << kInstalled << " to follow the broken ones";
}

class HeardMixer : public OfflineMixer {
 protected:
  void SetUp() override {
    SetOfflineMixing(true);
    SetSoundFontPath(nullptr);
    OpenMixer();
    if (!LoadInstruments()) GTEST_SKIP() << "no General MIDI soundfont installed";
  }
};

Bytes ChordSong(int key) {
  std::vector<TrackEvent> events = {{0, {0xC0, 0}}};
  for (int i = 0; i < 8; ++i) {
    events.push_back(NoteOn(i * 768, key));
    events.push_back(NoteOff(i * 768 + 700, key));
  }
  return MidiBytes(0, 768, {TrackChunk(events, 8 * 768)});
}

TEST_F(HeardMixer, MusicsSoundAndEffectsSoundOnTop) {
  int32_t low = AddSong(ChordSong(48));
  int32_t high = AddSong(ChordSong(84));
  int32_t blip = AddWave(SteadyWave(6000, 22050));
  EXPECT_LT(Loudness(Render(4410)), 1.0);

  ASSERT_TRUE(QueueSoundStart(low, 1, true, SoundStart{0, 0, 0, kRepeatForever}));
  std::vector<int16_t> music = Render(22050);
  EXPECT_GT(Loudness(music), 100.0);

  // The steady effect lifts the mix by its own level.
  ASSERT_TRUE(QueueSoundStart(blip, 2, false, SoundStart{}));
  std::vector<int16_t> both = Render(22050);
  EXPECT_GT(Mean(both) - Mean(music), 2500.0);

  ASSERT_TRUE(QueueSoundStart(high, 3, true, SoundStart{0, 0, 0, kRepeatForever}));
  Render(4410);
  EXPECT_EQ(MixerMusic().sound, high);
  EXPECT_GT(Loudness(Render(22050)), 100.0);

  ASSERT_TRUE(QueueStopAll());
  Render(44100 * 2);  // release and reverb tails die away
  EXPECT_LT(Loudness(Render(4410)), 20.0);
}

// ---- The device ---------------------------------------------------------------

class DeviceMixer : public ::testing::Test {
 protected:
  void TearDown() override {
    CloseMixer();
    if (sound_ >= 0) FreeMixerSound(sound_);
  }
  // Plays a short effect on the open device and waits for it to play out.
  bool EffectPlaysOut() {
    Bytes file = SteadyWave(1000, 441);
    WaveSound w;
    if (!ReadWaveFile(file.data(), file.size(), &w)) return false;
    sound_ = AddWaveSound(w);
    if (!QueueSoundStart(sound_, 7, false, SoundStart{})) return false;
    uint32_t done = 0;
    for (int i = 0; i < 500 && TakeFinishedSounds(&done, 1) == 0; ++i) usleep(10000);
    return done == 7;
  }
  int32_t sound_ = -1;
};

TEST_F(DeviceMixer, MixesOnTheDevicesOwnThread) {
  OpenMixer();
  ASSERT_NE(MixerDriverName(), nullptr);
  EXPECT_TRUE(EffectPlaysOut());
}

TEST_F(DeviceMixer, FallsBackToTheDummyDeviceWithoutASoundCard) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  std::string kept = before != nullptr ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-sound-card", 1);
  OpenMixer();
  if (before != nullptr) setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(MixerDriverName(), nullptr);
  EXPECT_STREQ(MixerDriverName(), "dummy");
  EXPECT_TRUE(EffectPlaysOut());
}

}  // namespace
