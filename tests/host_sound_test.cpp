// Sound playback: two exclusive musics, overlapping effects, silence on failure.
#include <gtest/gtest.h>

#include "host/sound.h"
#include "platform/faults.h"
#include "tests/support/test_audio.h"

namespace {

// The slots are filled by the test audio, so no sound files are needed here.
class SoundPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearPlatformFaults();
    StartTestAudio();
  }
  void TearDown() override {
    StopTestAudio();
    ClearPlatformFaults();
  }

  // Counts by segment, because one slot can be playing several times at once: two overlapping hits
  // give 2.
  static int Playing(int slot) {
    int n = 0;
    for (int i = 0; i < PlayingSoundCount(); ++i) {
      if (PlayingSoundAt(i)->segment == soundSegments[slot]) n += 1;
    }
    return n;
  }
};

// Uses no fixture, so there is no performance. The states are cleared first, whatever ran before,
// so that finding them null afterwards shows the calls stored nothing.
TEST(SoundWithoutAudio, ReturnsAtOnce) {
  performance = nullptr;
  for (int i = 0; i < soundCount; ++i) soundStates[i] = nullptr;
  PlaySoundSlot(SoundTitleMusic);
  PlaySoundSlot(SoundHit);
  EXPECT_EQ(soundStates[SoundTitleMusic], nullptr);
  EXPECT_EQ(soundStates[SoundHit], nullptr);
  EXPECT_EQ(PlayingSoundCount(), 0);
}

TEST_F(SoundPlayback, MatchMusicStopsTheTitleMusic) {
  PlaySoundSlot(SoundTitleMusic);
  EXPECT_EQ(Playing(SoundTitleMusic), 1);
  PlaySoundSlot(SoundMatchMusic);
  EXPECT_EQ(Playing(SoundTitleMusic), 0);
  EXPECT_EQ(Playing(SoundMatchMusic), 1);
  // The match music is a primary segment. DirectMusic plays one primary segment at a time, while
  // secondary ones sound on top of it.
  EXPECT_FALSE(PlayingSoundAt(0)->secondary);
}

TEST_F(SoundPlayback, ReplayingAMusicRestartsIt) {
  PlaySoundSlot(SoundTitleMusic);
  // The number is copied, not the state pointer, since the replay may release the old state. A
  // higher serial then proves that a new play began.
  uint32_t first = soundStates[SoundTitleMusic]->serial;
  PlaySoundSlot(SoundTitleMusic);
  EXPECT_EQ(Playing(SoundTitleMusic), 1);
  EXPECT_GT(soundStates[SoundTitleMusic]->serial, first);
}

TEST_F(SoundPlayback, EmptyMusicSlotLeavesTheMusicPlaying) {
  soundSegments[SoundMatchMusic]->Release();
  // Cleared along with the release, so that nothing uses the freed pointer. The slot now looks
  // like one whose file was missing.
  soundSegments[SoundMatchMusic] = nullptr;
  PlaySoundSlot(SoundTitleMusic);
  PlaySoundSlot(SoundMatchMusic);
  EXPECT_EQ(Playing(SoundTitleMusic), 1);
  EXPECT_EQ(soundStates[SoundMatchMusic], nullptr);
}

TEST_F(SoundPlayback, EffectsOverlapEachOtherAndTheMusic) {
  PlaySoundSlot(SoundMatchMusic);
  PlaySoundSlot(SoundHit);
  PlaySoundSlot(SoundHit);
  PlaySoundSlot(SoundJump);
  EXPECT_EQ(Playing(SoundMatchMusic), 1);
  EXPECT_EQ(Playing(SoundHit), 2);
  EXPECT_EQ(Playing(SoundJump), 1);
  for (int i = 0; i < PlayingSoundCount(); ++i) {
    // True for both kinds: the match music must be primary, and everything else secondary.
    EXPECT_EQ(PlayingSoundAt(i)->secondary, PlayingSoundAt(i)->segment != soundSegments[SoundMatchMusic]);
  }
}

TEST_F(SoundPlayback, RefusedPlayKeepsTheSlotsState) {
  PlaySoundSlot(SoundClang);
  IDirectMusicSegmentState8* before = soundStates[SoundClang];
  ASSERT_NE(before, nullptr);
  // Set after the first play, so that the slot already holds a state which the refused play could
  // damage.
  platformFaults.playSegment = true;
  PlaySoundSlot(SoundClang);
  PlaySoundSlot(SoundTitleMusic);
  EXPECT_EQ(soundStates[SoundClang], before);
  // Still one reference: the refused play neither released the old state nor took another hold on
  // it. The title music had no state before, and its slot stays null.
  EXPECT_EQ(before->refs, 1);
  EXPECT_EQ(soundStates[SoundTitleMusic], nullptr);
}

TEST_F(SoundPlayback, ManyPlaysKeepOneStateReference) {
  for (int i = 0; i < 1000; ++i) PlaySoundSlot(SoundPickup);
  ASSERT_NE(soundStates[SoundPickup], nullptr);
  EXPECT_EQ(soundStates[SoundPickup]->refs, 1);
  // Each play has to release the state it replaces. A count of 1 shows that the 999 earlier ones
  // are gone, which the reference count of the last one could not tell.
  EXPECT_EQ(LiveSegmentStates(), 1);
}

}  // namespace
