// Shots and punches: the door guard's shot, the hider's turrets, the
// misfortune orbs, the strong opponent's storm, the cloud fists and smashes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "match/random.h"
#include "tests/support/object_arena.h"

namespace {

// Checks how projectiles and punches move, where they end, and what their end sets off elsewhere.
// A guard shot leaving the screen clears the opponent's timer, a turret shot sends its turret back
// to loading, and a smash falling out restarts the lifts. The derived fixtures build on this
// SetUp, adding a turret with its shot or four falling smashes, and so must call it first. Speeds
// are in pixels per second and a frame is 1/64 s, so 64 means one pixel a frame.
class Shots : public ObjectArena {
 protected:
  void SetUp() override {
    ObjectArena::SetUp();
    PutPlayer(304, 336);
  }
};

// ---- The door guard's shot ------------------------------------------------------

struct ExitCase {
  const char* name;
  double x, y, vx, vy;
  bool ends;
};

// Each shot moves one pixel along its axis, so 639.5 becomes 640.5 and ends while 639 becomes 640
// and stays: the limit is strict. It is the corner that is tested, not the whole 20 px box, since
// a shot at x -0.5 is gone although most of it would still show.
const ExitCase exitCases[] = {
    {"past the left edge", 0.5, 200, -64, 0, true},
    {"past the right edge", 639.5, 200, 64, 0, true},
    {"past the top", 300, 0.5, 0, -64, true},
    {"past the bottom, straight down", 300, 479.5, 0, 64, true},
    {"still inside", 300, 200, 64, 64, false},
    {"on the right edge", 639, 200, 64, 0, false},
};

TEST_F(Shots, GuardShotEndsAtAnyEdgeAndFreesTheGuard) {
  for (const ExitCase& c : exitCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Any value other than 0 would do here. It must survive a frame in which the shot flies on, so
    // only the shot's end may clear it.
    opponent.timer = 3.5;
    Actor& shot = Place(0, KindGuardShot, 1, c.x, c.y, 20, 20);
    shot.vx = c.vx;
    shot.vy = c.vy;
    shot.hp = HpImmune;
    Step(1);
    EXPECT_EQ(shot.state, c.ends ? 0 : 1);
    EXPECT_EQ(opponent.timer, c.ends ? 0 : 3.5);
  }
}

// ---- Turrets -----------------------------------------------------------------------

class Turrets : public Shots {
 protected:
  // The pair is slot 10 and slot 14, both at state 0. A test wakes the turret by setting its state
  // to 1, or starts with the shot already out by setting 2.
  void SetUp() override {
    Shots::SetUp();
    Place(10, KindTurretTopLeft, 0, 36, 32, 24, 24).hp = HpUnhittable;
    Place(14, KindTurretShot, 0, 0, 0, 16, 16).hp = HpUnhittable;
  }
};

TEST_F(Turrets, AnAsleepTurretNeverFires) {
  // 300 frames are more than two full loading times, so a timer that ran during sleep would have
  // fired by now.
  Step(300);
  EXPECT_EQ(objects[10].state, 0);
  EXPECT_EQ(objects[14].state, 0);
}

TEST_F(Turrets, AWokenTurretFiresAfterTwoSecondsAimedAtThePlayer) {
  Actor& turret = objects[10];
  Actor& shot = objects[14];
  turret.state = 1;
  turret.timer = 0;
  Step(128);  // timer at exactly 2.0
  EXPECT_EQ(turret.state, 1);
  EXPECT_EQ(shot.state, 0);
  Step(1);
  EXPECT_EQ(turret.state, 2);
  EXPECT_EQ(shot.state, 1);
  // Aim runs from (40, 36) to the player's corner, not her middle. With her at (304, 336) that is
  // 264 across and 300 down, about 399.6 long, so the 70 px/s split into roughly 46.2 and 52.5.
  double dx = player.x - 40;
  double dy = player.y - 36;
  double d = std::sqrt(dx * dx + dy * dy);
  EXPECT_DOUBLE_EQ(shot.vx, dx * 70 / d);
  EXPECT_DOUBLE_EQ(shot.vy, dy * 70 / d);
  // fired from 4 px inside the turret, and on its way in the same frame
  EXPECT_DOUBLE_EQ(shot.x, 40 + shot.vx / 64);
  EXPECT_DOUBLE_EQ(shot.y, 36 + shot.vy / 64);
}

TEST_F(Turrets, TheNextShotComesTwoSecondsAfterTheLastLeftTheScreen) {
  Actor& turret = objects[10];
  Actor& shot = objects[14];
  turret.state = 2;
  shot.state = 1;
  shot.x = 100;
  shot.y = 1;
  shot.vx = 0;
  shot.vy = -128;
  // From y 1 the shot moves up 2 px to -1 and ends. The turret's timer is still 0 after this
  // frame, so 128 more reach exactly 2.0 and the one after that fires.
  Step(1);
  EXPECT_EQ(shot.state, 0);
  EXPECT_EQ(turret.state, 1);
  EXPECT_EQ(turret.timer, 0);
  Step(128);
  EXPECT_EQ(shot.state, 0);
  Step(1);
  EXPECT_EQ(shot.state, 1);
}

TEST_F(Turrets, ATurretShotDownsThePlayerWithItsEvent) {
  Actor& shot = objects[14];
  shot.state = 1;
  // The 16 px shot is offset by 8 so that its centre falls on player.x + 16, the middle of the
  // strip where she can be touched.
  shot.x = player.x + 8;
  shot.y = player.y + 16;
  Step(1);
  EXPECT_EQ(player.hp, 0);
  EXPECT_EQ(commentEvent, 44);
}

// ---- Misfortune orbs ---------------------------------------------------------------

TEST_F(Shots, MisfortuneOrbIsPulledTowardTheHazardSlot) {
  roamingHazard.x = 300;
  roamingHazard.y = 100;
  Actor& orb = Place(2, KindMisfortuneOrb, 1, 320, 80, 16, 16);
  orb.hp = HpUnhittable;
  Step(1);
  EXPECT_EQ(orb.vx, -94.0 / 64);
  EXPECT_EQ(orb.vy, 94.0 / 64);
  // Position moves by the old speed before the pull is added, so the first frame changes only vx
  // and vy. The second moves the orb by 94/64/64, about 0.02 px.
  EXPECT_EQ(orb.x, 320);
  Step(1);
  EXPECT_EQ(orb.x, 320 - 94.0 / 64 / 64);
  EXPECT_EQ(orb.vx, -2 * 94.0 / 64);
}

TEST_F(Shots, MisfortuneOrbStaysAfterItsGodHasGone) {
  roamingHazard.state = 0;
  Actor& orb = Place(8, KindMisfortuneOrb, 1, 320, 80, 16, 16);
  Step(64 * 30);
  EXPECT_EQ(orb.state, 1);
}

// ---- The storm ------------------------------------------------------------------------

TEST_F(Shots, StormShotReturnsFromAboveWhileTheStrongOpponentPushes) {
  opponent.state = 4;
  Actor& shot = Place(3, KindStormShot, 1, 100, 480, 40, 40);
  shot.vx = -64;
  shot.vy = 64;
  std::srand(5);
  // These draws copy the order the shot uses: x, then y, then speed. They give x 32 to 960, y -192
  // to -384 and vx -60 to -180, with vy the exact opposite. Seeding again before Step makes it
  // draw the same values.
  double x = 32.0 * RandomInt(1, 30);
  double y = -32.0 * RandomInt(1, 7) - 160;
  double vx = -30.0 * RandomInt(1, 5) - 30;
  std::srand(5);
  Step(1);
  EXPECT_EQ(shot.state, 1);
  // The shot is placed but not moved in the frame it returns, so the start values match exactly.
  EXPECT_EQ(shot.x, x);
  EXPECT_EQ(shot.y, y);
  EXPECT_EQ(shot.vx, vx);
  EXPECT_EQ(shot.vy, -vx);
}

TEST_F(Shots, StormShotEndsBelowTheScreenOtherwise) {
  opponent.state = 1;
  Actor& shot = Place(3, KindStormShot, 1, 100, 480, 40, 40);
  shot.vx = -64;
  shot.vy = 64;
  Step(1);
  EXPECT_EQ(shot.state, 0);
}

// ---- Fists and smashes ------------------------------------------------------------------

struct FistCase {
  const char* name;
  int32_t facing;
  double x;
  double endX;
};

// The 56 px fist starts just outside one edge and ends 32 px beyond the point where it has fully
// left by the other: -56 - 32 = -88, and 640 + 32 = 672.
const FistCase fistCases[] = {
    {"from the right", FacingLeft, 640, -88},
    {"from the left", FacingRight, -56, 672},
};

TEST_F(Shots, FistSpeedsUpToTwoFiftySixAndEndsPastTheFarSide) {
  for (const FistCase& c : fistCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PutPlayer(304, 48);
    Actor& fist = Place(0, KindFist, 1, c.x, 296, 56, 56);
    fist.facing = c.facing;
    // vx stays positive for both directions and facing decides the sign of the movement. param1 is
    // the gain per second, so 192/64 adds 3 a frame after the fist has moved.
    fist.vx = 32;
    fist.param1 = 192;
    fist.hp = HpImmune;
    Step(1);
    EXPECT_EQ(fist.x, c.x + (c.facing == FacingRight ? 0.5 : -0.5));
    EXPECT_EQ(fist.vx, 35);
    int frames = 0;
    double lastX = fist.x;
    while (fist.state == 1 && frames++ < 1000) {
      lastX = fist.x;
      Step(1);
    }
    // The speed is not clamped. It grows by 3 until it is at least 256, and from 32 that takes 75
    // steps and stops at 257.
    EXPECT_GE(fist.vx, 256);
    EXPECT_LT(fist.vx, 256 + 3);
    EXPECT_EQ(fist.state, 0);
    if (c.facing == FacingRight) {
      EXPECT_LE(lastX, c.endX);
      EXPECT_GT(fist.x, c.endX);
    } else {
      EXPECT_GE(lastX, c.endX);
      EXPECT_LT(fist.x, c.endX);
    }
  }
}

class Smashes : public Shots {
 protected:
  void SetUp() override {
    Shots::SetUp();
    PutPlayer(304, 48);
    for (int i = 3; i <= 6; ++i) {
      // Odd slots start in state 1 and even ones in state 2, which makes 3 with 4 and 5 with 6 the
      // pairs. At full speed they fall 5 px a frame.
      Actor& s = Place(i, KindFistSmash, i % 2 == 1 ? 1 : 2, 100.0 + 96 * (i - 3), 600, 56, 56);
      s.vy = 320;
      s.param2 = 192;
      s.hp = HpImmune;
    }
    for (Lift& l : lifts) l.state = LiftOff;
  }
};

TEST_F(Smashes, TheFirstSmashBelowTheScreenRestartsTheCloudsAndFreesItsPair) {
  Step(1);  // 605: still above 640
  EXPECT_EQ(lifts[0].state, LiftOff);
  Step(7);  // 640 exactly
  EXPECT_EQ(lifts[0].state, LiftOff);
  Step(1);
  for (const Lift& l : lifts) EXPECT_EQ(l.state, LiftHorizontal);
  // The delay gains 2/64 a frame: this first one and 31 more make exactly 1.0, which still waits.
  // The next frame frees both smashes and clears the timer.
  EXPECT_EQ(objects[3].timer, 2.0 / 64);
  Step(31);  // the delay at exactly 1.0
  EXPECT_EQ(objects[3].state, 1);
  Step(1);
  EXPECT_EQ(objects[3].state, 0);
  EXPECT_EQ(objects[4].state, 0);
  EXPECT_EQ(objects[3].timer, 0);
  // the outer pair falls on below the screen
  EXPECT_EQ(objects[5].state, 1);
  EXPECT_EQ(objects[6].state, 2);
}

TEST_F(Smashes, ASmashAcceleratesToThreeTwenty) {
  Actor& s = objects[5];
  s.y = -56;
  s.vy = 64;
  Step(1);
  EXPECT_EQ(s.y, -55);
  EXPECT_EQ(s.vy, 67);
  Step(200);
  // From 64 in steps of 3 the speed first reaches 320 or more at 322 and stays there.
  EXPECT_GE(s.vy, 320);
  EXPECT_LT(s.vy, 323);
}

}  // namespace
