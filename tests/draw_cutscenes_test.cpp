// The cut-scene screens: the opaque backdrop and the figures by state,
// facing and walk frame, fading with the scene, as the scripts move them.
#include <gtest/gtest.h>

#include "draw/frame.h"
#include "flow/clock.h"
#include "flow/cutscenes.h"
#include "flow/game.h"
#include "flow/scene.h"
#include "flow/texts.h"
#include "host/window.h"
#include "match/state.h"
#include "platform/graphics_record.h"
#include "platform/timer.h"
#include "tests/support/clear_input.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/recorded_draws.h"
#include "tests/support/sprite_draws.h"

namespace {

// Left, top, width and height in the atlas. The group is one wide picture, while the player and
// the mistress have a cell for each pose.
const AtlasRect kBackdrop = {280, 344, 32, 32};
const AtlasRect kGroup = {856, 632, 164, 40};
const AtlasRect kReporter = {852, 676, 32, 32};

// The two women's rows have the same layout, so one x names the same pose in either row.
AtlasRect PlayerCell(int32_t x) { return {x, 64, 32, 32}; }
AtlasRect MistressCell(int32_t x) { return {x, 160, 32, 32}; }

// Sets the facing too, which together with the state decides the cell of a walking or standing
// figure.
void Place(Actor& a, int32_t state, double x, double y, int32_t facing) {
  a.state = state;
  a.x = x;
  a.y = y;
  a.facing = facing;
}

// Every figure starts hidden and every script at step 0, so a test sees just the figures it
// places. Fade and blink are fixed as well, because alpha and walk cell are read from them.
class CutsceneScreen : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    InitTexts();
    currentScene = ScenePrologue;
    fadeState = FadeNone;
    fadeLevel = 255;
    blinkPhase = 0.1;
    prologueStep = encounterStep = endingStep = 0;
    prologueTimer = encounterTimer = endingTimer = 0;
    Place(player, FigureHidden, 0, 0, FacingRight);
    Place(mistress, FigureHidden, 0, 0, FacingRight);
    Place(opponent, FigureHidden, 0, 0, FacingLeft);
    Place(reporter, FigureHidden, 0, 0, FacingLeft);
  }

  // Starts from an empty record, so the counts and indices below belong to one frame.
  static void Draw() {
    ClearGraphicsRecord();
    DrawFrame();
  }
};

// The one draw from an atlas row, with where it went.
::testing::AssertionResult FigureDrawn(int32_t atlasTop, int32_t cellX, float x, float y,
                                       uint32_t alpha) {
  // Looks through the whole row and fails on the first draw with a wrong cell, place or alpha,
  // naming what it found. A second, equally correct draw fails too, through the count at the end.
  // Positions are compared exactly, without a tolerance.
  int found = 0;
  for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
    const SpriteDrawRecord& d = RecordedSpriteDraw(i);
    // The bottom is compared as well, so a taller picture that starts at the same top is not taken
    // for a figure.
    if (d.source.top != atlasTop || d.source.bottom != atlasTop + 32) continue;
    found += 1;
    if (d.source.left != cellX || d.source.right != cellX + 32 || d.position.x != x ||
        d.position.y != y || AlphaOf(d) != alpha) {
      return ::testing::AssertionFailure()
             << "cell " << d.source.left << " at (" << d.position.x << ", " << d.position.y
             << ") alpha " << AlphaOf(d) << ", not cell " << cellX << " at (" << x << ", " << y
             << ") alpha " << alpha;
    }
  }
  // Reached with a count of 0 when the figure was not drawn, or of 2 or more when it was drawn
  // again.
  if (found != 1) return ::testing::AssertionFailure() << found << " draws from row " << atlasTop;
  return ::testing::AssertionSuccess();
}

// Counts whatever the cell or place, for the checks that a figure is there or absent at all.
int DrawsFromRow(int32_t atlasTop) {
  int n = 0;
  for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
    const SpriteDrawRecord& d = RecordedSpriteDraw(i);
    n += (d.source.top == atlasTop && d.source.bottom == atlasTop + 32) ? 1 : 0;
  }
  return n;
}

TEST_F(CutsceneScreen, BackdropCoversTheScreenOpaqueInEveryCutscene) {
  const int32_t scenes[] = {ScenePrologue, SceneEncounter, SceneEnding};
  // Nearly faded out, so a backdrop that followed the fade would show alpha 12 instead of 255.
  fadeLevel = 12;
  endingStep = 4;  // past the last page: no balloon
  for (int32_t scene : scenes) {
    currentScene = scene;
    Draw();
    const auto tiles = DrawIndicesOf(kBackdrop);
    ASSERT_EQ(tiles.size(), 320u) << scene;
    // The backdrop has to begin the frame, or it would cover what was drawn before it.
    EXPECT_EQ(tiles.front(), 0) << scene;
    for (int32_t i : tiles) EXPECT_EQ(AlphaOf(RecordedSpriteDraw(i)), 255u);
    EXPECT_EQ(RecordedSpriteDrawCount(), 320) << "nothing else while every figure is hidden";
  }
}

// Standing, walking 1, walking 2 facing right, then the same facing left;
// the walk frame comes from the blink clock only while the figure walks.
TEST_F(CutsceneScreen, WalkingFiguresPickTheirCellByStateFacingAndBlink) {
  struct Case {
    int32_t state, facing;
    double phase;
    int32_t cellX;
  };
  // A standing figure ignores the phase: 464 facing right, 560 facing left. A walking one adds 32
  // at phases 0.0 and 0.1 and 64 at 0.6, and falls back to the standing cell at the others,
  // including exactly 0.25, 0.5 and 0.75. Facing up while walking uses the cells for facing right.
  const Case cases[] = {
      {FigureStand, FacingRight, 0.1, 464}, {FigureStand, FacingLeft, 0.6, 560},
      {FigureWalk, FacingRight, 0.1, 496},  {FigureWalk, FacingRight, 0.6, 528},
      {FigureWalk, FacingRight, 0.3, 464},  {FigureWalk, FacingRight, 0.5, 464},
      {FigureWalk, FacingRight, 0.25, 464}, {FigureWalk, FacingRight, 0.75, 464},
      {FigureWalk, FacingLeft, 0.0, 592},   {FigureWalk, FacingLeft, 0.6, 624},
      {FigureWalk, FacingLeft, 0.9, 560},   {FigureWalk, FacingUp, 0.1, 496},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " facing " << c.facing
                                    << " phase " << c.phase);
    blinkPhase = c.phase;
    // Halves and quarters are exact in a float, so the exact comparison in FigureDrawn holds while
    // still showing that fractions are kept.
    Place(player, c.state, 480.5, 320, c.facing);
    Place(mistress, c.state, 128, 300.25, c.facing);
    Draw();
    EXPECT_TRUE(FigureDrawn(64, c.cellX, 480.5f, 320, 255));
    EXPECT_TRUE(FigureDrawn(160, c.cellX, 128, 300.25f, 255));
  }
}

TEST_F(CutsceneScreen, GroupAndReporterHaveOnePictureEach) {
  struct Case {
    int32_t scene, groupState, reporterState;
    double x, y;
    double fade;
  };
  // Standing and walking give the same picture; only hidden removes it. The fade of 200.7 becomes
  // alpha 200 for both.
  const Case cases[] = {
      {SceneEncounter, FigureStand, FigureHidden, 640, 160, 255},
      {SceneEncounter, FigureWalk, FigureHidden, 561.6, 241.6, 255},
      {SceneEnding, FigureStand, FigureStand, 610, 80, 200.7},
      {SceneEnding, FigureHidden, FigureWalk, 650, 80, 255},
      {SceneEnding, FigureHidden, FigureHidden, 640, 80, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << " at " << c.x);
    currentScene = c.scene;
    fadeLevel = c.fade;
    Place(opponent, c.groupState, c.x, c.y, FacingLeft);
    Place(reporter, c.reporterState, c.x + 10, c.y, FacingLeft);
    Draw();
    const uint32_t alpha = static_cast<uint32_t>(c.fade);
    const auto group = DrawsOf(kGroup);
    ASSERT_EQ(group.size(), c.groupState != FigureHidden ? 1u : 0u);
    // The count has already been compared; this only keeps the hidden cases from reading an empty
    // list.
    if (!group.empty()) {
      // The group's picture is offset from its position by 12 right and 8 up, so 640, 160 is drawn
      // at 652, 152. The reporter's is drawn at his position unchanged.
      EXPECT_EQ(group[0]->position.x, static_cast<float>(c.x + 12));
      EXPECT_EQ(group[0]->position.y, static_cast<float>(c.y - 8));
      EXPECT_EQ(AlphaOf(*group[0]), alpha);
    }
    const auto rep = DrawsOf(kReporter);
    ASSERT_EQ(rep.size(), c.reporterState != FigureHidden ? 1u : 0u);
    if (!rep.empty()) {
      EXPECT_EQ(rep[0]->position.x, static_cast<float>(c.x + 10));
      EXPECT_EQ(rep[0]->position.y, static_cast<float>(c.y));
      EXPECT_EQ(AlphaOf(*rep[0]), alpha);
    }
  }
}

// The figures go backdrop first, then player, mistress, group and reporter.
TEST_F(CutsceneScreen, FiguresAreDrawnOverTheBackdropInOrder) {
  currentScene = SceneEnding;
  Place(player, FigureStand, 480, 320, FacingLeft);
  Place(mistress, FigureStand, 128, 320, FacingRight);
  Place(opponent, FigureStand, 640, 80, FacingLeft);
  Place(reporter, FigureStand, 620, 80, FacingLeft);
  Draw();
  // Takes the last backdrop tile and the first draw of each figure. Cell 560 is standing facing
  // left, 464 standing facing right, matching the places above.
  const int32_t order[] = {DrawIndicesOf(kBackdrop).back(), DrawIndicesOf(PlayerCell(560))[0],
                           DrawIndicesOf(MistressCell(464))[0], DrawIndicesOf(kGroup)[0],
                           DrawIndicesOf(kReporter)[0]};
  // Each index must follow the one before directly, so nothing, not even the balloon of this step,
  // may come between the figures.
  for (int i = 1; i < 5; ++i) EXPECT_EQ(order[i], order[i - 1] + 1) << i;
}

// The real scripts, stepped frame by frame from the title: which figures
// stand where at each step.
class CutsceneScript : public CutsceneScreen {
 protected:
  void SetUp() override {
    // The base resets the scene to the prologue, so the title is set after it.
    CutsceneScreen::SetUp();
    ClearInput();
    windowActive = 1;
    currentScene = SceneTitle;
    nextScene = SceneTitle;
    // A tick set by hand replaces the real clock, which makes the scripts run the same on any
    // machine.
    SetManualTick(true, tick);
    // Level with the tick, so the first step measures 16 ms and not a jump from an older value.
    lastTick = tick;
    frameDt = 1.0 / 64;
  }
  void TearDown() override {
    // Gives the clock back, or later tests would run on a time that stands still.
    SetManualTick(false, 0);
    CutsceneScreen::TearDown();
  }
  // One frame 16 ms after the last.
  void Step() {
    // The tick has to move before the update, which would otherwise see no time pass.
    tick += 16;
    SetManualTick(true, tick);
    UpdateFrame();
  }
  // A requested scene need not arrive at once, so frames are run until it does, 1000 at most, or
  // 16 seconds of scripted time. The limit turns a scene that never comes into a failure instead
  // of an endless loop.
  void Enter(int32_t scene) {
    RequestScene(scene);
    for (int i = 0; i < 1000 && currentScene != scene; ++i) Step();
    ASSERT_EQ(currentScene, scene);
  }
  // Asks before each step, so it stops on the first frame that fulfils the condition and runs none
  // if it already holds. The default limit is 4000 frames of 16 ms, 64 seconds. A failure leaves
  // only this helper; the calling test carries on.
  template <typename Done>
  void StepUntil(Done done, int limit = 4000) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    ASSERT_TRUE(done());
  }
  uint32_t tick = 5000;
};

TEST_F(CutsceneScript, PrologueWalksThePlayerInTalksAndWalksHerOut) {
  Enter(ScenePrologue);
  // Set after the entry and just before drawing, so that the walk cell does not depend on how many
  // frames the entry took.
  blinkPhase = 0.1;
  Draw();
  // Walking left on entry, the mistress standing at the left facing right.
  EXPECT_TRUE(FigureDrawn(64, 592, 640, 320, static_cast<uint32_t>(fadeLevel)));
  EXPECT_TRUE(FigureDrawn(160, 464, 128, 320, static_cast<uint32_t>(fadeLevel)));
  EXPECT_TRUE(DrawsOf(kGroup).empty());
  EXPECT_TRUE(DrawsOf(kReporter).empty());
  StepUntil([] { return prologueStep == 1; });
  Draw();
  // By the first page she has stopped at 480 and shows the standing cell facing left.
  EXPECT_TRUE(FigureDrawn(64, 560, 480, 320, 255));
  StepUntil([] { return prologueStep == 11; });
  blinkPhase = 0.6;
  Draw();
  // Her x is taken from the script's own state, as she is on the move; the check is about the
  // cell, the second walk frame facing right.
  EXPECT_TRUE(FigureDrawn(64, 528, static_cast<float>(player.x), 320, 255));
  StepUntil([] { return prologueStep == 12; });
  Draw();
  EXPECT_EQ(DrawsFromRow(64), 1) << "off the right edge, still drawn";
  // Past the right edge of a 640 px screen. She keeps her walking or standing state there instead
  // of being hidden.
  EXPECT_GT(player.x, 640);
}

TEST_F(CutsceneScript, EncounterBringsTheGroupDownToThePlayer) {
  Enter(SceneEncounter);
  blinkPhase = 0.6;
  Draw();
  // She enters from just outside the left edge, one figure's width of 32 away.
  EXPECT_TRUE(FigureDrawn(64, 528, -32, 320, static_cast<uint32_t>(fadeLevel)));
  EXPECT_EQ(DrawsFromRow(160), 0);
  ASSERT_EQ(DrawsOf(kGroup).size(), 1u);
  // The group waits at (640, 160), drawn with its offset at 652, 152.
  EXPECT_EQ(DrawsOf(kGroup)[0]->position.x, 652);
  EXPECT_EQ(DrawsOf(kGroup)[0]->position.y, 152);
  StepUntil([] { return encounterStep == 3; });
  // One more frame, since the step may have only just begun without any movement yet.
  Step();
  Draw();
  const auto moving = DrawsOf(kGroup);
  ASSERT_EQ(moving.size(), 1u);
  EXPECT_LT(moving[0]->position.x, 652);
  EXPECT_GT(moving[0]->position.y, 152);
  StepUntil([] { return encounterStep == 4; });
  Draw();
  // Taking the offset back, 492 - 12 = 480 and 312 + 8 = 320: the group has stopped level with the
  // player.
  EXPECT_EQ(DrawsOf(kGroup)[0]->position.x, 492);
  EXPECT_EQ(DrawsOf(kGroup)[0]->position.y, 312);
  EXPECT_TRUE(FigureDrawn(64, 464, 128, 320, 255));
}

TEST_F(CutsceneScript, EndingSendsTheReporterOffAndTheGroupIn) {
  Enter(SceneEnding);
  Draw();
  const uint32_t alpha = static_cast<uint32_t>(fadeLevel);
  EXPECT_TRUE(FigureDrawn(64, 560, 480, 320, alpha));
  EXPECT_TRUE(FigureDrawn(160, 464, 128, 320, alpha));
  ASSERT_EQ(DrawsOf(kReporter).size(), 1u);
  EXPECT_EQ(DrawsOf(kReporter)[0]->position.x, 620);
  // Both conditions are needed, because the reporter may still be walking off when step 2 begins.
  StepUntil([] { return endingStep == 2 && reporter.state == FigureHidden; });
  Draw();
  EXPECT_TRUE(DrawsOf(kReporter).empty());
  // An exact comparison, so the script must land on 610 itself and not merely pass it; otherwise
  // the wait runs to its limit and fails. The picture is then at 610 + 12 = 622 and 80 - 8 = 72.
  StepUntil([] { return endingStep == 3 && opponent.x == 610; });
  Draw();
  EXPECT_EQ(DrawsOf(kGroup)[0]->position.x, 622);
  EXPECT_EQ(DrawsOf(kGroup)[0]->position.y, 72);
}

TEST_F(CutsceneScreen, EveryPictureIsCutFromADrawnCell) {
  const int32_t scenes[] = {ScenePrologue, SceneEncounter, SceneEnding};
  const int32_t states[] = {FigureStand, FigureWalk};
  const int32_t facings[] = {FacingRight, FacingLeft};
  // Two phases that give the walk frames and two that give the standing cell, so with both facings
  // all the poses of the player and the mistress are covered.
  const double phases[] = {0.1, 0.3, 0.6, 0.9};
  for (int32_t scene : scenes) {
    for (int32_t state : states) {
      for (int32_t facing : facings) {
        for (double phase : phases) {
          currentScene = scene;
          blinkPhase = phase;
          Place(player, state, 300, 320, facing);
          Place(mistress, state, 128, 320, facing);
          Place(opponent, state, 480, 320, facing);
          Place(reporter, state, 620, 80, facing);
          Draw();
          EXPECT_TRUE(AllDrawsInsideAtlasCells()) << scene << " " << state << " " << phase;
        }
      }
    }
  }
}

}  // namespace
