// The steps every stage object goes through each frame: skipping, dying,
// being held, the hit flash, and touching the player.
#include <gtest/gtest.h>

#include "tests/support/object_arena.h"

namespace {

// Checks the steps common to stage objects in one frame, mostly by putting an object on the player
// and running a single Step. A slot without a kind is passed over before anything else, a killed
// object only falls and runs out, and a held one only counts down. What remains can touch her,
// which shows in her hit points, blink, speed and the comment event. Blink is 1.0 at rest and
// lower during a flash, and a flash on either side prevents a touch.
class ObjectWalk : public ObjectArena {
 protected:
  void SetUp() override {
    ObjectArena::SetUp();
    PutPlayer(304, 200);
  }
  // An object of the given kind sitting on the player's middle.
  static Actor& OnPlayer(int slot, int32_t kind, int32_t state) {
    // A 24 px box at these offsets has its centre at (x + 16, y + 24), the middle of her 32 by 48
    // box. Her position is read at the call, so she must be placed first.
    return Place(slot, kind, state, player.x + 4, player.y + 12, 24, 24);
  }
};

struct DowningCase {
  const char* name;
  int32_t kind;
  int32_t state;
  int32_t event;  // kNoEvent: downs her without a word
};

const DowningCase downingCases[] = {
    {"walker", KindWalker, 1, 13},
    {"orb", KindOrb, 1, 16},
    {"guard shot", KindGuardShot, 1, 23},
    {"walker decoy", KindDecoyWalkers, 1, 33},
    {"jumper decoy", KindDecoyJumpers, 1, 33},
    {"walking doll", KindDollWalker, 2, 30},
    {"jumping doll", KindDollJumper, 2, 30},
    {"hanging doll", KindHangingDoll, 1, 31},
    {"insect", KindInsect, 1, 43},
    {"turret shot", KindTurretShot, 1, 44},
    {"storm shot", KindStormShot, 1, 62},
    {"bucket ghost", KindBucketGhost, 2, 57},
    {"fist", KindFist, 1, 58},
    {"smash", KindFistSmash, 1, 59},
    {"straw doll", KindStrawDoll, 1, kNoEvent},
    {"loading turret", KindTurretTopLeft, 1, kNoEvent},
    {"misfortune orb", KindMisfortuneOrb, 1, kNoEvent},
};

TEST_F(ObjectWalk, EachKindDownsThePlayerWithItsEvent) {
  for (const DowningCase& c : downingCases) {
    SCOPED_TRACE(c.name);
    // Each row needs a new arena, because a player who is down and flashing could not be touched
    // again.
    SetUp();
    Actor& o = OnPlayer(5, c.kind, c.state);
    o.facing = FacingRight;
    o.timer = 255;  // a thrown doll at full alpha
    o.hp = HpImmune;
    Step(1);
    EXPECT_EQ(player.hp, 0);
    EXPECT_EQ(player.blink, 0.99);
    EXPECT_EQ(player.vy, -250);
    // x2 and y2 record where she was when she went down, which the fall that follows from vy -250
    // does not change in this frame.
    EXPECT_EQ(player.x2, player.x);
    EXPECT_EQ(player.y2, player.y);
    EXPECT_EQ(commentEvent, c.event);
    EXPECT_NE(o.state, 0);  // a touch leaves the object as it was
  }
}

TEST_F(ObjectWalk, TheFallingRockDownsThePlayerButNotItsDropper) {
  Actor& dropper = Place(6, KindRockDropper, 1, player.x, player.y, 32, 32);
  dropper.timer = 0.5;
  Step(1);
  EXPECT_EQ(player.hp, 1);

  // A timer of 1.5 means the rock is out. Its place is x2 and y2, while x and y stay with the
  // dropper, so only the first pair can hurt her.
  dropper.timer = 1.5;
  dropper.x2 = player.x + 8;
  dropper.y2 = player.y + 16;
  dropper.vy = 50;
  Step(1);
  EXPECT_EQ(player.hp, 0);
  EXPECT_EQ(commentEvent, 15);
}

TEST_F(ObjectWalk, HazardsThatOnlyPassByNeverTouch) {
  const int32_t kinds[] = {KindDarkness, KindFrost, KindMisfortuneGod, KindUmbrellaGhost};
  for (int32_t kind : kinds) {
    SCOPED_TRACE(kind);
    SetUp();
    OnPlayer(19, kind, 2);
    Step(1);
    EXPECT_EQ(player.hp, 1);
    // A touch would have set blink to 0.99, so 1.0 shows that there was none at all, not merely
    // one without damage.
    EXPECT_EQ(player.blink, 1.0);
  }
}

TEST_F(ObjectWalk, ATouchThatLeavesHitPointsRaisesNothing) {
  player.hp = 2;
  player.vy = 30;
  OnPlayer(1, KindWalker, 1);
  Step(1);
  EXPECT_EQ(player.hp, 1);
  EXPECT_EQ(player.blink, 0.99);
  // The upward launch and the event belong to the last hit point. With one left she flashes but
  // keeps her own speed.
  EXPECT_EQ(player.vy, 30);
  EXPECT_EQ(commentEvent, kNoEvent);
}

TEST_F(ObjectWalk, ADownedCrouchingPlayerIsRaisedAndLeavesHerLift) {
  player.state = PlayerCrouch;
  liftIndex = 2;
  lifts[2].carrying = 1;
  OnPlayer(1, KindFist, 1).facing = FacingRight;
  Step(1);
  EXPECT_EQ(player.hp, 0);
  // She is lifted 16 px, from 200 to 184, before her position is recorded, so y2 holds the raised
  // value as well.
  EXPECT_EQ(player.y, 184);
  EXPECT_EQ(player.y2, 184);
  EXPECT_EQ(lifts[2].carrying, 0);
}

struct ReachCase {
  const char* name;
  double dx, dy;  // object corner relative to the player's, 24 x 24 box
  bool touches;
};

// The object's centre column must come within 4 px of the player's middle
// (x + 8 to x + 24), its box shrunk by 4 px must overlap her height.
const ReachCase reachCases[] = {
    {"centre 4 px left of her middle", -8, 12, false},
    {"centre just inside on the left", -7.5, 12, true},
    {"centre 4 px right of her middle", 16, 12, false},
    {"centre just inside on the right", 15.5, 12, true},
    {"box 4 px above her head", 0, -20, false},
    {"box just over her head", 0, -19.5, true},
    {"box at her feet", 0, 44, false},
    {"box just above her feet", 0, 43.5, true},
};

// All four limits are strict. At dx -8 the centre is at 4 and its reach of 4 px ends exactly on 8,
// a miss; at -7.5 it ends on 8.5 and touches. Downward, the shrunk box starts at dy + 4, so 44
// gives 48, exactly her feet, and misses.
TEST_F(ObjectWalk, OnlyThePlayersMiddleCanBeTouched) {
  for (const ReachCase& c : reachCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Actor& o = Place(3, KindStormShot, 1, player.x + c.dx, player.y + c.dy, 24, 24);
    o.vy = 0;
    Step(1);
    EXPECT_EQ(player.hp, c.touches ? 0 : 1);
  }
}

TEST_F(ObjectWalk, NoTouchWhileEitherSideIsFlashing) {
  player.blink = 0.5;
  OnPlayer(1, KindWalker, 1);
  Step(1);
  EXPECT_EQ(player.hp, 1);

  // The first half leaves the player flashing, which would hide whether the object's own flash
  // prevents the touch.
  SetUp();
  Actor& o = OnPlayer(1, KindWalker, 1);
  o.hp = 1;
  o.blink = 0.9;
  Step(1);
  EXPECT_EQ(player.hp, 1);
}

TEST_F(ObjectWalk, ASlotWithoutKindIsSkippedEvenWhenHeld) {
  Actor& o = OnPlayer(4, KindNone, 1);
  // The hold time must not run down either, so the check for a kind comes before the hold is
  // counted.
  o.timer3 = 5.0;
  Step(3);
  EXPECT_EQ(o.timer3, 5.0);
  EXPECT_EQ(player.hp, 1);
}

TEST_F(ObjectWalk, AHeldObjectStandsStillHarmlessAndIsFreedAtExactlyZero) {
  Actor& o = OnPlayer(2, KindWalker, 1);
  o.vx = 64;
  // Multiples of 1/64 are exact in binary, so four frames end on 0.0 itself and the comparison
  // below needs no tolerance.
  o.timer3 = 4.0 / 64;
  Step(3);
  EXPECT_EQ(o.timer3, 1.0 / 64);
  EXPECT_EQ(o.x, player.x + 4);
  EXPECT_EQ(player.hp, 1);
  Step(1);
  EXPECT_EQ(o.timer3, 0.0);
  EXPECT_EQ(player.hp, 1);  // the frame it is freed it still does nothing
  Step(1);
  EXPECT_EQ(player.hp, 0);
}

TEST_F(ObjectWalk, AKilledObjectFallsForPointNineSecondsThenVanishes) {
  Actor& o = Place(2, KindWalker, 1, 100, 100, 32, 32);
  o.hp = 0;
  o.blink = 0.9;
  o.vy = -400;
  Step(1);
  EXPECT_EQ(o.vy, -400 + 1200.0 / 64);
  // A killed object gains speed before it moves, so the new vy of -381.25 already applies and y
  // becomes about 94.04.
  EXPECT_EQ(o.y, 100 + o.vy / 64);
  Step(56);
  EXPECT_EQ(o.state, 1);  // 57 frames: blink at 0.009
  Step(1);
  EXPECT_EQ(o.state, 0);
}

TEST_F(ObjectWalk, AKilledAndHeldObjectFallsAndCountsDownTogether) {
  Actor& o = Place(2, KindWalker, 1, 100, 100, 32, 32);
  o.hp = 0;
  o.blink = 0.9;
  o.vy = 0;
  o.timer3 = 5.0;
  Step(1);
  // Being held does not stop a killed object: the fall and both countdowns run in the same frame,
  // whereas a living one would stand still.
  EXPECT_EQ(o.blink, 0.9 - 1.0 / 64);
  EXPECT_EQ(o.timer3, 5.0 - 1.0 / 64);
  EXPECT_GT(o.y, 100);
}

TEST_F(ObjectWalk, TheHitFlashLastsOnePointEightSeconds) {
  // The player at y 200 is above this doll's anchor at 400, so it neither drops nor touches her
  // while the flash runs.
  Actor& o = Place(2, KindHangingDoll, 1, 500, 400, 24, 0);
  o.hp = 1;
  o.blink = 0.9;
  // The flash loses 1/128 a frame, half the rate of a killed object's fall. 115 frames leave about
  // 0.0016, and the next one would pass zero and so returns blink to 1.0.
  Step(115);
  EXPECT_LT(o.blink, 0.01);
  EXPECT_GT(o.blink, 0.0);
  Step(1);
  EXPECT_EQ(o.blink, 1.0);
}

}  // namespace
