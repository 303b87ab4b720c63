// The doll user's cast: decoys throwing dolls, the thrown dolls, hanging
// dolls and the straw-doll swarm that follows a decoy's death.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "match/random.h"
#include "tests/support/object_arena.h"

namespace {

// Drives decoys and dolls through the arena's frame update and checks positions, states and events
// on exact frames. A decoy's timer leads to a throw into slots 3 to 6, after which the doll flies,
// lands and fades by itself. A dead decoy's fall instead starts the straw dolls in slots 10 to 13,
// and slot 13 opens the gaps on leaving. The tests that loop over a table call SetUp for each row,
// so that nothing carries over. A frame is 1/64 s, which timers add up without rounding.
class Dolls : public ObjectArena {
 protected:
  void SetUp() override {
    ObjectArena::SetUp();
    PutPlayer(560, 48);
    Fill(1, 12, 18, 12, TileWall);
    // the doll slots as the doll user's arena leaves them
    for (int i = 3; i <= 6; ++i) {
      Place(i, KindNone, 0, 0, 0, 24, 24).hp = HpImmune;
    }
    for (int i = 10; i <= 13; ++i) Place(i, KindStrawDoll, 0, 0, 0, 24, 24);
  }

  // The decoy stands on the floor: 336 plus its height of 48 is 384, the top of row 12. Starting
  // state and timer are passed in together so that a test can begin one frame short of a change.
  static Actor& Decoy(int slot, int32_t kind, int32_t state, double timer) {
    Actor& d = Place(slot, kind, state, 64, 336, 32, 48);
    d.hp = 1;
    d.timer = timer;
    return d;
  }
};

// ---- Decoys -----------------------------------------------------------------------

TEST_F(Dolls, DecoyThrowsADollIntoTheFirstFreeSlotEveryCycle) {
  // The limits are strict. From 1.0 the first frame gives 1.0 + 1/64 and state 3; 31 more give
  // exactly 1.5, which still waits, and the next one throws.
  Actor& d = Decoy(1, KindDecoyWalkers, 2, 1.0);
  objects[3].state = 2;  // slot 3 still has a doll out
  objects[3].kind = KindDollJumper;
  objects[3].timer = 255;
  objects[3].x = 100;
  Step(1);
  EXPECT_EQ(d.state, 3);
  Step(31);
  EXPECT_EQ(d.state, 3);  // timer at exactly 1.5
  EXPECT_EQ(objects[4].state, 0);
  Step(1);
  EXPECT_EQ(d.state, 4);
  Actor& doll = objects[4];
  EXPECT_EQ(doll.state, 2);
  EXPECT_EQ(doll.kind, KindDollWalker);
  EXPECT_EQ(doll.facing, FacingRight);
  EXPECT_EQ(doll.timer, 255);
  EXPECT_EQ(doll.vx, 96);
  EXPECT_EQ(doll.hp, HpImmune);
  EXPECT_EQ(doll.w, 24);
  // thrown from above the decoy's shoulder, and already on its way
  EXPECT_EQ(doll.x, 88 + 96.0 / 64);
  // The throw starts at (88, 324), 24 px right of the decoy's corner and 12 px above it. One frame
  // of flight then adds 96/64 = 1.5 to x and takes 128/64 = 2 off y, giving (89.5, 322).
  EXPECT_EQ(doll.y, 324 - 128.0 / 64);

  Step(31);  // timer at exactly 2.0
  EXPECT_EQ(d.state, 4);
  Step(1);
  EXPECT_EQ(d.state, 2);
  EXPECT_EQ(d.timer, 0);
}

TEST_F(Dolls, JumperDecoyThrowsJumpingDolls) {
  // State 3 at exactly 1.5 is the last frame before a throw, so a single Step is enough to see
  // which kind of doll comes out.
  Decoy(0, KindDecoyJumpers, 3, 1.5);
  Step(1);
  EXPECT_EQ(objects[3].kind, KindDollJumper);
  EXPECT_EQ(objects[3].state, 2);
}

TEST_F(Dolls, WithAllFourDollsOutTheDecoyCyclesWithoutThrowing) {
  for (int i = 3; i <= 6; ++i) {
    objects[i].state = 1;
    objects[i].kind = KindDollWalker;
    objects[i].timer = 255;
    // Each doll gets its own x, 130 to 160, and no sideways speed. A throw that took over a slot
    // would move that doll to about 89.5, so unchanged values prove all four were left alone.
    objects[i].x = 100 + 10 * i;
    objects[i].vx = 0;
  }
  Actor& d = Decoy(1, KindDecoyWalkers, 3, 1.5);
  Step(1);
  EXPECT_EQ(d.state, 4);
  for (int i = 3; i <= 6; ++i) EXPECT_EQ(objects[i].x, 100 + 10 * i);
}

TEST_F(Dolls, AnIdleDecoyWaits) {
  Actor& d = Decoy(0, KindDecoyJumpers, 1, 0);
  // 500 frames are nearly 8 s, several throwing cycles long, so state 1 is not just a slow start:
  // something else has to move the decoy on to state 2.
  Step(500);
  EXPECT_EQ(d.state, 1);
  EXPECT_EQ(objects[3].state, 0);
}

// ---- Thrown dolls ------------------------------------------------------------------

struct LeapCase {
  const char* name;
  int32_t matchIndex;
  int32_t opponentHp;
  int32_t facing;
  double vx;
};

// Both conditions are needed for the faster leap. One hit point at match index 0 still gives 96,
// and index 2 with two hit points does too; only index 2 or 4 with one hit point gives 144. Facing
// changes the sign alone.
const LeapCase leapCases[] = {
    {"lowest tier, last hit point", 0, 1, FacingRight, 96},
    {"middle tier, last hit point", 2, 1, FacingRight, 144},
    {"middle tier, two hit points", 2, 2, FacingRight, 96},
    {"top tier, last hit point, leftward", 4, 1, FacingLeft, -144},
    {"top tier, three hit points, leftward", 4, 3, FacingLeft, -96},
};

TEST_F(Dolls, JumpingDollLeapsAgainAtOnceAndFasterAtTheLastHitPoint) {
  for (const LeapCase& c : leapCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    matchIndex = c.matchIndex;
    opponent.hp = c.opponentHp;
    Actor& doll = Place(3, KindDollJumper, 1, 200, 360, 24, 24);
    doll.facing = c.facing;
    doll.timer = 255;
    Step(1);
    EXPECT_EQ(doll.state, 2);
    EXPECT_EQ(doll.vx, c.vx);
    EXPECT_EQ(doll.vy, -192);
    // The leap frame sets the speeds without moving the doll; it leaves the floor in the frame
    // after.
    EXPECT_EQ(doll.y, 360);

    // and lands with the same speed
    int frames = 0;
    while (doll.state == 2 && frames++ < 200) Step(1);
    EXPECT_EQ(doll.state, 1);
    EXPECT_EQ(doll.vx, c.vx);
    EXPECT_EQ(doll.y, 360);
  }
}

TEST_F(Dolls, ThrownWalkingDollLandsOnTheFloorAndWalksOn) {
  Actor& doll = Place(3, KindDollWalker, 2, 100, 300, 24, 24);
  doll.facing = FacingRight;
  doll.timer = 255;
  doll.vx = 96;
  doll.vy = -128;
  // The count caps the wait at 200 frames, so a doll that never lands fails the state check below
  // instead of hanging the test.
  int frames = 0;
  while (doll.state == 2 && frames++ < 200) Step(1);
  EXPECT_EQ(doll.state, 1);
  EXPECT_EQ(doll.y, 360);  // flush on row 12
  // Landing does not zero vy but leaves about 6.5 px/s downward, the same value a bumped head
  // leaves. Even so, the doll must stay at 360 while it walks.
  EXPECT_EQ(doll.vy, 1250.0 / 64 / 3);
  double x = doll.x;
  Step(2);
  EXPECT_EQ(doll.x, x + 2 * 96.0 / 64);
  EXPECT_EQ(doll.y, 360);
}

TEST_F(Dolls, RisingDollBumpsItsHeadOnACeiling) {
  Fill(1, 5, 18, 5, TileWall);  // y 160 to 191
  Actor& doll = Place(3, KindDollWalker, 2, 100, 190, 24, 24);
  doll.timer = 255;
  doll.vx = 0;
  doll.vy = -300;
  Step(1);
  // The ceiling's underside is at 192, so the doll comes to rest with its top 4 px inside the
  // block. Unchecked, a frame at 300 px/s would have carried it above 186.
  EXPECT_EQ(doll.y, 188);
  EXPECT_EQ(doll.vy, 1250.0 / 64 / 3);
}

TEST_F(Dolls, DollPastXFiveTwelveFadesOutAndKeepsFadingBackBelowIt) {
  Actor& doll = Place(3, KindDollWalker, 1, 520, 360, 24, 24);
  doll.timer = 255;
  doll.vx = -96;
  doll.facing = FacingLeft;
  // At 1.5 px a frame the doll is back under 512 after 6 frames, yet all 37 cost 6 alpha each,
  // leaving 255 - 222 = 33. Once alpha is below 255 the fade no longer depends on x.
  Step(37);
  EXPECT_LT(doll.x, 512);
  EXPECT_EQ(doll.timer, 255 - 37 * 6);
  EXPECT_EQ(doll.state, 1);
  Step(1);  // 27 left: gone
  EXPECT_EQ(doll.state, 0);
}

// ---- Hanging dolls -----------------------------------------------------------------

struct TriggerCase {
  const char* name;
  double px, py;
  bool drops;
};

// The doll at (132, 32), 24 wide: the player anywhere left of x 180 with her
// top less than 112 px below the anchor.
const TriggerCase triggerCases[] = {
    {"below and to the left", 100, 80, true},
    {"just inside on the right", 179, 80, true},
    {"right of the reach", 180, 80, false},
    {"just inside the depth", 100, 143, true},
    {"too far below", 100, 144, false},
    {"level with the anchor", 100, 32, false},
};

TEST_F(Dolls, HangingDollDropsWhenThePlayerComesBeneath) {
  for (const TriggerCase& c : triggerCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PutPlayer(c.px, c.py);
    Actor& doll = Place(7, KindHangingDoll, 1, 132, 32, 24, 0);
    doll.hp = 1;
    Step(1);
    // A started drop adds 4 px a frame, so one Step from height 0 tells whether it triggered. Both
    // depth limits are strict: y 143 drops and 144 does not, and a player level with the anchor at
    // 32 is not beneath it.
    EXPECT_EQ(doll.h, c.drops ? 4 : 0);
  }
}

TEST_F(Dolls, OnceStartedTheDropRunsOnToItsFullLength) {
  PutPlayer(100, 80);
  Actor& doll = Place(7, KindHangingDoll, 1, 132, 32, 24, 0);
  Step(1);
  PutPlayer(560, 300);
  // With the first frame this makes 15 frames of 4 px, or 60. The player is out of reach by now,
  // so the growth no longer depends on her.
  Step(14);
  EXPECT_EQ(doll.h, 60);
  Step(1);
  EXPECT_EQ(doll.h, 64);
  Step(5);
  EXPECT_EQ(doll.h, 64);
}

// ---- The straw-doll swarm ------------------------------------------------------------

struct SwarmCase {
  const char* name;
  int decoySlot;
  double fromY;
};

// A 24 px doll at -24 sits just above the screen, and at 480 just below it.
const SwarmCase swarmCases[] = {
    {"the bottom decoy: from above", 1, -24},
    {"the top decoy: from below", 0, 480},
};

TEST_F(Dolls, ADeadDecoysFallEndsWithTheStrawSwarm) {
  for (const SwarmCase& c : swarmCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PutPlayer(300, 200);
    Actor& d = Decoy(c.decoySlot, KindDecoyWalkers, 2, 0);
    d.x = 500;  // clear of the player
    d.y = 80;
    d.hp = 0;
    d.blink = 0.9;
    d.vy = -400;

    std::srand(77);
    // After 57 frames blink is 0.9 - 57/64, about 0.009, so the fall has one frame left.
    Step(57);
    EXPECT_EQ(d.state, 2);
    EXPECT_EQ(commentEvent, kNoEvent);  // not at the hit
    for (int i = 10; i <= 13; ++i) EXPECT_EQ(objects[i].state, 0);

    // The expected starts replay the swarm's own random draws. They must be made in the same
    // order, the two x values before the two y values, and the seed set again afterwards so that
    // the next Step draws the same numbers.
    std::srand(77);
    double start[4][2];
    start[0][0] = 32.0 * RandomInt(1, 9);
    start[0][1] = c.fromY;
    start[1][0] = 32.0 * RandomInt(10, 18);
    start[1][1] = c.fromY;
    start[2][0] = 640;
    start[2][1] = 32.0 * RandomInt(1, 5);
    start[3][0] = 640;
    start[3][1] = 32.0 * RandomInt(6, 10);
    std::srand(77);

    Step(1);
    EXPECT_EQ(d.state, 0);
    EXPECT_EQ(commentEvent, 32);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      const Actor& s = objects[10 + k];
      EXPECT_EQ(s.state, 1);
      EXPECT_EQ(s.hp, HpImmune);
      EXPECT_EQ(s.kind, KindStrawDoll);
      EXPECT_EQ(s.angle, 3.0 / 64);  // already spinning on its way
      double dx = player.x - start[k][0];
      double dy = player.y - start[k][1];
      double dist = std::sqrt(dx * dx + dy * dy);
      EXPECT_DOUBLE_EQ(s.vx, dx * 300 / dist);
      EXPECT_DOUBLE_EQ(s.vy, dy * 300 / dist);
      EXPECT_DOUBLE_EQ(s.x, start[k][0] + s.vx / 64);
      EXPECT_DOUBLE_EQ(s.y, start[k][1] + s.vy / 64);
    }
  }
}

// Gaps 1 and 3 are open in every row; two hit points add gap 0 and one hit point adds gap 2.
struct GapCase {
  int32_t opponentHp;
  int32_t open[4];
};

const GapCase gapCases[] = {
    {3, {GapClosed, GapOpen, GapClosed, GapOpen}},
    {2, {GapOpen, GapOpen, GapClosed, GapOpen}},
    {1, {GapClosed, GapOpen, GapOpen, GapOpen}},
};

TEST_F(Dolls, TheLastStrawDollLeavingOpensTheGaps) {
  for (const GapCase& c : gapCases) {
    SCOPED_TRACE(c.opponentHp);
    SetUp();
    opponent.hp = c.opponentHp;
    // Only slot 13 triggers the opening. Slot 12 leaving with no other straw doll active changes
    // nothing, as the next test shows, so it is the slot that counts and not how many are left.
    Actor& s = objects[13];
    s.state = 1;
    s.x = 741;
    s.y = 100;
    Step(1);
    EXPECT_EQ(s.state, 0);
    for (int g = 0; g < 4; ++g) EXPECT_EQ(gaps[g].state, c.open[g]) << "gap " << g;
    EXPECT_EQ(commentEvent, 36);
  }
}

TEST_F(Dolls, OtherStrawDollsLeaveQuietly) {
  Actor& s = objects[12];
  s.state = 1;
  s.x = 200;
  s.y = -101;
  Step(1);
  EXPECT_EQ(s.state, 0);
  for (int g = 0; g < 4; ++g) EXPECT_EQ(gaps[g].state, GapClosed);
  EXPECT_EQ(commentEvent, kNoEvent);
}

TEST_F(Dolls, StrawDollSpinWrapsAtSixPointTwoEight) {
  Actor& s = objects[10];
  s.state = 1;
  s.x = 200;
  s.y = 300;
  s.angle = 6.27;
  Step(1);
  // The wrap subtracts 6.28 instead of resetting to 0, so the overshoot is kept: 6.316875 becomes
  // 0.036875 and the spin does not jerk.
  EXPECT_DOUBLE_EQ(s.angle, 6.27 + 3.0 / 64 - 6.28);
}

}  // namespace
