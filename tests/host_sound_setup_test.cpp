// The sound set-up: twelve slots from game/, each with its start point and, for the
// musics, the endless loop; missing files are silence, the audio's own failures end
// the set-up. The mix is pulled offline, with no device.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/app.h"
#include "host/sound.h"
#include "host/sound_setup.h"
#include "platform/faults.h"
#include "platform/mixer.h"
#include "tests/support/allocation_count.h"
#include "tests/support/scratch_folder.h"
#include "tools/data_files.h"

namespace {

// Program 0 and one note, half a second long at 120 beats a minute.
const uint8_t tinyMidi[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x03, 0x00,
                            'M', 'T', 'r', 'k', 0, 0, 0, 16,
                            0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x00,
                            0x00, 0xFF, 0x2F, 0x00};
// Four frames of 16-bit mono at 44.1 kHz.
const uint8_t tinyWave[] = {'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                            16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 0x01, 0,
                            2, 0, 16, 0, 'd', 'a', 't', 'a', 8, 0, 0, 0,
                            0x00, 0x10, 0x00, 0x10, 0x00, 0x10, 0x00, 0x10};

// The position in this table is the slot number: WriteSlot treats slots 0 and 1 as musics and the
// rest as effects. The names must keep their five-character folder prefix, because GameSounds
// skips it with name + 5 to find the same file in the data folder.
const char* const slotFiles[soundCount] = {
    "game/music0.dat", "game/music1.dat", "game/wave02.dat", "game/wave03.dat", "game/wave04.dat", "game/wave05.dat",
    "game/wave06.dat", "game/wave07.dat", "game/wave08.dat", "game/wave09.dat", "game/wave10.dat", "game/wave11.dat",
};

// What the shutdown does with the audio objects, so that every test starts afresh.
void ShutDownSound() { ReleaseAudio(); }

// The buffer holds two samples a frame, left and right, so 441 frames (10 ms at 44.1 kHz) give 882
// samples. Pulling frames is also what moves playback on, so tests call this for its effect and
// drop the result.
std::vector<int16_t> Render(int32_t frames) {
  std::vector<int16_t> out(2 * static_cast<size_t>(frames));
  RenderMix(out.data(), frames);
  return out;
}

// Root mean square over both channels together. The squares are summed as doubles, so a long
// render can't overflow. An empty vector would divide zero by zero, so callers must render at
// least one frame.
double Loudness(const std::vector<int16_t>& samples) {
  double sum = 0;
  for (int16_t v : samples) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / samples.size());
}

// Runs the set-up in a scratch folder with offline mixing. The audio objects, the faults and the
// mixer settings are globals, so they are put back after the test as well as prepared before it.
class SoundSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearPlatformFaults();
    SetOfflineMixing(true);
    SetSoundFontPath("/nonexistent/none.sf2");
    ASSERT_TRUE(folder_.Enter());
  }
  // The audio is released first, while the scratch folder and offline mixing are still in force;
  // the settings are undone afterwards. This also runs when an ASSERT ends the test body early.
  void TearDown() override {
    ShutDownSound();
    folder_.Leave();
    SetOfflineMixing(false);
    SetSoundFontPath(nullptr);
    ClearPlatformFaults();
  }

  // ASSERT_TRUE returns from the function it stands in, so this has to return void. A failed write
  // ends this call but not the loop in WriteAllSlots.
  static void WriteSlot(int slot) {
    std::vector<uint8_t> bytes = slot < 2 ? std::vector<uint8_t>(tinyMidi, tinyMidi + sizeof tinyMidi)
                                          : std::vector<uint8_t>(tinyWave, tinyWave + sizeof tinyWave);
    ASSERT_TRUE(WriteWholeFile(slotFiles[slot], bytes));
  }
  static void WriteAllSlots() {
    for (int slot = 0; slot < soundCount; ++slot) WriteSlot(slot);
  }

  ScratchFolder folder_;
};

TEST_F(SoundSetup, AllFilesMissingStillSucceedsAndPlaysSilence) {
  ASSERT_EQ(InitSound(), S_OK);
  EXPECT_NE(performance, nullptr);
  EXPECT_NE(defaultAudioPath, nullptr);
  EXPECT_NE(soundPath, nullptr);
  EXPECT_NE(musicLoader, nullptr);
  for (int slot = 0; slot < soundCount; ++slot) {
    EXPECT_EQ(soundSegments[slot], nullptr) << slot;
    // Playing an empty slot must do nothing at all: the count below stays at 0 and the mix holds
    // no sound.
    PlaySoundSlot(slot);
  }
  EXPECT_EQ(PlayingSoundCount(), 0);
  // A tenth of a second of mix. The comparison can be exact because a root mean square of 0.0
  // means that not one sample differs from zero.
  EXPECT_EQ(Loudness(Render(4410)), 0.0);
}

TEST_F(SoundSetup, EachSlotGetsItsStartAndTheMusicsTheirEndlessLoop) {
  WriteAllSlots();
  ASSERT_EQ(InitSound(), S_OK);
  struct Case {
    int slot;
    int32_t source;
    MUSIC_TIME start, loopStart, loopEnd;
    uint32_t repeats;
  };
  // The musics' start and loop points are fixed per slot, not read from the file: the one-note
  // file written here still gets 203000 or 144050 as its loop end. Effects start at 0 and don't
  // repeat.
  const Case cases[] = {
      {SoundTitleMusic, SegmentMidi, 500, 0, 203000, DMUS_SEG_REPEAT_INFINITE},
      {SoundMatchMusic, SegmentMidi, 1000, 2700, 144050, DMUS_SEG_REPEAT_INFINITE},
      {SoundJump, SegmentWave, 0, 0, 0, 0},
      {SoundClear, SegmentWave, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const IDirectMusicSegment8* s = soundSegments[c.slot];
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->source, c.source);
    EXPECT_EQ(s->startPoint, c.start);
    EXPECT_EQ(s->loopStart, c.loopStart);
    EXPECT_EQ(s->loopEnd, c.loopEnd);
    EXPECT_EQ(s->repeats, c.repeats);
    EXPECT_EQ(s->standardMidi, c.source == SegmentMidi);
    EXPECT_TRUE(s->downloaded);
  }
  for (int slot = 0; slot < soundCount; ++slot) EXPECT_NE(soundSegments[slot], nullptr) << slot;
}

TEST_F(SoundSetup, WithoutTheMatchMusicTheTitleMusicPlaysOn) {
  WriteAllSlots();
  ASSERT_EQ(std::remove(slotFiles[SoundMatchMusic]), 0);
  ASSERT_EQ(InitSound(), S_OK);
  EXPECT_EQ(soundSegments[SoundMatchMusic], nullptr);
  ASSERT_NE(soundSegments[SoundTitleMusic], nullptr);

  PlaySoundSlot(SoundTitleMusic);
  Render(441);
  // Asking for the empty slot must not stop the music that is running. The jump effect after it
  // does load, which shows that effects sound beside the title music without taking its place.
  PlaySoundSlot(SoundMatchMusic);
  PlaySoundSlot(SoundJump);
  Render(441);
  EXPECT_EQ(MixerMusic().sound, soundSegments[SoundTitleMusic]->mixerHandle);
  ASSERT_GE(PlayingSoundCount(), 1);
  EXPECT_EQ(PlayingSoundAt(0)->segment, soundSegments[SoundTitleMusic]);
}

TEST_F(SoundSetup, UnreadableFilesLeaveOnlyTheirSlotsEmpty) {
  WriteAllSlots();
  // Six bytes break off inside the RIFF header, before a format or any samples. The title music
  // below has plain text where its header should be.
  ASSERT_TRUE(WriteWholeFile(slotFiles[SoundHit], {'R', 'I', 'F', 'F', 0, 0}));
  ASSERT_TRUE(WriteWholeFile(slotFiles[SoundTitleMusic], {'n', 'o', 't', ' ', 'm', 'u', 's', 'i', 'c'}));
  // Pipes are not waited on.
  for (int slot : {SoundMatchMusic, SoundClang}) {
    // The regular file has to go first, since mkfifo fails on a path that exists. Nobody writes to
    // these pipes, so a plain blocking open for reading would hang the test instead of failing it.
    ASSERT_EQ(std::remove(slotFiles[slot]), 0);
    ASSERT_EQ(mkfifo(slotFiles[slot], 0644), 0);
  }
  ASSERT_EQ(InitSound(), S_OK);
  for (int slot = 0; slot < soundCount; ++slot) {
    bool broken = slot == SoundHit || slot == SoundTitleMusic || slot == SoundMatchMusic ||
                  slot == SoundClang;
    EXPECT_EQ(soundSegments[slot] == nullptr, broken) << slot;
  }
}

TEST_F(SoundSetup, PlayingAllocatesNothing) {
  WriteAllSlots();
  ASSERT_EQ(InitSound(), S_OK);
  long allocated = 0;
  for (int round = 0; round < 50; ++round) {
    for (int slot = 0; slot < soundCount; ++slot) {
      // The counter is read right round the call, so the vector that Render allocates is left out.
      // The 50 rounds make 600 plays, which also covers starting a slot that has been played
      // before.
      long before = allocationCount;
      PlaySoundSlot(slot);
      allocated += allocationCount - before;
    }
    Render(441);
  }
  EXPECT_EQ(allocated, 0);
}

// A folder below the scratch folder whose full path is `length` characters long.
std::string MakeFolderOfLength(std::string path, size_t length) {
  // Long distances are covered in steps of 101 characters, a slash and a 100-character name, and
  // the last step lands exactly on the length. From 20 characters to 259: 239 are left, so the
  // path grows to 121; then 138 are left, and a slash with 137 letters finishes it. Stepping by
  // 100 only above 150 leaves room for a last name.
  while (path.size() < length) {
    size_t left = length - path.size();
    size_t name = left > 150 ? 100 : left - 1;
    path += "/" + std::string(name, 'd');
    // The cases share their first folders, so one that exists already is fine. Other errors give
    // an empty path, which the caller's length check catches.
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return "";
  }
  return path;
}

TEST_F(SoundSetup, WorkingFolderMustFitIn260Characters) {
  struct Case {
    size_t length;
    HRESULT result;
  };
  // The folder and its terminating zero must fit in the 260 characters.
  const Case cases[] = {{259, S_OK}, {260, E_FAIL}, {400, E_FAIL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string deep = MakeFolderOfLength(folder_.path(), c.length);
    ASSERT_EQ(deep.size(), c.length);
    ASSERT_EQ(chdir(deep.c_str()), 0);
    EXPECT_EQ(InitSound(), c.result);
    // The next case runs the set-up again, so the objects of this one, complete or not, must be
    // released first.
    ShutDownSound();
    ASSERT_EQ(chdir(folder_.path().c_str()), 0);
  }
}

// The files are all present here, so an empty slot is the fault's doing. Refused loop points or
// repeats still leave slot 0 filled, because its segment is stored before it is configured, and
// the set-up stops before slot 1. A missing loader counts as success with silent slots.
TEST_F(SoundSetup, AudioFailuresEndTheSetUp) {
  struct Case {
    const char* name;
    bool PlatformFaults::*fault;
    HRESULT result;
    int slotsLoaded;  // slots filled, from slot 0 on
  };
  const Case cases[] = {
      {"no performance", &PlatformFaults::createPerformance, E_FAIL, 0},
      {"no audio", &PlatformFaults::initAudio, E_FAIL, 0},
      {"no default path", &PlatformFaults::defaultAudioPath, E_FAIL, 0},
      {"loop points refused", &PlatformFaults::loopPoints, E_FAIL, 1},
      {"repeats refused", &PlatformFaults::repeats, E_FAIL, 1},
      {"no loader", &PlatformFaults::createLoader, S_OK, 0},
  };
  WriteAllSlots();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One fault at a time: the flag set for the previous case would otherwise still be on.
    ClearPlatformFaults();
    platformFaults.*c.fault = true;
    EXPECT_EQ(InitSound(), c.result);
    for (int slot = 0; slot < soundCount; ++slot) {
      EXPECT_EQ(soundSegments[slot] != nullptr, slot < c.slotsLoaded) << slot;
    }
    if (c.fault == &PlatformFaults::createPerformance) {
      EXPECT_EQ(performance, nullptr);
    }
    ShutDownSound();
  }
}

// ---- The game's own sound files --------------------------------------------------

class GameSounds : public SoundSetup {
 protected:
  // The base class enters the scratch folder first, so the relative names written here are copies
  // there and the originals are only read.
  void SetUp() override {
    SoundSetup::SetUp();
    for (const char* name : slotFiles) {
      std::vector<uint8_t> bytes = ReadWholeFile(GameDataDir() + "/" + std::string(name + 5));
      ASSERT_FALSE(bytes.empty()) << name;
      ASSERT_TRUE(WriteWholeFile(name, bytes));
    }
  }
};

TEST_F(GameSounds, MusicsStartAndLoopAtTheirTicks) {
  struct Case {
    int slot;
    int32_t start, loopStart, loopEnd;
  };
  const Case cases[] = {{SoundTitleMusic, 500, 0, 203000}, {SoundMatchMusic, 1000, 2700, 144050}};
  ASSERT_EQ(InitSound(), S_OK);
  for (int slot = 0; slot < soundCount; ++slot) ASSERT_NE(soundSegments[slot], nullptr) << slot;
  constexpr int32_t kBlock = 256;  // well under 20 ticks at either tempo
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    PlaySoundSlot(c.slot);
    // One frame is enough for the mixer to take up the new music, and too short for the tick to
    // leave the start point.
    Render(1);
    EXPECT_EQ(MixerMusic().sound, soundSegments[c.slot]->mixerHandle);
    EXPECT_EQ(MixerMusic().tick, c.start);
    // Three passes: each reaches the loop end and carries on from the loop start.
    for (int pass = 1; pass <= 3; ++pass) {
      // Keeps the tick from before the block in which the pass count rises, so both sides of the
      // jump can be checked. For the match music, before lies in 144031 to 144050 and the tick
      // afterwards in 2700 to 2719.
      int32_t before = MixerMusic().tick;
      while (MixerMusic().passes < pass) {
        before = MixerMusic().tick;
        Render(kBlock);
      }
      EXPECT_LE(before, c.loopEnd);
      EXPECT_GT(before, c.loopEnd - 20);
      EXPECT_GE(MixerMusic().tick, c.loopStart);
      EXPECT_LT(MixerMusic().tick, c.loopStart + 20);
    }
  }
}

TEST_F(GameSounds, MusicsAndEffectsAreHeard) {
  // Drops the fixture's path to a soundfont that isn't there. This has to come before InitSound,
  // so that an installed one can be found.
  SetSoundFontPath(nullptr);
  ASSERT_EQ(InitSound(), S_OK);
  if (!MixerHasInstruments()) GTEST_SKIP() << "no General MIDI soundfont installed";
  for (int slot : {SoundTitleMusic, SoundMatchMusic}) {
    SCOPED_TRACE(slot);
    PlaySoundSlot(slot);
    EXPECT_GT(Loudness(Render(3 * 44100)), 300.0);
  }
  // The music must be gone before the effects are measured, or it would pass for them. Two seconds
  // are rendered away to let the notes die down.
  performance->Stop(nullptr, nullptr, 0, 0);
  Render(2 * 44100);
  EXPECT_LT(Loudness(Render(4410)), 20.0);
  // Each effect alone, from its start to its end.
  for (int slot = SoundJump; slot < soundCount; ++slot) {
    SCOPED_TRACE(slot);
    PlaySoundSlot(slot);
    EXPECT_GT(Loudness(Render(4410)), 300.0);
    // At most 100 blocks of a tenth of a second, so an effect that doesn't end fails the check
    // below after 10 seconds of sound instead of looping forever.
    for (int i = 0; i < 100 && PlayingSoundCount() > 0; ++i) Render(4410);
    EXPECT_EQ(PlayingSoundCount(), 0);
  }
}

}  // namespace
