// The opponent by her id and state: her pictures, her hit flash and the
// alpha rules, the knock-out spin, the history opponent's wave column and the
// strong opponent's boulder.
#include <gtest/gtest.h>

#include <cmath>

#include "draw/actor_opponent.h"
#include "flow/clock.h"
#include "host/graphics.h"
#include "match/opponents.h"
#include "match/state.h"
#include "platform/graphics_record.h"
#include "tests/support/actor_draws.h"

namespace {

// Checks what DrawOpponent puts on the screen for the global opponent actor: which atlas rectangle
// is cut, where it lands, its alpha and its transform. A test fills the actor through Place,
// adjusts single fields, records one drawing with Record and reads the recorded draws back in
// order through At. Some tests also step UpdateOpponent between drawings, and for those frameDt
// and opponentId must be set first. The actors are globals and Place resets the opponent alone, so
// tests that involve the boulder set its fields themselves.
class Opponent : public ActorDraws {
 protected:
  // Call this before setting any other field: it starts from a fresh Actor, so an angle or timer2
  // left by the previous case is gone, but so is anything set beforehand.
  static void Place(int32_t kind, int32_t state, int32_t facing, double w, double h) {
    opponent = Actor{};
    opponent.kind = kind;
    opponent.state = state;
    opponent.facing = facing;
    opponent.hp = 2;
    // 1.0 means no hit flash is running; the alpha cases below turn half transparent as soon as
    // this drops to 0.9.
    opponent.blink = 1.0;
    opponent.x = 200;
    opponent.y = 100;
    opponent.w = w;
    opponent.h = h;
  }
  // The count is checked with EXPECT because GoogleTest's ASSERT macros work only in functions
  // returning void. A wrong count is therefore reported, but the first draw is still read.
  Drawn DrawOnce() {
    EXPECT_EQ(Record(DrawOpponent), 1);
    return At(0);
  }
};

// One row gives the actor's inputs and then the expected result: left, top, pw and ph are the
// rectangle cut from the atlas, x and y the place on the screen.
struct PictureCase {
  const char* what;
  int32_t kind, state, facing;
  double w, h, timer;
  int32_t left, top, pw, ph;
  float x, y;  // where an unturned picture lands; she stands at (200, 100)
};

// Guard, doll user and strong opponent land at y 101, one below their actor's 100; history and
// cloud land at 100 exactly. Facing usually moves the cut sideways by one picture, 192 to 224 for
// the descending guard, but the strong opponent's flying pair is stacked, top 224 and 264. The
// guard's state 6 changes picture just after half a second: timer 0.5 still cuts at 0, 0.51 cuts
// at 128.
const PictureCase pictureCases[] = {
    {"guard descending", OpponentDoorGuard, 1, FacingRight, 32, 48, 0, 192, 224, 32, 48, 200, 101},
    {"guard descending left", OpponentDoorGuard, 1, FacingLeft, 32, 48, 0, 224, 224, 32, 48, 200,
     101},
    {"guard waiting", OpponentDoorGuard, 2, FacingRight, 32, 48, 0.4, 0, 224, 32, 48, 200, 101},
    {"guard waiting left", OpponentDoorGuard, 2, FacingLeft, 32, 48, 0.4, 32, 224, 32, 48, 200, 101},
    {"guard charging", OpponentDoorGuard, 3, FacingRight, 32, 48, 0, 64, 224, 32, 48, 200, 101},
    {"guard rebounding", OpponentDoorGuard, 4, FacingLeft, 32, 48, 0, 96, 224, 32, 48, 200, 101},
    {"guard jumping up", OpponentDoorGuard, 5, FacingLeft, 32, 48, 0, 224, 224, 32, 48, 200, 101},
    {"guard on the ledge", OpponentDoorGuard, 6, FacingRight, 32, 48, 0.5, 0, 224, 32, 48, 200,
     101},
    {"guard shooting", OpponentDoorGuard, 6, FacingRight, 32, 48, 0.51, 128, 224, 32, 48, 200, 101},
    {"guard shooting left", OpponentDoorGuard, 6, FacingLeft, 32, 48, 2.0, 160, 224, 32, 48, 200,
     101},
    {"guard rising", OpponentDoorGuard, 7, FacingRight, 32, 48, 3.0, 192, 224, 32, 48, 200, 101},
    {"guard waiting on top", OpponentDoorGuard, 8, FacingLeft, 32, 48, 0.7, 32, 224, 32, 48, 200,
     101},
    {"guard hopping", OpponentDoorGuard, 9, FacingRight, 32, 48, 0.7, 64, 224, 32, 48, 200, 101},
    {"doll user asleep", OpponentDollUser, 1, FacingRight, 32, 48, 0, 256, 224, 32, 48, 200, 101},
    {"doll user winding up", OpponentDollUser, 2, FacingLeft, 32, 48, 0.5, 256, 224, 32, 48, 200,
     101},
    {"doll user aiming", OpponentDollUser, 3, FacingRight, 32, 48, 1.2, 288, 224, 32, 48, 200, 101},
    {"doll user throwing", OpponentDollUser, 4, FacingRight, 32, 48, 1.8, 288, 224, 32, 48, 200,
     101},
    {"history right", OpponentHistory, 1, FacingRight, 32, 56, 0, 432, 224, 32, 56, 200, 100},
    {"history left", OpponentHistory, 1, FacingLeft, 32, 56, 0, 464, 224, 32, 56, 200, 100},
    {"strong standing", OpponentStrong, 1, FacingRight, 32, 52, 0, 656, 224, 32, 52, 200, 101},
    {"strong standing left", OpponentStrong, 1, FacingLeft, 32, 52, 0, 688, 224, 32, 52, 200, 101},
    {"strong flying", OpponentStrong, 2, FacingRight, 44, 40, 2, 784, 224, 44, 40, 200, 101},
    {"strong flying left", OpponentStrong, 2, FacingLeft, 44, 40, 2, 784, 264, 44, 40, 200, 101},
    {"strong under her boulder", OpponentStrong, 3, FacingLeft, 32, 52, 0, 688, 224, 32, 52, 200,
     101},
    {"strong pushing", OpponentStrong, 4, FacingRight, 32, 52, 0, 720, 224, 32, 52, 200, 101},
    {"strong pushing left", OpponentStrong, 4, FacingLeft, 32, 52, 0, 752, 224, 32, 52, 200, 101},
    {"strong falling", OpponentStrong, 5, FacingRight, 32, 52, 0, 656, 224, 32, 52, 200, 101},
    {"strong leaping back", OpponentStrong, 6, FacingLeft, 32, 52, 0, 688, 224, 32, 52, 200, 101},
    {"cloud patrolling", OpponentCloudFist, 1, FacingRight, 32, 48, 0, 0, 272, 32, 48, 200, 100},
    {"cloud patrolling left", OpponentCloudFist, 1, FacingLeft, 32, 48, 0, 32, 272, 32, 48, 200,
     100},
    {"cloud hit", OpponentCloudFist, 2, FacingLeft, 32, 48, 0.5, 32, 272, 32, 48, 200, 100},
    {"cloud recovering", OpponentCloudFist, 3, FacingRight, 32, 48, 0.5, 64, 272, 32, 48, 200, 100},
    {"cloud recovering left", OpponentCloudFist, 3, FacingLeft, 32, 48, 0.5, 96, 272, 32, 48, 200,
     100},
    {"gone after the knock-out", OpponentCloudFist, 0, FacingRight, 32, 48, 0, 0, 272, 32, 48, 200,
     100},
};

TEST_F(Opponent, EachIdAndStateByItsTable) {
  for (const PictureCase& c : pictureCases) {
    SCOPED_TRACE(c.what);
    Place(c.kind, c.state, c.facing, c.w, c.h);
    // Set after Place, which would otherwise wipe it; in some states the timer chooses between two
    // pictures.
    opponent.timer = c.timer;
    const Drawn d = DrawOnce();
    EXPECT_TRUE(CutFrom(d, c.left, c.top, c.pw, c.ph));
    EXPECT_EQ(d.x, c.x);
    EXPECT_EQ(d.y, c.y);
    EXPECT_EQ(d.alpha, 255);
    EXPECT_FALSE(d.transformed);
    EXPECT_TRUE(AllDrawsInsideAtlasCells());
  }
}

TEST_F(Opponent, HitFlashAndKnockOutHalfSeen) {
  struct Case {
    int32_t kind;
    double w, h;
    int32_t hp;
    double blink, timer2;
    int32_t alpha;
  };
  // For most kinds either a blink below 1.0 or no hp left gives 0x80, and an immune guard flashes
  // too. The history opponent differs: with hp left and blink running, alpha fits timer2 times 128
  // with the fraction dropped, so 0.89 gives 113.92 and then 113. At hp 0 she takes 0x80 while
  // blinking, whatever timer2 holds, and 255 once blink is back at 1.0.
  const Case cases[] = {
      {OpponentDoorGuard, 32, 48, HpImmune, 1.0, 0, 255},
      {OpponentDoorGuard, 32, 48, HpImmune, 0.9, 0, 0x80},
      {OpponentDollUser, 32, 48, 3, 0.9, 0, 0x80},
      {OpponentDollUser, 32, 48, 0, 1.0, 0, 0x80},
      {OpponentStrong, 32, 52, 1, 0.2, 0, 0x80},
      {OpponentCloudFist, 32, 48, 0, 0.5, 0, 0x80},
      {OpponentCloudFist, 32, 48, 1, 1.0, 0, 255},
      // she fades out over her hit, by the countdown of her move
      {OpponentHistory, 32, 56, 1, 0.9, 0.89, 113},
      {OpponentHistory, 32, 56, 2, 0.5, 0.5, 64},
      {OpponentHistory, 32, 56, 2, 0.5, 0, 0},
      {OpponentHistory, 32, 56, 0, 0.5, 0.89, 0x80},
      {OpponentHistory, 32, 56, 0, 1.0, 0.5, 255},
      {OpponentHistory, 32, 56, 3, 1.0, 0, 255},
  };
  for (const Case& c : cases) {
    Place(c.kind, 1, FacingRight, c.w, c.h);
    opponent.hp = c.hp;
    opponent.blink = c.blink;
    opponent.timer2 = c.timer2;
    EXPECT_EQ(DrawOnce().alpha, c.alpha) << c.kind << " hp " << c.hp << " blink " << c.blink;
  }
}

TEST_F(Opponent, HiderShowsOnlyWhenFound) {
  struct Case {
    int32_t hp;
    double blink;
    int32_t facing, left;  // left -1: unseen
  };
  // She stays unseen while she has hp and blink rests at 1.0. Either a blink below 1.0 or hp 0
  // reveals her, at half alpha in both cases; facing left moves the cut from 496 to 528.
  const Case cases[] = {
      {2, 1.0, FacingRight, -1}, {3, 1.0, FacingLeft, -1}, {2, 0.9, FacingRight, 496},
      {1, 0.1, FacingLeft, 528}, {0, 0.5, FacingRight, 496}, {0, 1.0, FacingLeft, 528},
  };
  for (const Case& c : cases) {
    Place(OpponentHider, 1, c.facing, 32, 44);
    opponent.hp = c.hp;
    opponent.blink = c.blink;
    const int32_t n = Record(DrawOpponent);
    if (c.left < 0) {
      EXPECT_EQ(n, 0) << c.hp << " " << c.blink;
      // An unseen hider records no draw, so there is nothing for At(0) to read.
      continue;
    }
    ASSERT_EQ(n, 1);
    const Drawn d = At(0);
    EXPECT_TRUE(CutFrom(d, c.left, 224, 32, 44));
    EXPECT_EQ(d.x, 200);
    EXPECT_EQ(d.y, 101);
    EXPECT_EQ(d.alpha, 0x80);
  }
}

TEST_F(Opponent, UnknownIdDrawsNothing) {
  // Size, state, hp and blink match cases that do draw, so the empty recording comes from the id
  // alone.
  Place(6, 1, FacingRight, 32, 48);
  EXPECT_EQ(Record(DrawOpponent), 0);
  Place(-1, 1, FacingRight, 32, 48);
  EXPECT_EQ(Record(DrawOpponent), 0);
}

// Each turned picture keeps its centre and has the transform put back after it.
TEST_F(Opponent, TurnedAboutTheirCentres) {
  struct Case {
    int32_t kind, state;
    // Half the picture's size, plus the one-pixel drop of the kinds that have it: the doll user
    // gets 48 / 2 + 1 = 25, the cloud opponent 48 / 2 = 24.
    double w, h, cx, cy;  // the centre from her corner
  };
  const Case cases[] = {
      {OpponentDollUser, 1, 32, 48, 16, 25},  {OpponentHistory, 1, 32, 56, 16, 28},
      {OpponentStrong, 1, 32, 52, 16, 27},    {OpponentStrong, 2, 44, 40, 22, 21},
      {OpponentCloudFist, 1, 32, 48, 16, 24},
  };
  // A negative angle and one beyond a full turn (7.0 is more than 2 pi) show that the angle need
  // not be kept within a range.
  const double angles[] = {0.3, -2.0, 7.0};
  for (const Case& c : cases) {
    for (double a : angles) {
      Place(c.kind, c.state, FacingLeft, c.w, c.h);
      opponent.angle = a;
      const Drawn d = DrawOnce();
      EXPECT_TRUE(d.transformed);
      EXPECT_NEAR(d.transform.m[0][0], std::cos(a), 1e-6);
      EXPECT_NEAR(d.transform.m[0][1], std::sin(a), 1e-6);
      const D3DXVECTOR3 centre = DrawnCentre(d);
      EXPECT_NEAR(centre.x, 200 + c.cx, 1e-3) << c.kind << " " << a;
      EXPECT_NEAR(centre.y, 100 + c.cy, 1e-3) << c.kind << " " << a;
      // One call sets the turn and one puts the old transform back. Without the second, whatever
      // the sprite draws next would be turned as well.
      EXPECT_EQ(graphicsCounts.setTransforms, 2);
      D3DXMATRIX after;
      sprite->GetTransform(&after);
      // A turn left in place would show here as its sine, about 0.296 for the angle 0.3.
      EXPECT_EQ(after.m[0][1], 0.0f);
      EXPECT_EQ(after.m[0][0], 1.0f);
    }
  }
}

// The door guard is never knocked out and never turned.
TEST_F(Opponent, DoorGuardStandsUpright) {
  Place(OpponentDoorGuard, 3, FacingRight, 32, 48);
  opponent.angle = 1.0;
  EXPECT_FALSE(DrawOnce().transformed);
  // The angle of 1.0 is ignored altogether: the transform is not set even to an identity.
  EXPECT_EQ(graphicsCounts.setTransforms, 0);
}

// Knocked out, she spins off: clockwise when she faced left, the other way
// when she faced right, turning 10 radians a second about her centre.
TEST_F(Opponent, KnockOutSpinFollowsHerFall) {
  struct Case {
    int32_t kind, facing;
    double w, h, dy;  // the centre's drop below her box's middle
    // 10.0 / 32 is 0.3125 radians, so the sixth frame expects 1.875. With y pointing down the
    // screen, a positive angle turns clockwise.
    double turn;      // radians per frame at 1/32 s
  };
  const Case cases[] = {
      {OpponentCloudFist, FacingLeft, 32, 48, 0, 10.0 / 32},
      {OpponentCloudFist, FacingRight, 32, 48, 0, -10.0 / 32},
      {OpponentDollUser, FacingLeft, 32, 48, 1, 10.0 / 32},
      {OpponentStrong, FacingRight, 32, 52, 1, -10.0 / 32},
      {OpponentHistory, FacingLeft, 32, 56, 0, 10.0 / 32},
  };
  // A power of two is exact in binary, so the angle added up over the frames carries no rounding
  // from the step itself.
  frameDt = 1.0 / 32;
  for (const Case& c : cases) {
    Place(c.kind, 1, c.facing, c.w, c.h);
    // UpdateOpponent runs in this test, so the match's opponent id is made to agree with the
    // actor's kind; the tests that only draw leave it alone.
    opponentId = c.kind;
    opponent.hp = 0;
    opponent.blink = 0.9;
    opponent.vx = 300;
    opponent.vy = -300;
    for (int frame = 1; frame <= 6; ++frame) {
      UpdateOpponent();
      const Drawn d = DrawOnce();
      const double angle = c.turn * frame;
      EXPECT_NEAR(opponent.angle, angle, 1e-9);
      EXPECT_NEAR(d.transform.m[0][1], std::sin(angle), 1e-5) << c.kind << " frame " << frame;
      const D3DXVECTOR3 centre = DrawnCentre(d);
      // Measured from the position after the update, so the check holds wherever the fall has
      // carried her.
      EXPECT_NEAR(centre.x, opponent.x + c.w / 2, 1e-3);
      EXPECT_NEAR(centre.y, opponent.y + c.h / 2 + c.dy, 1e-3);
      EXPECT_EQ(d.alpha, 0x80);
    }
  }
}

// ---- The history opponent's wave ---------------------------------------------

class Wave : public Opponent {
 protected:
  // The base fixture is set up first, then she is placed in state 2, a wave coming down; x2 is the
  // left edge at which the column and its cap are drawn.
  void SetUp() override {
    Opponent::SetUp();
    Place(OpponentHistory, 2, FacingRight, 32, 56);
    opponent.x2 = 288;
  }
};

TEST_F(Wave, ColumnComesDownThenDrainsAway) {
  struct Case {
    int32_t state;
    double y2;
    int32_t top, h;  // the column's rectangle, h 0 when it has none yet
    float y, capY;
  };
  // In state 2 the column hangs from y 34 and grows: top is 40 - y2 and the cut ends at 392, so y2
  // -100 gives top 140 and height 252. In state 3 it drains: the cut starts at 0, height is 416 -
  // y2 and it is drawn at y2 - 2, so y2 100 gives height 316 at y 98 and its foot stays at 414.
  // Heights at or below nothing, as for y2 -354, leave the column out.
  const Case cases[] = {
      {2, -300.5, 340, 52, 34, 32}, {2, -100, 140, 252, 34, 32}, {2, 0, 40, 352, 34, 32},
      {2, 32, 8, 384, 34, 32},      {2, -352, 392, 0, 34, 32},   {2, -354, 394, 0, 34, 32},
      {3, 32.5, 0, 383, 30.5, 412}, {3, 100, 0, 316, 98, 412},   {3, 415.5, 0, 0, 413.5, 412},
      {3, 416, 0, 0, 414, 412},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y2);
    opponent.state = c.state;
    opponent.y2 = c.y2;
    const int32_t n = Record(DrawOpponent);
    // Three draws are her, the column and the cap. With no height the column is skipped but the
    // cap is still drawn, which is why it is read as the last draw.
    ASSERT_EQ(n, c.h > 0 ? 3 : 2);
    EXPECT_EQ(At(0).left, 432);  // she comes first
    if (c.h > 0) {
      const Drawn column = At(1);
      EXPECT_TRUE(CutFrom(column, 952, c.top, 64, c.h));
      EXPECT_EQ(column.x, 288);
      EXPECT_EQ(column.y, c.y);
      EXPECT_EQ(column.alpha, 255);
    }
    const Drawn cap = At(n - 1);
    EXPECT_TRUE(CutFrom(cap, 952, 16, 64, 4));
    EXPECT_EQ(cap.x, 288);
    EXPECT_EQ(cap.y, c.capY);
    EXPECT_TRUE(AllDrawsInsideAtlasCells());
  }
}

TEST_F(Wave, NoColumnAtRestOrOnceSheIsDown) {
  opponent.state = 1;
  EXPECT_EQ(Record(DrawOpponent), 1);
  opponent.state = 2;
  // In state 2 this y2 would give a column 352 high, so its absence must come from her being down.
  opponent.y2 = 0;
  opponent.hp = 0;
  opponent.blink = 0.5;
  EXPECT_EQ(Record(DrawOpponent), 1);
}

// Run by her match, every frame of a wave's journey is cut from the column.
TEST_F(Wave, JourneyOfAWaveStaysInItsCell) {
  frameDt = 1.0 / 64;
  opponentId = OpponentHistory;
  opponent.state = 1;
  opponent.timer = 0.99;
  opponent.param2 = 100;
  int columns = 0;
  // 256 frames of 1/64 second make four seconds of the match.
  for (int frame = 0; frame < 64 * 4; ++frame) {
    UpdateOpponent();
    // A count of three means that a column of some height was drawn in this frame.
    columns += Record(DrawOpponent) == 3;
    ASSERT_TRUE(AllDrawsInsideAtlasCells()) << frame;
  }
  // Keeps the cell check from passing on her picture alone: a column must have been seen for more
  // than a second's worth of frames.
  EXPECT_GT(columns, 64);
}

// ---- The boulder ----------------------------------------------------------

TEST_F(Opponent, BoulderRollsAfterHerAndFadesByItsTimer) {
  struct Case {
    int32_t state;
    double angle, timer;
    int32_t alpha;
  };
  // The boulder's timer serves directly as its alpha with the fraction dropped, 60.7 giving 60.
  // States 1, 3 and 4 cut the same picture.
  const Case cases[] = {{1, 0.0, 120, 120}, {1, 1.25, 120, 120}, {3, -0.6, 60.7, 60}, {4, 3.0, 5, 5}};
  for (const Case& c : cases) {
    Place(OpponentStrong, 4, FacingLeft, 32, 52);
    boulder = Actor{};
    boulder.state = c.state;
    boulder.x = 300;
    boulder.y = 256;
    boulder.w = boulder.h = 96;
    boulder.angle = c.angle;
    boulder.timer = c.timer;
    ASSERT_EQ(Record(DrawOpponent), 2);
    EXPECT_EQ(At(0).left, 752);
    const Drawn b = At(1);
    EXPECT_TRUE(CutFrom(b, 844, 232, 96, 96));
    EXPECT_EQ(b.alpha, c.alpha);
    EXPECT_NEAR(b.transform.m[0][1], std::sin(c.angle), 1e-6);
    const D3DXVECTOR3 centre = DrawnCentre(b);
    // The boulder turns about its own middle, 300 + 96 / 2 across and 256 + 96 / 2 down, with no
    // one-pixel drop.
    EXPECT_NEAR(centre.x, 348, 1e-3);
    EXPECT_NEAR(centre.y, 304, 1e-3);
    // Two for her and two for the boulder: each sets its turn and restores it, even at angle 0.
    EXPECT_EQ(graphicsCounts.setTransforms, 4);
  }
}

TEST_F(Opponent, BoulderOnlyWithTheStrongOpponent) {
  boulder.state = 1;
  boulder.w = boulder.h = 96;
  boulder.timer = 120;
  Place(OpponentStrong, 1, FacingRight, 32, 52);
  // The boulder is otherwise ready to be seen, so its state 0 alone hides it. Below, state 1 is
  // back and the different opponent hides it instead; Place leaves the boulder untouched.
  boulder.state = 0;
  EXPECT_EQ(Record(DrawOpponent), 1);
  boulder.state = 1;
  Place(OpponentCloudFist, 1, FacingRight, 32, 48);
  EXPECT_EQ(Record(DrawOpponent), 1);
}

}  // namespace
