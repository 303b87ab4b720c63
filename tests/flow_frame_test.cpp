// The frame step: fades with their entry set-ups, the clock, pacing and blink.
#include <gtest/gtest.h>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "flow/cutscenes.h"
#include "flow/game.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "host/input.h"
#include "host/sound.h"
#include "host/window.h"
#include "match/state.h"
#include "platform/timer.h"
#include "tests/support/test_audio.h"

namespace {

// A frame clock driven by hand: each Step advances the counter by `ms`.
class FrameStep : public ::testing::Test {
 protected:
  // The fixture's own copy of the manual counter. Step moves it on, while tests that set frameDt
  // by hand leave it still, so the length they chose is the one the frame works with.
  uint32_t tick = 100000;

  // The frame step keeps its state in globals, so whatever an earlier test left is overwritten
  // here. With lastTick equal to the counter, the first Step measures just its own milliseconds.
  void SetUp() override {
    SetManualTick(true, tick);
    lastTick = tick;
    nowTick = tick;
    frameDt = 0;
    windowActive = 1;
    currentScene = SceneTitle;
    nextScene = SceneTitle;
    fadeState = FadeNone;
    fadeLevel = 255;
    sleepMs = 30;
    frameCount = 0;
    fpsClock = 0;
    measuredFps = 0;
    blinkPhase = 0;
    score = 0;
    displayScore = 0;
    matchIndex = 0;
    matchAttempt = 1;
    // A plain 0, 1, 2 order gives each match index a valid opponent.
    for (int i = 0; i < kOpponentCount; ++i) matchOrder[i] = i;
  }
  void TearDown() override { SetManualTick(false, 0); }

  // One UpdateFrame whose clock read sees `ms` more milliseconds.
  void Step(uint32_t ms) {
    // The counter must move before UpdateFrame reads it. Fades, scene updates and the score roll
    // use the frameDt that stood before the call; the blink clock already uses the newly measured
    // one.
    tick += ms;
    SetManualTick(true, tick);
    UpdateFrame();
  }
};

// Everything is primed to move if the frame ran: a fade-out from 100 would drop by 22 in 0.02 s,
// and the shown score would start toward 500. Even the 40 ms on the counter must leave lastTick
// alone.
TEST_F(FrameStep, InactiveWindowChangesNothing) {
  windowActive = 0;
  fadeState = FadeOut;
  fadeLevel = 100;
  frameDt = 0.02;
  score = 500;
  Step(40);
  EXPECT_EQ(fadeLevel, 100);
  EXPECT_EQ(displayScore, 0);
  EXPECT_EQ(lastTick, 100000u);
  EXPECT_EQ(frameDt, 0.02);
  EXPECT_EQ(blinkPhase, 0);
}

// The limit itself is excluded: 0.049 s takes the banner clock from 0.1 to 0.149, while 0.05 s
// leaves it at 0.1.
TEST_F(FrameStep, SlowStepSkipsTheSceneUpdate) {
  struct Case {
    double dt;
    bool updates;
  };
  // The intro banner's clock shows whether the match update ran.
  const Case cases[] = {{0.0, true}, {0.049, true}, {0.05, false}, {0.5, false}};
  for (const Case& c : cases) {
    currentScene = SceneMatch;
    roundIntroTime = 0.1;
    frameDt = c.dt;
    SetManualTick(true, tick);
    UpdateFrame();
    EXPECT_EQ(roundIntroTime, c.updates ? 0.1 + c.dt : 0.1) << c.dt;
  }
}

// The difference has to be taken in 32-bit unsigned arithmetic: 0x10 minus 0xFFFFFFF0 wraps to 32,
// hence 0.032 s. A signed or wider subtraction would give a huge negative step.
TEST_F(FrameStep, ClockMeasuresTheStepAcrossTheWrap) {
  tick = 0xFFFFFFF0u;
  lastTick = tick;
  Step(32);  // wraps past 2^32
  EXPECT_EQ(nowTick, 0x10u);
  EXPECT_DOUBLE_EQ(frameDt, 0.032);
  EXPECT_EQ(lastTick, nowTick);
}

TEST_F(FrameStep, FadeOutSwitchesAtZeroAndFadeInEndsAt255) {
  RequestScene(SceneEnding);
  // Leaving the title, the level falls by 1100 a second, so 255/1100 s takes it from 255 to 0 and
  // the scene switches within this frame.
  frameDt = 255.0 / 1100;  // exactly down to 0 in one frame
  UpdateFrame();
  EXPECT_EQ(currentScene, SceneEnding);
  EXPECT_EQ(fadeState, FadeIn);
  EXPECT_EQ(fadeLevel, 0);  // the switching frame does not rise yet

  // UpdateFrame has replaced frameDt with its own measurement, so the length is set again. The
  // fade-in rises by 350 a second, which makes 255/350 s a full rise.
  frameDt = 255.0 / 350;
  SetManualTick(true, tick);
  UpdateFrame();
  EXPECT_EQ(fadeLevel, 255);
  EXPECT_EQ(fadeState, FadeNone);
}

TEST_F(FrameStep, FadeRateFollowsTheSceneBeingLeft) {
  struct Case {
    int32_t from;
    double perSecond;
  };
  // The target is the same in each row, so the rate can depend just on the scene being left. In
  // 0.0625 s the title falls by 68.75 to 186.25, the prologue by 31.25 to 223.75.
  const Case cases[] = {{SceneTitle, 1100}, {ScenePrologue, 500}, {SceneMatch, 1100}};
  for (const Case& c : cases) {
    currentScene = c.from;
    RequestScene(SceneEncounter);
    fadeLevel = 255;
    frameDt = 0.0625;
    SetManualTick(true, tick);
    UpdateFrame();
    EXPECT_DOUBLE_EQ(fadeLevel, 255 - c.perSecond * 0.0625) << c.from;
  }
}

TEST_F(FrameStep, EntrySetUpsPlaceTheFigures) {
  struct Case {
    int32_t scene;
    double playerX, playerY;
    int32_t playerState, playerFacing;
  };
  // One second is enough to finish the fade-out in a single frame, and being above the 0.05 s
  // limit it also skips the scene update. The figures are therefore seen exactly where the entry
  // put them, before any walking.
  const Case cases[] = {
      {ScenePrologue, 640, 320, FigureWalk, FacingLeft},
      {SceneEncounter, -32, 320, FigureWalk, FacingRight},
      {SceneEnding, 480, 320, FigureStand, FacingLeft},
  };
  for (const Case& c : cases) {
    currentScene = SceneTitle;
    // The value 7 is there to be overwritten; endingStep is checked after the loop.
    prologueStep = encounterStep = endingStep = 7;
    RequestScene(c.scene);
    frameDt = 1;
    SetManualTick(true, tick);
    UpdateFrame();
    EXPECT_EQ(currentScene, c.scene);
    EXPECT_EQ(player.x, c.playerX);
    EXPECT_EQ(player.y, c.playerY);
    EXPECT_EQ(player.state, c.playerState);
    EXPECT_EQ(player.facing, c.playerFacing);
    EXPECT_EQ(player.w, 32);
    EXPECT_EQ(player.vx, 100);
  }
  // The ending was the last row, so its set-up still stands: the reporter at 620 is 20 px short of
  // the edge at 640.
  EXPECT_EQ(endingStep, 0);
  EXPECT_EQ(opponent.vx, 32);
  EXPECT_EQ(reporter.x, 620);
  EXPECT_EQ(mistress.state, FigureStand);
}

TEST_F(FrameStep, MatchEntryCountsAttemptsUpTo21) {
  currentScene = SceneEncounter;
  matchAttempt = 9;
  RequestScene(SceneMatch);
  frameDt = 1;
  UpdateFrame();
  EXPECT_EQ(matchAttempt, 1);  // from another scene

  // The scene is now the match itself, so requesting it again counts as a retry and adds one
  // instead of starting over at 1.
  const int32_t expected[] = {2, 3};
  for (int32_t want : expected) {
    RequestScene(SceneMatch);
    frameDt = 1;
    SetManualTick(true, tick);
    UpdateFrame();
    EXPECT_EQ(matchAttempt, want);
  }
  matchAttempt = 20;
  // From 20 the count reaches 21 and stays there through two more retries.
  for (int32_t want : {21, 21, 21}) {
    RequestScene(SceneMatch);
    frameDt = 1;
    SetManualTick(true, tick);
    UpdateFrame();
    EXPECT_EQ(matchAttempt, want);
  }
}

// The frame step with the audio set up: which music each scene entry leaves on.
class SceneMusic : public FrameStep {
 protected:
  void SetUp() override {
    FrameStep::SetUp();
    StartTestAudio();
  }
  // Taken down in the reverse order of SetUp: the audio first, then the frame clock.
  void TearDown() override {
    StopTestAudio();
    FrameStep::TearDown();
  }

  // The music playing now, or null.
  static const PlayingSound* Music() {
    // Sounds marked secondary are passed over, so an effect playing at the same time is not
    // mistaken for the music.
    for (int i = 0; i < PlayingSoundCount(); ++i) {
      if (!PlayingSoundAt(i)->secondary) return PlayingSoundAt(i);
    }
    return nullptr;
  }
};

TEST_F(SceneMusic, EntriesStartTheirMusicOnlyFromAnotherScene) {
  struct Case {
    int32_t from, to, musicBefore, attemptBefore;
    int32_t musicAfter;
    bool restarted;
    int32_t attemptAfter;
  };
  // The attempt count follows the same rule as the music: match to match adds one (3 to 4, or 0 to
  // 1 for the next match), and arriving from any other scene here, the pause included, gives 1.
  const Case cases[] = {
      {SceneEncounter, SceneMatch, SoundTitleMusic, 9, SoundMatchMusic, true, 1},
      {SceneTitle, SceneMatch, SoundTitleMusic, 4, SoundMatchMusic, true, 1},  // the hidden mode
      {SceneMatch, SceneMatch, SoundMatchMusic, 3, SoundMatchMusic, false, 4},  // a retry
      {SceneMatch, SceneMatch, SoundMatchMusic, 0, SoundMatchMusic, false, 1},  // the next match
      // a retry whose fade ends while the pause menu is open
      {ScenePause, SceneMatch, SoundMatchMusic, 3, SoundMatchMusic, true, 1},
      {SceneEnding, SceneTitle, SoundTitleMusic, 1, SoundTitleMusic, false, 1},
      {ScenePause, SceneTitle, SoundMatchMusic, 1, SoundTitleMusic, true, 1},
      {SceneMatch, SceneTitle, SoundMatchMusic, 1, SoundTitleMusic, true, 1},  // hidden mode won
      {SceneMatch, SceneEnding, SoundMatchMusic, 1, SoundTitleMusic, true, 1},
  };
  for (const Case& c : cases) {
    PlaySoundSlot(c.musicBefore);
    // The serial is copied, not the pointer, because the entry may replace the sound it points to.
    // A changed serial shows a restart even where the segment is the same, as from the pause back
    // to the match.
    uint32_t before = Music()->serial;
    currentScene = c.from;
    matchAttempt = c.attemptBefore;
    RequestScene(c.to);
    frameDt = 1;
    SetManualTick(true, tick);
    UpdateFrame();
    ASSERT_EQ(currentScene, c.to);
    ASSERT_NE(Music(), nullptr);
    EXPECT_EQ(Music()->segment, soundSegments[c.musicAfter]) << c.from << " to " << c.to;
    EXPECT_EQ(Music()->serial != before, c.restarted) << c.from << " to " << c.to;
    EXPECT_EQ(matchAttempt, c.attemptAfter) << c.from << " to " << c.to;
  }
}

// A leftover titleLeaving or capture position would keep the menu from taking input, and a
// leftover scroll of 261 would show the ranking already fully in.
TEST_F(FrameStep, TitleEntryClearsTheMenuState) {
  titleLeaving = 1;
  keyConfigPos = 3;
  padConfigPos = 2;
  rankingScroll = 261;
  currentScene = ScenePause;
  RequestScene(SceneTitle);
  frameDt = 1;
  UpdateFrame();
  EXPECT_EQ(titleLeaving, 0);
  EXPECT_EQ(keyConfigPos, 0);
  EXPECT_EQ(padConfigPos, 0);
  EXPECT_EQ(rankingScroll, 0);
}

TEST_F(FrameStep, ScoreRollsUpAndNeverDown) {
  struct Case {
    double score, shown, dt, after;
  };
  // The roll adds the gap plus 10, times 10 a second: from 0 to 100 in 0.0625 s that is 110 * 10 *
  // 0.0625 = 68.75. From 90 it would reach 102.5, so it is held at 100.5. Equal scores do not
  // move.
  const Case cases[] = {
      {100, 0, 0.0625, 0 + (100 + 10) * 10 * 0.0625},
      {100, 90, 0.0625, 100.5},  // overshoot lands half a point above
      {100, 100, 0.0625, 100},
      {100, 150, 0.0625, 150},   // not rolled down
      {1000, 0, 1.0, 1000.5},    // a long step brings it at once
  };
  for (const Case& c : cases) {
    score = c.score;
    displayScore = c.shown;
    frameDt = c.dt;
    SetManualTick(true, tick);
    UpdateFrame();
    EXPECT_DOUBLE_EQ(displayScore, c.after) << c.score << " " << c.shown;
  }
}

TEST_F(FrameStep, PacingMovesTheSleepTowardSixtyFrames) {
  struct Case {
    int fast, slow;  // frames of 16 ms, then of 20 ms, then one of 30 ms
    uint32_t startSleep, afterSleep;
  };
  // Each row stays below one second until its last frame: 50 * 16 + 9 * 20 = 980 ms, and the 30 ms
  // frame makes 1010 ms with 60 frames counted. The sleep changes by at most 1 ms per measured
  // second.
  const Case cases[] = {
      {50, 9, 30, 30},   // exactly 60 frames in the second: unchanged
      {62, 0, 30, 31},   // 63 frames: sleep longer
      {62, 0, 50, 50},   // but never above 50
      {0, 49, 30, 29},   // 50 frames: sleep shorter
      {0, 49, 5, 5},     // but never below 5
  };
  for (const Case& c : cases) {
    sleepMs = c.startSleep;
    frameCount = 0;
    fpsClock = 0;
    for (int i = 0; i < c.fast; ++i) Step(16);
    for (int i = 0; i < c.slow; ++i) Step(20);
    // Nothing may be adjusted before the second is full.
    EXPECT_EQ(sleepMs, c.startSleep);
    Step(30);
    EXPECT_EQ(measuredFps, c.fast + c.slow + 1);
    EXPECT_EQ(sleepMs, c.afterSleep);
    EXPECT_EQ(frameCount, 0);
  }
}

TEST_F(FrameStep, BlinkClockAfterALongStep) {
  // The phase grows by 1.5 units a second, and 1.5 s gives 2.25. The empty step then takes off
  // another whole unit, and 100 ms adds 0.15 to reach 0.4, where nothing is taken off.
  Step(1500);  // 2.25 units: one is taken off per frame
  EXPECT_DOUBLE_EQ(blinkPhase, 1.25);
  Step(0);
  EXPECT_DOUBLE_EQ(blinkPhase, 0.25);
  Step(100);
  EXPECT_DOUBLE_EQ(blinkPhase, 0.4);
}

}  // namespace

namespace {

TEST(InitGame, StartsOnTheTitleWithAFreshRun) {
  // These values differ from a fresh run, so the checks below show that InitGame itself resets
  // them.
  currentScene = SceneMatch;
  playMode = ModeHidden;
  matchIndex = 3;
  matchAttempt = 1;
  fadeLevel = 255;
  fadeState = FadeNone;
  InitGame();
  EXPECT_EQ(currentScene, SceneTitle);
  EXPECT_EQ(playMode, ModeNormal);
  EXPECT_EQ(matchIndex, 0);
  EXPECT_EQ(opponentId, matchOrder[0]);
  EXPECT_EQ(commentEvent, CommentOpening);
  // With as many marks as entries, all marks set means that each opponent appears exactly once.
  // The order itself is left open.
  bool seen[kOpponentCount] = {};
  for (int i = 0; i < kOpponentCount; ++i) seen[matchOrder[i]] = true;
  for (bool s : seen) EXPECT_TRUE(s);
  // The title shows at once, without a fade-in.
  EXPECT_EQ(fadeState, FadeNone);
  EXPECT_EQ(fadeLevel, 255);
}

}  // namespace
