// The three cut-scenes: walks to their marks, page times with and without
// button 1, the skip with button 2, and the ending's record of the result.
#include <gtest/gtest.h>

#include <cstdio>

#include "flow/clock.h"
#include "flow/cutscenes.h"
#include "flow/game.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "host/input.h"
#include "host/window.h"
#include "match/state.h"
#include "platform/timer.h"
#include "tests/support/clear_input.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr double kStep = 1.0 / 64;

// The scenes run in a temporary folder: the ending saves the files.
class Cutscenes : public ::testing::Test {
 protected:
  ScratchFolder folder;

  void SetUp() override {
    ASSERT_TRUE(folder.Enter());
    ClearInput();
    playMode = ModeNormal;
    clearedFlags[0] = clearedFlags[1] = 0;
    bestScores[0] = bestScores[1] = 0;
    score = 0;
  }
  void TearDown() override {
    SetManualTick(false, 0);
    folder.Leave();
  }

  // Enters the scene through the frame step, so its own entry set-up places
  // the figures; the fade is then taken as done.
  void Enter(int32_t scene) {
    SetManualTick(true, 1000);
    lastTick = 1000;
    windowActive = 1;
    frameDt = 0;
    currentScene = SceneTitle;
    nextScene = scene;
    fadeState = FadeOut;
    fadeLevel = 0;
    UpdateFrame();
    ASSERT_EQ(currentScene, scene);
    fadeState = FadeNone;
    fadeLevel = 255;
    frameDt = kStep;
  }

  // Runs `update` until `step` leaves `from`; returns the seconds it took.
  double SecondsInStep(void (*update)(), const int32_t& step, int32_t from) {
    int frames = 0;
    while (step == from && frames < 10000) {
      update();
      frames += 1;
    }
    return frames * kStep;
  }
};

TEST_F(Cutscenes, ProloguePagesLastFourSecondsOrOneAndAHalf) {
  struct Case {
    uint8_t button1;
    double walkIn, page, walkOut, lastPage;
  };
  // Walks: 160 px at 100 px/s, out from 480 past 640.
  const Case cases[] = {{0, 1.6, 4.0, 1.6, 5.0}, {1, 0.8, 1.5, 0.8, 1.875}};
  for (const Case& c : cases) {
    Enter(ScenePrologue);
    heldButton1 = c.button1;
    EXPECT_NEAR(SecondsInStep(UpdatePrologue, prologueStep, 0), c.walkIn, kStep);
    EXPECT_EQ(player.x, 480);
    EXPECT_EQ(player.state, FigureStand);
    for (int s = 1; s <= 10; ++s) {
      EXPECT_NEAR(SecondsInStep(UpdatePrologue, prologueStep, s), c.page, kStep) << s;
      EXPECT_EQ(prologueTimer, 0);
    }
    EXPECT_EQ(player.facing, FacingRight);
    EXPECT_EQ(player.state, FigureWalk);
    EXPECT_NEAR(SecondsInStep(UpdatePrologue, prologueStep, 11), c.walkOut, 2 * kStep);
    ASSERT_EQ(prologueStep, 12);

    double seconds = 0;
    while (fadeState == FadeNone && seconds < 10) {
      UpdatePrologue();
      seconds += kStep;
    }
    EXPECT_NEAR(seconds, c.lastPage, kStep);
    EXPECT_EQ(nextScene, SceneEncounter);
    fadeLevel = 100;
    UpdatePrologue();  // asked again through the fade, on the same page
    EXPECT_EQ(fadeState, FadeOut);
    EXPECT_EQ(prologueStep, 12);
  }
}

TEST_F(Cutscenes, EncounterBringsTheBossesDownToHer) {
  Enter(SceneEncounter);
  EXPECT_NEAR(SecondsInStep(UpdateEncounter, encounterStep, 0), 1.6, kStep);
  EXPECT_EQ(player.x, 128);
  EXPECT_EQ(player.state, FigureStand);
  EXPECT_NEAR(SecondsInStep(UpdateEncounter, encounterStep, 1), 4.0, kStep);
  EXPECT_NEAR(SecondsInStep(UpdateEncounter, encounterStep, 2), 2.0, kStep);
  EXPECT_EQ(opponent.vx, 128);
  EXPECT_EQ(opponent.vy, 128);
  EXPECT_EQ(opponent.facing, FacingLeft);
  EXPECT_EQ(opponent.x, 640);
  EXPECT_NEAR(SecondsInStep(UpdateEncounter, encounterStep, 3), 1.25, kStep);
  EXPECT_EQ(opponent.x, 480);
  EXPECT_EQ(opponent.y, 320);
  EXPECT_NEAR(SecondsInStep(UpdateEncounter, encounterStep, 4), 4.0, kStep);
  EXPECT_NEAR(SecondsInStep(UpdateEncounter, encounterStep, 5), 4.0, kStep);
  double seconds = 0;
  while (fadeState == FadeNone && seconds < 10) {
    UpdateEncounter();
    seconds += kStep;
  }
  EXPECT_NEAR(seconds, 4.0, kStep);
  EXPECT_EQ(nextScene, SceneMatch);
  EXPECT_EQ(encounterStep, 6);
}

TEST_F(Cutscenes, EncounterGroupMovesTwiceAsFastWithButtonOne) {
  Enter(SceneEncounter);
  encounterStep = 3;
  opponent.vx = opponent.vy = 128;
  heldButton1 = 1;
  EXPECT_NEAR(SecondsInStep(UpdateEncounter, encounterStep, 3), 0.625, kStep);
}

TEST_F(Cutscenes, SkipWaitsForTheFadeAndIsNotLatchedMeanwhile) {
  struct Case {
    int32_t scene;
    void (*update)();
    int32_t target;
  };
  const Case cases[] = {{ScenePrologue, UpdatePrologue, SceneEncounter},
                        {SceneEncounter, UpdateEncounter, SceneMatch}};
  for (const Case& c : cases) {
    Enter(c.scene);
    fadeState = FadeIn;
    fadeLevel = 10;
    heldButton2 = 1;
    c.update();
    EXPECT_EQ(latchButton2, 0);
    EXPECT_EQ(fadeState, FadeIn);

    fadeState = FadeNone;  // the fade-in is over, the button still held
    c.update();
    EXPECT_EQ(latchButton2, 1);
    EXPECT_EQ(fadeState, FadeOut);
    EXPECT_EQ(nextScene, c.target);
    ClearInput();
  }
}

TEST_F(Cutscenes, EndingWalksTheReporterOffThenTheBossesToTheirMark) {
  Enter(SceneEnding);
  double reporterX = reporter.x;
  double groupX = opponent.x;
  EXPECT_NEAR(SecondsInStep(UpdateEnding, endingStep, 0), 4.0, kStep);
  EXPECT_NEAR(SecondsInStep(UpdateEnding, endingStep, 1), 4.0, kStep);
  // The frame that turns to page 2 already walks the reporter.
  EXPECT_EQ(reporter.x, reporterX + 32 * kStep);
  EXPECT_EQ(opponent.x, groupX);

  // Step 2: 20 px at 32 px/s takes the reporter past 640 well within its page.
  EXPECT_NEAR(SecondsInStep(UpdateEnding, endingStep, 2), 4.0, kStep);
  EXPECT_EQ(reporter.state, FigureHidden);
  EXPECT_GT(reporter.x, 640);
  EXPECT_EQ(opponent.x, groupX - 32 * kStep);

  double hiddenX = reporter.x;
  EXPECT_NEAR(SecondsInStep(UpdateEnding, endingStep, 3), 1.7 / 0.3, kStep);
  EXPECT_EQ(opponent.x, 610);
  EXPECT_EQ(reporter.x, hiddenX);
  EXPECT_EQ(endingStep, 4);
  EXPECT_EQ(fadeState, FadeOut);
  EXPECT_EQ(nextScene, SceneTitle);
}

TEST_F(Cutscenes, EndingRecordsTheResultAtItsEndOrOnASkip) {
  struct Case {
    bool skip;
    int32_t best;
    double score;
    int32_t expected;
    int32_t stepAfter;  // a skip keeps its page; the scripted end shows none
  };
  const Case cases[] = {
      {false, 100, 250.75, 250, 4}, {false, 300, 250.75, 300, 4},
      {true, 100, 99999.5, 99999, 1}, {true, 250, 250.0, 250, 1},
  };
  for (const Case& c : cases) {
    Enter(SceneEnding);
    clearedFlags[ModeNormal] = 0;
    bestScores[ModeNormal] = c.best;
    score = c.score;
    if (c.skip) {
      endingStep = 1;
      heldButton2 = 1;
      UpdateEnding();
    } else {
      endingStep = 3;
      endingTimer = 1.7;
      UpdateEnding();
    }
    EXPECT_EQ(endingStep, c.stepAfter);
    EXPECT_EQ(fadeState, FadeOut);
    EXPECT_EQ(nextScene, SceneTitle);
    EXPECT_EQ(clearedFlags[ModeNormal], 1);
    EXPECT_EQ(bestScores[ModeNormal], c.expected);
    EXPECT_EQ(latchButton1, 1);
    EXPECT_EQ(latchButton2, 1);
    EXPECT_EQ(clearedFlags[ModeHidden], 0);
    ClearInput();
  }

  // After the scripted end nothing moves and nothing is recorded again.
  bestScores[ModeNormal] = 0;
  fadeState = FadeNone;
  heldButton2 = 1;
  endingStep = 4;
  double groupX = opponent.x;
  UpdateEnding();
  EXPECT_EQ(bestScores[ModeNormal], 0);
  EXPECT_EQ(latchButton2, 0);
  EXPECT_EQ(opponent.x, groupX);
}

// Through the real frame step: after a skip the page stays up and its time
// runs on until the title is entered, and the run is saved once, also when
// the page runs out during the fade-out.
TEST_F(Cutscenes, SkippedEndingKeepsItsPageThroughTheFadeOutAndSavesOnce) {
  struct Case {
    int32_t step;
    double timer;
    int32_t lastStep;  // the step still shown in the fade-out's last frame
  };
  const Case cases[] = {{1, 0.3, 1}, {2, 1.15, 3}, {3, 1.69, 4}};
  for (const Case& c : cases) {
    Enter(SceneEnding);
    uint32_t tick = 1000;
    endingStep = c.step;
    endingTimer = c.timer;
    score = 4321;
    bestScores[ModeNormal] = 0;
    heldButton2 = 1;
    tick += 16;
    SetManualTick(true, tick);
    frameDt = 0.016;
    UpdateFrame();
    ASSERT_EQ(fadeState, FadeOut);
    EXPECT_EQ(endingStep, c.step);
    EXPECT_EQ(bestScores[ModeNormal], 4321);
    ASSERT_EQ(std::remove("game/data_save.dat"), 0) << "the skip saved the run";
    bestScores[ModeNormal] = 7;

    int frames = 0;
    double timer = endingTimer;
    while (currentScene == SceneEnding && frames < 100) {
      const int32_t step = endingStep;
      tick += 16;
      SetManualTick(true, tick);
      UpdateFrame();
      frames += 1;
      if (currentScene != SceneEnding) break;
      if (endingStep == step && step < 4) {
        EXPECT_GT(endingTimer, timer) << "the page's time runs";
      }
      timer = endingTimer;
    }
    EXPECT_EQ(currentScene, SceneTitle);
    EXPECT_GT(frames, 5);
    EXPECT_EQ(endingStep, c.lastStep);
    EXPECT_EQ(bestScores[ModeNormal], 7) << "recorded once";
    std::FILE* again = std::fopen("game/data_save.dat", "rb");
    EXPECT_EQ(again, nullptr) << "saved once";
    if (again != nullptr) std::fclose(again);
    ClearInput();
  }
}

}  // namespace
