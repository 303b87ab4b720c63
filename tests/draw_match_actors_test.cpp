// The match's figures: every stage object by kind and state, the drawing
// order of the whole match, the debris, the roaming hazards and the rain, and
// that whatever a round draws is cut from painted cells of the atlas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "draw/actor_hazards.h"
#include "draw/actor_objects.h"
#include "draw/match_actors.h"
#include "flow/clock.h"
#include "flow/scene.h"
#include "host/input.h"
#include "host/input_devices.h"
#include "match/match.h"
#include "match/round.h"
#include "match/state.h"
#include "platform/graphics_record.h"
#include "tests/support/actor_draws.h"
#include "tests/support/match_arena.h"

namespace {

// The stage slot that the single-object tests fill and draw. The tests with hazard kinds in the
// table below rely on it being an ordinary stage slot, where those kinds draw nothing.
constexpr int kSlot = 7;
constexpr int32_t kNothing = -1;  // the case draws no picture

// Record takes a function without arguments, so these two wrappers bind the slot or the hazard
// that a test has set up.
void DrawSlot() { DrawStageObject(objects[kSlot]); }
void DrawHazardSlot() { DrawRoamingHazard(roamingHazard); }

// One row holds an actor's input fields first and then the single draw expected from it. Put
// copies the inputs into the slot, and the table test compares the rest.
struct ObjectCase {
  const char* what;
  int32_t kind, state, facing, hp;
  double blink, timer, w, h;
  int32_t left, top, pw, ph;  // expected rectangle; left kNothing when none
  float x, y;
  int32_t alpha;
};

// Every object stands at (100, 200); a rock dropper's rock is at (150, 260).
const ObjectCase objectCases[] = {
    {"walker right", KindWalker, 1, FacingRight, 1, 1.0, 0, 32, 32, 32, 192, 32, 32, 100, 201, 255},
    {"walker left", KindWalker, 1, FacingLeft, 1, 1.0, 0, 32, 32, 0, 192, 32, 32, 100, 201, 255},
    {"walker falling", KindWalker, 2, FacingLeft, 1, 1.0, 0, 32, 32, 0, 192, 32, 32, 100, 201, 255},
    {"walker immune", KindWalker, 1, FacingRight, HpImmune, 1.0, 0, 32, 32, 32, 224, 32, 32, 100,
     201, 255},
    {"walker hit flash", KindWalker, 1, FacingRight, 1, 0.9, 0, 32, 32, 32, 192, 32, 32, 100, 201,
     0x80},
    {"walker dying", KindWalker, 1, FacingRight, 0, 0.5, 0, 32, 32, 32, 192, 32, 32, 100, 201, 127},
    {"dropper waiting", KindRockDropper, 1, FacingRight, HpUnhittable, 1.0, 1.4, 32, 32, kNothing,
     0, 0, 0, 0, 0, 0},
    {"rock falling", KindRockDropper, 1, FacingRight, HpUnhittable, 1.0, 1.5, 32, 32, 260, 196, 16,
     16, 150, 260, 255},
    {"orb", KindOrb, 1, FacingUp, HpImmune, 1.0, 1.0, 24, 24, 68, 196, 24, 24, 100, 200, 255},
    {"orb left-handed", KindOrb, 1, FacingDown, HpImmune, 1.0, 2.0, 24, 24, 164, 196, 24, 24, 100,
     200, 255},
    {"guard shot", KindGuardShot, 1, FacingRight, HpImmune, 1.0, 0, 20, 20, 408, 192, 20, 20, 100,
     200, 255},
    {"decoy asleep", KindDecoyJumpers, 1, FacingRight, 1, 1.0, 0, 32, 48, 320, 224, 32, 48, 100,
     200, 255},
    {"decoy winding up", KindDecoyWalkers, 2, FacingRight, 1, 1.0, 0.5, 32, 48, 320, 224, 32, 48,
     100, 200, 255},
    {"decoy aiming", KindDecoyWalkers, 3, FacingRight, 1, 1.0, 1.2, 32, 48, 352, 224, 32, 48, 100,
     200, 255},
    {"decoy throwing", KindDecoyJumpers, 4, FacingRight, 1, 1.0, 1.8, 32, 48, 352, 224, 32, 48,
     100, 200, 255},
    {"decoy hit stays opaque", KindDecoyJumpers, 2, FacingRight, 0, 0.5, 0, 32, 48, 320, 224, 32,
     48, 100, 200, 255},
    {"doll walker", KindDollWalker, 1, FacingRight, HpImmune, 1.0, 255, 24, 24, 384, 200, 24, 24,
     100, 200, 255},
    {"doll jumper fading", KindDollJumper, 2, FacingRight, HpImmune, 1.0, 200.7, 24, 24, 384, 224,
     24, 24, 100, 200, 200},
    {"doll hit flash", KindDollWalker, 1, FacingRight, HpImmune, 0.9, 200, 24, 24, 384, 200, 24,
     24, 100, 200, 0x80},
    {"hanging doll drawn up", KindHangingDoll, 1, FacingRight, 1, 1.0, 0, 24, 0, kNothing, 0, 0, 0,
     0, 0, 0},
    {"hanging doll dropping", KindHangingDoll, 1, FacingRight, 1, 1.0, 0, 24, 40, 408, 236, 24, 40,
     100, 200, 255},
    {"hanging doll part way", KindHangingDoll, 1, FacingRight, 1, 1.0, 0, 24, 10.5, 408, 265, 24, 10,
     100, 200, 255},
    {"hanging doll down", KindHangingDoll, 1, FacingRight, 1, 1.0, 0, 24, 64, 408, 212, 24, 64, 100,
     200, 255},
    {"hanging doll hit", KindHangingDoll, 1, FacingRight, 1, 0.9, 0, 24, 64, 408, 212, 24, 64, 100,
     200, 0x80},
    {"turret top left", KindTurretTopLeft, 1, FacingRight, HpUnhittable, 1.0, 0, 24, 24, 560, 224,
     24, 24, 100, 200, 255},
    {"turret top right", KindTurretTopRight, 2, FacingRight, HpUnhittable, 1.0, 0, 24, 24, 584, 224,
     24, 24, 100, 200, 255},
    {"turret bottom left", KindTurretBottomLeft, 1, FacingRight, HpUnhittable, 0.5, 0, 24, 24, 560,
     248, 24, 24, 100, 200, 255},
    {"turret bottom right", KindTurretBottomRight, 1, FacingRight, HpUnhittable, 1.0, 0, 24, 24,
     584, 248, 24, 24, 100, 200, 255},
    {"turret shot", KindTurretShot, 1, FacingRight, HpUnhittable, 1.0, 0, 16, 16, 608, 224, 16, 16,
     100, 200, 255},
    {"misfortune orb", KindMisfortuneOrb, 1, FacingRight, HpUnhittable, 1.0, 0, 16, 16, 880, 192,
     16, 16, 100, 200, 255},
    {"storm shot", KindStormShot, 1, FacingRight, HpUnhittable, 1.0, 0, 40, 40, 744, 276, 40, 40,
     100, 200, 0xB4},
    {"fist from the left", KindFist, 1, FacingRight, HpImmune, 1.0, 0, 56, 56, 128, 280, 56, 56,
     100, 200, 255},
    {"fist from the right", KindFist, 1, FacingLeft, HpImmune, 1.0, 0, 56, 56, 184, 280, 56, 56,
     100, 200, 255},
    {"smash of the first kind", KindFistSmash, 1, FacingRight, HpImmune, 1.0, 0, 56, 56, 240, 280,
     56, 56, 100, 200, 255},
    {"smash of the second kind", KindFistSmash, 2, FacingRight, HpImmune, 1.0, 0, 56, 56, 296, 280,
     56, 56, 100, 200, 255},
    {"no kind", KindNone, 1, FacingRight, 1, 1.0, 0, 32, 32, kNothing, 0, 0, 0, 0, 0, 0},
    {"darkness in a low slot", KindDarkness, 1, FacingRight, HpUnhittable, 1.0, 0, 32, 32, kNothing,
     0, 0, 0, 0, 0, 0},
    {"frost in a low slot", KindFrost, 1, FacingRight, HpUnhittable, 1.0, 0, 32, 32, kNothing, 0, 0,
     0, 0, 0, 0},
    {"umbrella in a low slot", KindUmbrellaGhost, 2, FacingRight, HpUnhittable, 1.0, 2, 48, 48,
     kNothing, 0, 0, 0, 0, 0, 0},
};

class StageObjects : public ActorDraws {
 protected:
  // Resets the slot to a default Actor before filling it, so nothing carries over from the row
  // before. The returned reference lets a caller change one field afterwards, as in Put(c).state =
  // 0.
  static Actor& Put(const ObjectCase& c) {
    Actor& o = objects[kSlot];
    o = Actor{};
    o.kind = c.kind;
    o.state = c.state;
    o.facing = c.facing;
    o.hp = c.hp;
    o.blink = c.blink;
    o.timer = c.timer;
    o.x = 100;
    o.y = 200;
    o.w = c.w;
    o.h = c.h;
    // The second position is where a falling rock is drawn; the other rows expect their picture at
    // x and y, or one pixel lower for walkers.
    o.x2 = 150;
    o.y2 = 260;
    return o;
  }
};

TEST_F(StageObjects, EachKindAndStateByItsTable) {
  for (const ObjectCase& c : objectCases) {
    SCOPED_TRACE(c.what);
    Put(c);
    const int32_t n = Record(DrawSlot);
    if (c.left == kNothing) {
      // Nothing was recorded for such a row, so it has to leave the loop before At(0) is read.
      EXPECT_EQ(n, 0);
      continue;
    }
    ASSERT_EQ(n, 1);
    const Drawn d = At(0);
    EXPECT_TRUE(CutFrom(d, c.left, c.top, c.pw, c.ph));
    EXPECT_EQ(d.x, c.x);
    EXPECT_EQ(d.y, c.y);
    EXPECT_EQ(d.alpha, c.alpha);
    // The kinds in this table are drawn without a transform; the turning straw doll has its own
    // test.
    EXPECT_FALSE(d.transformed);
  }
}

TEST_F(StageObjects, AbsentSlotsDrawNothing) {
  for (const ObjectCase& c : objectCases) {
    // State 0 means absent whatever the kind. This goes through DrawStageObjects, so the count
    // also covers the other slots.
    Put(c).state = 0;
    EXPECT_EQ(Record(DrawStageObjects), 0) << c.what;
  }
}

TEST_F(StageObjects, OrbCrawlsThroughFourFramesUnlessTheRoundStands) {
  struct Case {
    double phase, timer, clear;
    int32_t scene, left;
  };
  // The frame is the phase times four, cut to a whole number, at 24 pixels a frame: phase 0.6
  // gives frame 2. Timer 2.0 selects the second strip, 96 further right, so the left edge is 68 +
  // 96 + 48 = 212. A nonzero clear time or the pause scene holds the first frame of either strip.
  const Case cases[] = {
      {0.0, 1.0, 0, SceneMatch, 68},    {0.24, 1.0, 0, SceneMatch, 68},
      {0.25, 1.0, 0, SceneMatch, 92},   {0.49, 1.0, 0, SceneMatch, 92},
      {0.5, 1.0, 0, SceneMatch, 116},   {0.74, 1.0, 0, SceneMatch, 116},
      {0.75, 1.0, 0, SceneMatch, 140},  {0.99, 1.0, 0, SceneMatch, 140},
      {0.6, 2.0, 0, SceneMatch, 212},   {0.8, 2.0, 0, SceneMatch, 236},
      {0.8, 1.0, 0.5, SceneMatch, 68},  {0.8, 2.0, 0.5, SceneMatch, 164},
      {0.3, 1.0, 0, ScenePause, 68},    {0.3, 2.0, 0, ScenePause, 164},
  };
  for (const Case& c : cases) {
    // Index 8 is the row named "orb". A row inserted above it in objectCases shifts the index and
    // would test another kind here.
    Actor& o = Put(objectCases[8]);
    o.timer = c.timer;
    blinkPhase = c.phase;
    roundClearTime = c.clear;
    currentScene = c.scene;
    ASSERT_EQ(Record(DrawSlot), 1);
    EXPECT_EQ(At(0).left, c.left) << c.phase << " " << c.timer << " " << c.scene;
  }
}

TEST_F(StageObjects, StrawDollSpinsAboutItsBoxCentre) {
  // Angle 0 is included because the draw then counts as untransformed, though the transform is
  // still set twice.
  const double angles[] = {0.0, 0.5, 3.0, 6.2};
  for (double a : angles) {
    Actor& o = objects[kSlot];
    o = Actor{};
    o.kind = KindStrawDoll;
    o.state = 1;
    o.hp = HpImmune;
    o.blink = 1.0;
    o.x = 300;
    o.y = 120;
    o.w = o.h = 24;
    o.angle = a;
    ASSERT_EQ(Record(DrawSlot), 1);
    const Drawn d = At(0);
    EXPECT_TRUE(CutFrom(d, 384, 248, 24, 24));
    EXPECT_EQ(d.transformed, a != 0.0);
    // The box is 24 wide at (300, 120), so its centre is (312, 132). A turn about the picture's
    // corner would move that point at the angles other than 0.
    const D3DXVECTOR3 centre = DrawnCentre(d);
    EXPECT_NEAR(centre.x, 312, 1e-3) << a;
    EXPECT_NEAR(centre.y, 132, 1e-3) << a;
    // the picture's top edge runs along the turned axis
    EXPECT_NEAR(d.transform.m[0][1], std::sin(a), 1e-6);
    // Two calls for one doll, and the count is the same at each angle, 0 included.
    EXPECT_EQ(graphicsCounts.setTransforms, 2);
  }
}

// A lower slot is drawn later, so it lies on top; the hazard's slot draws in
// the hazard's own step, over the player.
TEST_F(StageObjects, MatchDrawsInItsLayeredOrder) {
  // The two walkers face opposite ways only so that their rectangles differ: the left-facing one
  // is cut at x 0, the right-facing one at x 32. That makes slot order visible in the record.
  Actor& high = objects[5];
  high.kind = KindWalker;
  high.state = 1;
  high.hp = 1;
  high.facing = FacingLeft;
  high.x = high.y = 100;
  Actor& low = objects[0];
  // Copies the whole actor, so kind, state and place are equal and only the facing changed next
  // tells them apart.
  low = high;
  low.facing = FacingRight;
  roamingHazard.kind = KindFrost;
  roamingHazard.state = 1;
  roamingHazard.blink = 1.0;
  roamingHazard.x = roamingHazard.y = 100;
  opponent.kind = OpponentStrong;
  opponent.state = 1;
  opponent.hp = 3;
  opponent.w = 32;
  opponent.h = 52;
  boulder.state = 1;
  boulder.w = boulder.h = 96;
  boulder.timer = 255;
  spirit.state = 1;
  debris[2].state = 1;
  debris[2].timer = 255;
  raindrops[40].state = RaindropRed;

  ASSERT_EQ(Record(DrawMatchActors), 9);
  struct Expected {
    int32_t left, top;
  };
  // The list begins with slot 5's walker and then slot 0's. It ends with debris piece 2 at 672 + 2
  // * 32 = 736, the right-facing frost at 432 and the red raindrop at 296 down, so hazard and rain
  // lie over the debris.
  const Expected order[] = {{0, 192},   {32, 192},  {656, 224}, {844, 232}, {0, 0},
                            {688, 72},  {736, 160}, {432, 192}, {688, 296}};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(At(i).left, order[i].left) << i;
    EXPECT_EQ(At(i).top, order[i].top) << i;
  }
}

// ---- Debris, roaming hazards and rain -----------------------------------

class Hazards : public ActorDraws {
 protected:
  // Starts from a default Actor and gives a 32 by 32 box at (200, 150), whose centre is (216,
  // 166). Tests that need a timer or a scale set it through the returned reference.
  static Actor& Spawn(int32_t kind, int32_t facing) {
    Actor& h = roamingHazard;
    h = Actor{};
    h.kind = kind;
    h.state = 1;
    h.hp = HpUnhittable;
    h.blink = 1.0;
    h.facing = facing;
    h.x = 200;
    h.y = 150;
    h.w = h.h = 32;
    return h;
  }
};

TEST_F(Hazards, DebrisPiecesFadeByTheirTimers) {
  // The timer doubles as the alpha and is truncated: 200.9 gives 200 and 4.5 gives 4. This table
  // and alphas are indexed up to kDebrisCount, so a larger count needs more entries in both.
  const double timers[] = {255, 200.9, 30, 4.5};
  for (int i = 0; i < kDebrisCount; ++i) {
    debris[i].state = 1;
    debris[i].x = 32 + 10 * i;
    debris[i].y = 384 - 5 * i;
    debris[i].timer = timers[i];
  }
  ASSERT_EQ(Record(DrawDebris), kDebrisCount);
  const int32_t alphas[] = {255, 200, 30, 4};
  for (int i = 0; i < kDebrisCount; ++i) {
    const Drawn d = At(i);
    EXPECT_TRUE(CutFrom(d, 672 + 32 * i, 160, 32, 32));
    EXPECT_EQ(d.x, 32 + 10 * i);
    EXPECT_EQ(d.y, 384 - 5 * i);
    EXPECT_EQ(d.alpha, alphas[i]);
  }
  // Only state 1 is drawn; 0 and 2 both leave the piece out.
  debris[1].state = 0;
  debris[3].state = 2;
  ASSERT_EQ(Record(DrawDebris), 2);
  EXPECT_EQ(At(0).left, 672);
  // Record positions close up when pieces are missing, so the second draw is piece 2, still cut
  // from its own cell at 672 + 64.
  EXPECT_EQ(At(1).left, 736);
}

TEST_F(Hazards, FlyersByKindAndFacing) {
  struct Case {
    int32_t kind, facing, left, top;
  };
  // Each kind has two neighbouring cells, facing right first and facing left 32 further on.
  const Case cases[] = {
      {KindFrost, FacingRight, 432, 192},       {KindFrost, FacingLeft, 464, 192},
      {KindInsect, FacingRight, 496, 192},      {KindInsect, FacingLeft, 528, 192},
      {KindBucketGhost, FacingRight, 560, 192}, {KindBucketGhost, FacingLeft, 592, 192},
  };
  for (const Case& c : cases) {
    Spawn(c.kind, c.facing);
    ASSERT_EQ(Record(DrawHazardSlot), 1) << c.kind;
    const Drawn d = At(0);
    EXPECT_EQ(d.left, c.left) << c.kind;
    EXPECT_EQ(d.top, c.top);
    EXPECT_EQ(d.w, 32);
    EXPECT_EQ(d.h, 32);
    EXPECT_EQ(d.x, 200);
    EXPECT_EQ(d.y, 150);
    EXPECT_EQ(d.alpha, 255);
  }
}

TEST_F(Hazards, OtherKindsInTheHazardSlotDrawNothing) {
  // The counterpart of the hazard kinds in the stage table: stage kinds, and a number like 99, are
  // passed over in the hazard's slot.
  const int32_t kinds[] = {KindNone, KindWalker, KindOrb, KindFist, KindStormShot, 99};
  for (int32_t k : kinds) {
    Spawn(k, FacingRight);
    EXPECT_EQ(Record(DrawHazardSlot), 0) << k;
  }
}

TEST_F(Hazards, DarknessSwellsAboutItsBoxUnderItsHalfSeenBody) {
  struct Case {
    double scale;
    int32_t facing, bodyLeft;
  };
  // The scale travels in timer2 and sizes the cloud, while the facing selects the body's cell
  // only. Whole and fractional scales are both tried.
  const Case cases[] = {{3, FacingRight, 292}, {15, FacingLeft, 324}, {5.5, FacingRight, 292},
                        {1, FacingLeft, 324}};
  for (const Case& c : cases) {
    Spawn(KindDarkness, c.facing).timer2 = c.scale;
    ASSERT_EQ(Record(DrawHazardSlot), 2);
    // The cloud comes first, so the body drawn after it lies on top.
    const Drawn cloud = At(0);
    EXPECT_EQ(cloud.left, 352);
    EXPECT_EQ(cloud.top, 192);
    EXPECT_EQ(cloud.w, 32);
    EXPECT_EQ(cloud.alpha, 255);
    EXPECT_EQ(cloud.transform.m[0][0], static_cast<float>(c.scale));
    const D3DXVECTOR3 centre = DrawnCentre(cloud);
    EXPECT_NEAR(centre.x, 216, 1e-3);
    EXPECT_NEAR(centre.y, 166, 1e-3);
    const D3DXVECTOR3 corner = TransformPoint(cloud.transform, cloud.x, cloud.y);
    // At scale 3 the cloud is 96 wide, so its left edge is at 216 - 48 = 168.
    EXPECT_NEAR(corner.x, 216 - 16 * c.scale, 1e-3);  // 32 x scale wide
    const Drawn body = At(1);
    EXPECT_EQ(body.left, c.bodyLeft);
    EXPECT_EQ(body.top, 192);
    EXPECT_EQ(body.x, 200);
    EXPECT_EQ(body.y, 150);
    EXPECT_EQ(body.alpha, 0x80);
    // The cloud's scaling must be undone before the body is drawn, or the body would swell with
    // it.
    EXPECT_FALSE(body.transformed);
    EXPECT_EQ(graphicsCounts.setTransforms, 2);
  }
}

// A cloud of no size has no place to be drawn at: only the body shows.
TEST_F(Hazards, DarknessWithoutACloudShowsItsBodyAlone) {
  Spawn(KindDarkness, FacingRight).timer2 = 0;
  ASSERT_EQ(Record(DrawHazardSlot), 1);
  EXPECT_EQ(At(0).left, 292);
  // The cloud is left out altogether, not drawn with a scale of 0, so no transform is touched
  // either.
  EXPECT_EQ(graphicsCounts.setTransforms, 0);
}

TEST_F(Hazards, MisfortuneGodTurnsThroughEightFrames) {
  struct Case {
    double phase;
    int32_t frame;
  };
  // Each frame lasts an eighth of the phase. At 0.125 the next frame has begun, but from 0.25 on
  // an exact eighth still belongs to the earlier frame: 0.25 is frame 1 and 0.26 is frame 2. A
  // change of a comparison in the frame choice shows up in these border rows.
  const Case cases[] = {{0.0, 0},   {0.124, 0}, {0.125, 1}, {0.25, 1}, {0.26, 2},
                        {0.375, 2}, {0.376, 3}, {0.5, 3},   {0.6, 4},  {0.625, 4},
                        {0.7, 5},   {0.75, 5},  {0.8, 6},   {0.875, 6}, {0.876, 7},
                        {0.999, 7}};
  for (const Case& c : cases) {
    Spawn(KindMisfortuneGod, FacingRight);
    blinkPhase = c.phase;
    ASSERT_EQ(Record(DrawHazardSlot), 1);
    // Frame 7, the last, is cut at 624 + 7 * 32 = 848.
    EXPECT_EQ(At(0).left, 624 + 32 * c.frame) << c.phase;
    EXPECT_EQ(At(0).top, 192);
  }
}

TEST_F(Hazards, UmbrellaGhostTwirlsThroughSixFrames) {
  struct Case {
    double timer;
    int32_t left;
  };
  // The whole part of the timer is the frame, at 56 pixels each: 2.5 gives 352 + 2 * 56 = 464.
  const Case cases[] = {{0, 352}, {0.99, 352}, {1, 408}, {2.5, 464}, {3.1, 520}, {4, 576}, {5.99, 632}};
  for (const Case& c : cases) {
    Spawn(KindUmbrellaGhost, FacingLeft).timer = c.timer;
    // Spawn leaves the ghost in state 1, so state 2 has to be set after it.
    roamingHazard.state = 2;
    ASSERT_EQ(Record(DrawHazardSlot), 1);
    const Drawn d = At(0);
    EXPECT_EQ(d.left, c.left) << c.timer;
    EXPECT_EQ(d.top, 280);
    EXPECT_EQ(d.w, 56);
    EXPECT_EQ(d.h, 56);
    EXPECT_EQ(d.x, 200);
  }
}

TEST_F(Hazards, RaindropsHalfSeenByColour) {
  raindrops[0].state = RaindropPlain;
  // This drop lies beyond the top-left corner and is still expected in the record: drops are not
  // skipped for being off screen.
  raindrops[0].x = -100;
  raindrops[0].y = -32;
  raindrops[5].state = RaindropRed;
  raindrops[5].x = 300.5;
  raindrops[5].y = 200.25;
  raindrops[99].state = RaindropPlain;
  raindrops[99].x = 600;
  raindrops[99].y = 470;
  ASSERT_EQ(Record(DrawRaindrops), 3);
  // Draws follow the array's order, so slots 0, 5 and 99 become records 0, 1 and 2. The plain drop
  // is cut at 280 and the red one 16 lower.
  const int32_t tops[] = {280, 296, 280};
  const float xs[] = {-100, 300.5f, 600};
  for (int i = 0; i < 3; ++i) {
    const Drawn d = At(i);
    EXPECT_TRUE(CutFrom(d, 688, tops[i], 16, 16));
    EXPECT_EQ(d.x, xs[i]);
    EXPECT_EQ(d.alpha, 0x80);
  }
}

// ---- Every rectangle lies in a painted cell --------------------------------

// The sizes the arenas give each kind.
struct KindSize {
  int32_t kind;
  double w, h;
};
// The sweep below covers just the kinds listed here, so a new stage kind needs its own row to be
// checked.
const KindSize kindSizes[] = {
    {KindWalker, 32, 32},       {KindRockDropper, 32, 32},    {KindOrb, 24, 24},
    {KindGuardShot, 20, 20},    {KindDecoyWalkers, 32, 48},   {KindDecoyJumpers, 32, 48},
    {KindDollWalker, 24, 24},   {KindDollJumper, 24, 24},     {KindHangingDoll, 24, 64},
    {KindStrawDoll, 24, 24},    {KindTurretTopLeft, 24, 24},  {KindTurretTopRight, 24, 24},
    {KindTurretBottomLeft, 24, 24}, {KindTurretBottomRight, 24, 24}, {KindTurretShot, 16, 16},
    {KindMisfortuneOrb, 16, 16}, {KindStormShot, 40, 40},     {KindFist, 56, 56},
    {KindFistSmash, 56, 56},
};

// Crosses each listed kind with states, facings, hit points, blinks and timers, including mixtures
// a real round may not reach. It checks no particular picture, only that a source rectangle never
// strays outside a painted cell.
TEST_F(StageObjects, EveryKindInEveryStateCutsFromACell) {
  const int32_t hps[] = {0, 1, 3, HpUnhittable, HpImmune};
  const double blinks[] = {1.0, 0.9, 0.3};
  const double timers[] = {0, 1.0, 1.5, 2.0, 255};
  const double phases[] = {0.1, 0.3, 0.6, 0.9};
  for (const KindSize& k : kindSizes) {
    for (int32_t state = 1; state <= 4; ++state) {
      // Counting from FacingRight to FacingDown relies on the facing constants being consecutive.
      for (int32_t facing = FacingRight; facing <= FacingDown; ++facing) {
        for (int32_t hp : hps) {
          for (double blink : blinks) {
            for (double timer : timers) {
              Actor& o = objects[kSlot];
              o = Actor{};
              o.kind = k.kind;
              o.state = state;
              o.facing = facing;
              o.hp = hp;
              o.blink = blink;
              o.timer = timer;
              o.w = k.w;
              // The hanging doll's cut depends on its height, so the height follows the timer: 255
              // gives the full 64, 1.5 gives less than one pixel, and 0 gives a doll drawn up
              // completely.
              o.h = k.kind == KindHangingDoll ? 64 * timer / 255 : k.h;
              o.angle = timer;
              // The phase is tied to the state instead of having a loop of its own, so state 1 is
              // tried at 0.1 and state 4 at 0.9. The array needs one entry for each state in the
              // loop.
              blinkPhase = phases[state - 1];
              // The count is ignored on purpose, since some combinations draw nothing.
              Record(DrawSlot);
              ASSERT_TRUE(AllDrawsInsideAtlasCells()) << k.kind << " state " << state;
            }
          }
        }
      }
    }
  }
}

// Whole rounds against each opponent, in both modes, with the keys changing
// every so often: whatever a frame shows of the figures is cut from a cell.
class Rounds : public ActorDraws {
 protected:
  void TearDown() override {
    // The held keys are globals, so a script that stops halfway would leave them down for the next
    // test.
    ReleaseAllInput();
    ActorDraws::TearDown();
  }
};

// Chooses new keys on every twelfth frame and leaves them held in between. The seed belongs to the
// caller and advances only on those frames, so equal seeds replay equal inputs.
void HoldScripted(int frame, unsigned& seed) {
  if (frame % 12 != 0) return;
  // Unsigned arithmetic wraps without undefined behaviour, which a generator like this depends on.
  seed = seed * 1103515245u + 12345u;
  // The low bits of such a generator repeat after short cycles, so the keys are picked from the
  // upper half.
  const unsigned r = seed >> 16;
  // Left and right read the same two bits, so they are never held together: 1 is left, 2 is right,
  // and 0 and 3 are neither.
  heldLeft = (r & 3) == 1;
  heldRight = (r & 3) == 2;
  heldDown = (r & 12) == 4;
  heldButton1 = (r & 16) != 0;
  // Masks of two bits compared with one value hold in one case out of four; button 1 tests a
  // single bit and is down in half the cases.
  heldButton2 = (r & 96) == 32;
  heldButton3 = (r & 384) == 128;
  ReleaseLatches();
}

TEST_F(Rounds, EveryFrameOfARoundCutsFromCells) {
  for (int32_t mode = ModeNormal; mode <= ModeHidden; ++mode) {
    for (int32_t opp = 0; opp < kOpponentCount; ++opp) {
      // A fixed seed for each opponent makes a failure repeatable, whichever mode it shows up in.
      std::srand(17 + opp);
      // Filling the whole order with one opponent makes the match index irrelevant to who is met.
      for (int32_t& o : matchOrder) o = opp;
      playMode = mode;
      matchIndex = 5;
      matchAttempt = 21;  // three hit points: the round lasts
      currentScene = SceneMatch;
      nextScene = SceneMatch;
      // A power of two, so the step is exact in binary; 2000 frames make 62.5 seconds of play.
      frameDt = 1.0 / 32;
      ReleaseAllInput();
      ResetRound();
      // Set after ResetRound, here and at each restart, so this is the value that the updates
      // count down from.
      hazardCountdown = 3;
      unsigned seed = 99u + opp;
      for (int frame = 0; frame < 2000; ++frame) {
        // a round that has ended starts again at once
        if (fadeState != FadeNone || player.state == PlayerGone) {
          fadeState = FadeNone;
          ++matchAttempt;
          ResetRound();
          hazardCountdown = 3;
        }
        // Keys go in before the update, so the same frame already acts on them.
        HoldScripted(frame, seed);
        UpdateMatch();
        // The phase is set by hand after the update and goes round about every 21 frames, so the
        // animations pass through their parts while the figures move.
        blinkPhase = std::fmod(frame * 0.047, 1.0);
        Record(DrawMatchActors);
        // An assertion, because later frames follow from this one and would only repeat the
        // failure.
        ASSERT_TRUE(AllDrawsInsideAtlasCells()) << "opponent " << opp << " mode " << mode << " frame "
                                      << frame;
      }
    }
  }
}

}  // namespace
