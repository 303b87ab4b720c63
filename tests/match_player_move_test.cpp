/*
 * Checks how UpdatePlayer moves her through the tile map: landing, falling, jumping, crouching,
 * walking, ice, lifts, spikes, the death fall and gap journeys. A test lays tiles or lifts in an
 * arena without a floor, sets her state and the held buttons, then steps whole frames and reads
 * the global player record. SetUpArena rebuilds the map, so tiles have to be laid after it, and
 * again for each case that calls it. Her y is the top of her box and grows downward; she is 48 px
 * high standing and 32 crouched, and changes between the two keep her feet in place.
 */
#include <gtest/gtest.h>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "host/input.h"
#include "match/player.h"
#include "match/state.h"
#include "tests/support/match_arena.h"

namespace {

// Exact in binary, so speeds built up over many frames can be compared without a tolerance.
constexpr double kDt = 1.0 / 64;

// An empty arena inside its wall ring, with the player standing at (x, y).
void SetUpArena(double x, double y) {
  // No floor row is asked for; a test that wants ground lays it with FillRow.
  BuildEmptyArena(-1);
  PlacePlayerStanding(x, y);
  ClearMatchRecords();
  roundLostTime = 0;
  roundIntroTime = 0;
  roundClearTime = 0;
  opponentId = OpponentDoorGuard;
  matchAttempt = 1;
  commentEvent = 0;
  commentShown = 0;
  ReleaseAllInput();
  frameDt = kDt;
}

void FillRow(int row, int32_t tile, int from = 1, int to = kMapColumns - 2) {
  // Both ends are included, and the defaults leave out the first and last columns, which belong to
  // the wall ring.
  for (int c = from; c <= to; ++c) tileMap[c][row] = tile;
}

void Step(int frames = 1) {
  for (int i = 0; i < frames; ++i) UpdatePlayer();
}

class PlayerMove : public ::testing::Test {
 protected:
  void SetUp() override { SetUpArena(96, 112); }
};

// ---- Landing and falling -----------------------------------------------------

TEST_F(PlayerMove, LandsOnEverySupportingTileWithHerFeetOnItsTop) {
  struct Case {
    int32_t floor;
    bool lands;
  };
  // She starts 12 px above the row. On a tile that does not carry her she has to get past y 112
  // within the 40 frames.
  const Case cases[] = {
      {TileWall, true},  {TileJumpThrough, true}, {TileBreakable, true}, {TileSpring, true},
      {TileIce, true},   {TileEmpty, false},      {TileOpening, false},
  };
  for (const Case& c : cases) {
    SetUpArena(96, 100);
    FillRow(5, c.floor);
    player.state = PlayerAir;
    latchButton1 = 0;
    for (int i = 0; i < 40 && player.state != PlayerStand; ++i) Step();
    if (c.lands) {
      EXPECT_EQ(player.state, PlayerStand) << c.floor;
      EXPECT_EQ(player.y, 112) << c.floor;  // feet on 160, the floor row's top
      EXPECT_EQ(player.vy, 0) << c.floor;
      // Landing latches the jump button, so one still held from the air does not set off another
      // jump.
      EXPECT_EQ(latchButton1, 1) << c.floor;
    } else {
      EXPECT_EQ(player.state, PlayerAir) << c.floor;
      EXPECT_GT(player.y, 112) << c.floor;
    }
  }
}

TEST_F(PlayerMove, FallSpeedDropsBackTo400WhenItReaches600) {
  SetUpArena(96, 32);
  player.state = PlayerAir;
  Step(30);
  // Gravity adds 1250 / 64 = 19.53125 a frame. The 31st would give 605.47, which is over the limit
  // and is replaced by 400; ten more frames then bring it to 595.3, just short of a second reset.
  EXPECT_EQ(player.vy, 30 * 1250.0 / 64);  // 585.9375
  Step();
  EXPECT_EQ(player.vy, 400);
  for (int i = 0; i < 10; ++i) {
    Step();
    EXPECT_LT(player.vy, 600);
  }
}

TEST_F(PlayerMove, JumpThroughIsRisenThroughAndStoodOnButNotFromInside) {
  FillRow(4, TileJumpThrough);  // top at 128
  SetUpArena(96, 150);
  FillRow(4, TileJumpThrough);
  player.state = PlayerAir;
  player.vy = -300;
  Step();
  EXPECT_LT(player.y, 150);  // rose into the row

  struct Case {
    double feet;
    bool lands;
  };
  // Feet above the top, or at most 1.5 px inside it, land; deeper ones fall on.
  const Case cases[] = {{127, true}, {129.4, true}, {129.5, false}, {140, false}};
  for (const Case& c : cases) {
    SetUpArena(96, c.feet - 48);
    FillRow(4, TileJumpThrough);
    player.state = PlayerAir;
    player.vy = 100;
    Step();
    EXPECT_EQ(player.state == PlayerStand, c.lands) << c.feet;
    if (c.lands) {
      // Wherever her feet were, she is set on the tile's top: 128 - 48 = 80.
      EXPECT_EQ(player.y, 80) << c.feet;
    }
  }
}

TEST_F(PlayerMove, RisingUnderAWallStopsWithoutMoving) {
  FillRow(2, TileWall);  // bottom at 96
  // Her head is already 4 px inside the row, and she is not pushed out of it; the rise is just
  // cancelled.
  player.y = 92;
  player.state = PlayerAir;
  player.vy = -350;
  Step();
  EXPECT_EQ(player.y, 92);
  EXPECT_EQ(player.vy, 0);
}

// ---- Jumping ----------------------------------------------------------------

TEST_F(PlayerMove, JumpSpeedComesFromTheTileUnderHerFeet) {
  // The spring gives 520 with or without Up. Elsewhere Up raises the jump from 350 to 430, and
  // both stronger jumps use the high state, in which she steers at half speed.
  struct Case {
    int32_t floor;
    bool up;
    double vy;
    int32_t state;
  };
  const Case cases[] = {
      {TileSpring, false, -520, PlayerHighAir}, {TileSpring, true, -520, PlayerHighAir},
      {TileWall, true, -430, PlayerHighAir},    {TileWall, false, -350, PlayerAir},
      {TileJumpThrough, false, -350, PlayerAir}, {TileIce, true, -430, PlayerHighAir},
  };
  for (const Case& c : cases) {
    SetUpArena(96, 112);
    FillRow(5, c.floor);
    heldButton1 = 1;
    heldUp = c.up ? 1 : 0;
    Step();
    EXPECT_EQ(player.vy, c.vy) << c.floor << " up " << c.up;
    EXPECT_EQ(player.state, c.state) << c.floor << " up " << c.up;
    EXPECT_EQ(player.y, 112) << "no flight in the frame of the jump";
    EXPECT_EQ(latchButton1, 1);
  }
}

TEST_F(PlayerMove, HigherJumpsRiseHigher) {
  struct Case {
    int32_t floor;
    bool up;
  };
  const Case cases[] = {{TileWall, false}, {TileWall, true}, {TileSpring, false}};
  double apex[3];
  for (int i = 0; i < 3; ++i) {
    SetUpArena(96, 336);
    FillRow(12, cases[i].floor);
    heldButton1 = 1;
    heldUp = cases[i].up ? 1 : 0;
    // The smallest y is the highest point. With speeds of 350, 430 and 520 and a gravity of 1250,
    // v * v / 2500 gives rises of about 49, 74 and 108 px. The strongest takes some 27 frames to
    // its top, so 80 are plenty, and the start at 336 leaves room above.
    apex[i] = player.y;
    for (int f = 0; f < 80; ++f) {
      Step();
      if (player.y < apex[i]) apex[i] = player.y;
    }
  }
  EXPECT_LT(apex[1], apex[0]);
  EXPECT_LT(apex[2], apex[1]);
}

TEST_F(PlayerMove, HeldJumpButtonDoesNotJumpAgainAfterLanding) {
  FillRow(5, TileWall);
  heldButton1 = 1;
  Step();
  ASSERT_EQ(player.state, PlayerAir);
  // Without the new latch on landing, this cleared one would let the held button jump again at
  // once.
  latchButton1 = 0;  // as if released and pressed again in the air: still one jump
  for (int i = 0; i < 120 && player.state != PlayerStand; ++i) Step();
  ASSERT_EQ(player.state, PlayerStand);
  Step(5);
  EXPECT_EQ(player.state, PlayerStand);
}

TEST_F(PlayerMove, JumpFromACrouchStandsUpFirstAndNeedsRoom) {
  FillRow(5, TileWall);
  heldDown = 1;
  Step();
  ASSERT_EQ(player.state, PlayerCrouch);
  EXPECT_EQ(player.y, 128);
  EXPECT_EQ(player.h, 32);
  heldButton1 = 1;
  Step();
  // Down is still held, yet the jump wins. Standing up moves the top from 128 to 112 and so keeps
  // the feet at 160.
  EXPECT_EQ(player.state, PlayerAir);
  EXPECT_EQ(player.h, 48);
  EXPECT_EQ(player.y, 112);

  SetUpArena(96, 112);
  FillRow(5, TileWall);
  // The row fills y 96 to 128, where a standing box from 112 to 160 would need space, so the jump
  // is refused and she stays down.
  FillRow(3, TileWall);  // 16 px above the crouched top
  heldDown = 1;
  Step();
  heldButton1 = 1;
  Step();
  EXPECT_EQ(player.state, PlayerCrouch);
}

TEST_F(PlayerMove, LowCeilingKeepsHerCrouched) {
  FillRow(5, TileWall);
  heldDown = 1;
  Step();
  tileMap[3][3] = TileWall;  // 32 px above the crouched top at x + 8 only
  heldDown = 0;
  Step();
  EXPECT_EQ(player.state, PlayerCrouch);
  // No new key press is needed: the wish to stand is tested again in the next frame, and she rises
  // as soon as there is room.
  tileMap[3][3] = TileEmpty;
  Step();
  EXPECT_EQ(player.state, PlayerStand);
  EXPECT_EQ(player.y, 112);
}

// ---- Walking ----------------------------------------------------------------

TEST_F(PlayerMove, WalkingSpeedsByState) {
  struct Case {
    int32_t state;
    bool right;
    double perSecond;
  };
  const Case cases[] = {
      {PlayerStand, true, 150},   {PlayerStand, false, -150}, {PlayerCrouch, true, 120},
      {PlayerAir, true, 150},     {PlayerHighAir, false, -75},
  };
  for (const Case& c : cases) {
    SetUpArena(288, 112);
    FillRow(5, TileWall);
    if (c.state == PlayerCrouch) {
      heldDown = 1;
      Step();
    } else if (c.state != PlayerStand) {
      // Below the floor row, which ends at 192. Rising at 100 px a second she gains only 4 to 5 px
      // before falling, so in 8 frames she neither bumps her head nor lands.
      player.y = 200;
      player.state = c.state;
      player.vy = -100;
    }
    // Taken after the crouch step, so that only the walking frames are measured; 8 frames are an
    // eighth of a second, 18.75 px at 150.
    double x0 = player.x;
    heldRight = c.right;
    heldLeft = !c.right;
    Step(8);
    EXPECT_DOUBLE_EQ(player.x - x0, c.perSecond / 8) << c.state;
    EXPECT_EQ(player.facing, c.right ? FacingRight : FacingLeft);
  }
}

TEST_F(PlayerMove, WallStopsTheStepButTurnsHer) {
  FillRow(5, TileWall);
  tileMap[4][3] = TileWall;  // at head height, x 128, just within a step's reach
  // Her 32 px box already overlaps the wall at 128, yet she does not count as blocked until she
  // steps: the test points lie inside her sides. A step is 150 / 64 = 2.34 px.
  player.x = 102;
  player.facing = FacingLeft;
  heldRight = 1;
  Step();
  EXPECT_EQ(player.x, 102);
  EXPECT_EQ(player.facing, FacingRight);
  heldLeft = 1;  // right wins while both are held
  Step();
  EXPECT_EQ(player.x, 102);
}

TEST_F(PlayerMove, PoseStopsWalkingOnTheGroundButNotInTheAir) {
  FillRow(5, TileWall);
  player.timer = 0.15;
  heldRight = 1;
  Step();
  EXPECT_EQ(player.x, 96);
  // Under the floor and rising slowly, so she remains in the air for this frame.
  player.y = 200;
  player.state = PlayerAir;
  player.vy = -100;
  player.timer = 0.15;
  Step();
  EXPECT_GT(player.x, 96);
}

TEST_F(PlayerMove, GroundPoseHoldsEverythingButTheIceSlide) {
  // A running pose ignores Down, the release of Down and the jump button, so her state stays as it
  // was. Ice still carries her, at 0.7 of walking speed: 1.640625 px in the frame.
  struct Case {
    const char* what;
    bool crouched, down, jump, ice;
    int32_t state;   // after one frame with a swing pose running
    double dx;
  };
  const Case cases[] = {
      {"crouch", false, true, false, false, PlayerStand, 0},
      {"stand up", true, false, false, false, PlayerCrouch, 0},
      {"jump", false, false, true, false, PlayerStand, 0},
      {"ice slide", false, false, false, true, PlayerStand, 0.7 * 150 / 64},
  };
  for (const Case& c : cases) {
    SetUpArena(96, 112);
    FillRow(5, c.ice ? TileIce : TileWall);
    if (c.crouched) {
      player.state = PlayerCrouch;
      player.h = 32;
      player.y = 128;
    }
    player.timer = 0.15;
    heldDown = c.down;
    heldButton1 = c.jump;
    Step();
    EXPECT_EQ(player.state, c.state) << c.what;
    EXPECT_DOUBLE_EQ(player.x - 96, c.dx) << c.what;
  }
}

TEST_F(PlayerMove, IceSlidesHerOnUntilAWallSnapsHer) {
  FillRow(5, TileIce);
  player.facing = FacingRight;
  // No direction is held; she slides the way she faces.
  Step(4);
  EXPECT_DOUBLE_EQ(player.x, 96 + 4 * 0.7 * 150 / 64);

  tileMap[5][4] = TileWall;  // wall at x 160, beside her
  // Ten frames would take her 16.4 px, to 142, but the wall stops her at 135, where x + 25 lies on
  // its near face at 160.
  player.x = 126;
  Step(10);
  EXPECT_EQ(player.x, 32 * 4 + 7);

  SetUpArena(200, 112);
  FillRow(5, TileIce);
  tileMap[5][4] = TileWall;  // wall at 160..192, to her left
  player.x = 195;
  player.facing = FacingLeft;
  Step(10);
  // The mirror case: 185 + 7 = 192, the right face of the wall.
  EXPECT_EQ(player.x, 32 * 6 - 7);

  // At the ice's edge, with no floor under one side, she stands.
  SetUpArena(96, 112);
  FillRow(5, TileIce, 1, 3);
  // Her box reaches to 132 while the ice ends at 128.
  player.x = 100;
  player.facing = FacingRight;
  Step();
  EXPECT_EQ(player.x, 100);
}

// ---- Walking off, lifts -------------------------------------------------------

TEST_F(PlayerMove, WalksOffALedgeIntoTheAir) {
  FillRow(5, TileWall, 1, 3);  // floor ends at x 128
  player.x = 100;
  heldRight = 1;
  for (int i = 0; i < 30 && player.state == PlayerStand; ++i) Step();
  EXPECT_EQ(player.state, PlayerAir);
  // She keeps standing until the point 8 px in from her left side has left the floor, not when her
  // middle does.
  EXPECT_GE(player.x + 8, 128);
}

TEST_F(PlayerMove, WalkingOffFromACrouchStandsHerUp) {
  FillRow(5, TileWall, 1, 2);  // nothing under her at x 96 to 128
  player.state = PlayerCrouch;
  player.h = 32;
  player.y = 128;
  heldDown = 1;
  // Set without her being on any lift, to show that leaving the ground clears the flag regardless.
  lifts[1].carrying = 1;
  Step();
  EXPECT_EQ(player.state, PlayerAir);
  EXPECT_EQ(player.h, 48);
  EXPECT_EQ(player.y, 112);
  EXPECT_EQ(lifts[1].carrying, 0);
  EXPECT_EQ(onLift, 0);
}

TEST_F(PlayerMove, LandsOnALiftAndStaysOnItWithinItsWindow) {
  // The top is at 200, so she has to come to rest at 200 - 48 = 152.
  lifts[2] = Lift{LiftVertical, 100, 200, 0, 0, 400, 0};
  player.x = 90;  // middle 106, within (92, 140)
  player.y = 140;
  player.state = PlayerAir;
  player.vy = 200;
  for (int i = 0; i < 10 && player.state != PlayerStand; ++i) Step();
  ASSERT_EQ(player.state, PlayerStand);
  EXPECT_EQ(player.y, 152);
  EXPECT_EQ(onLift, 1);
  EXPECT_EQ(liftIndex, 2);
  EXPECT_EQ(lifts[2].carrying, 1);

  struct Case {
    double middle;
    bool stays;
  };
  // Once aboard, her middle may lie from 6 px left of the lift's x to 38 px right of it, both ends
  // included: 94 to 138 for a lift at 100. That is 2 px tighter on each side than the window for
  // landing.
  const Case cases[] = {{94, true}, {93.9, false}, {138, true}, {138.1, false}};
  for (const Case& c : cases) {
    // The lift and arena are shared by the rows, so all that a fall from the previous one changed
    // is put back here.
    player.state = PlayerStand;
    player.x = c.middle - 16;
    player.y = 152;
    onLift = 1;
    lifts[2].carrying = 1;
    Step();
    EXPECT_EQ(player.state == PlayerStand, c.stays) << c.middle;
    EXPECT_EQ(lifts[2].carrying == 1, c.stays) << c.middle;
  }
}

TEST_F(PlayerMove, LeavingOneOfTwoOverlappingLiftsReleasesBoth) {
  lifts[0] = Lift{LiftVertical, 100, 200, 0, 0, 400, 0};
  lifts[1] = Lift{LiftVertical, 104, 200, 0, 0, 400, 0};
  player.x = 92;
  player.y = 140;
  player.state = PlayerAir;
  player.vy = 200;
  for (int i = 0; i < 10 && player.state != PlayerStand; ++i) Step();
  ASSERT_EQ(player.state, PlayerStand);
  // Both lifts take her in the same landing and the later slot is the one remembered. Clearing
  // only that one on leaving would make the other go on carrying nobody.
  EXPECT_EQ(liftIndex, 1);
  EXPECT_EQ(lifts[0].carrying, 1);
  EXPECT_EQ(lifts[1].carrying, 1);

  // Landing set the latch, so it has to be cleared before a jump can start.
  latchButton1 = 0;
  heldButton1 = 1;
  Step();
  ASSERT_EQ(player.state, PlayerAir);
  EXPECT_EQ(lifts[0].carrying, 0);
  EXPECT_EQ(lifts[1].carrying, 0);
}

// ---- Spikes, the death fall, gaps ---------------------------------------------

TEST_F(PlayerMove, SpikesDownHerOnlyMoreThan12PxDeep) {
  // Exactly 12 px is harmless. Beyond that the hit points drop to 0 from any count, and a blink of
  // 0.5 gives no protection.
  struct Case {
    double depth;
    int32_t hp;
    double blink;
    bool downed;
  };
  const Case cases[] = {
      {12, 1, 1.0, false}, {12.5, 1, 1.0, true}, {12.5, 3, 1.0, true}, {12.5, 2, 0.5, true},
      {20, 1, 1.0, true},
  };
  for (const Case& c : cases) {
    SetUpArena(96, 0);
    FillRow(6, TileSpikes);  // row top at 192
    // Puts her feet the given depth below the top of the spikes.
    player.y = 192 + c.depth - 48;
    player.hp = c.hp;
    player.blink = c.blink;
    Step();
    EXPECT_EQ(player.hp == 0, c.downed) << c.depth;
    if (c.downed) {
      EXPECT_EQ(player.blink, 0.99);
      EXPECT_EQ(player.vy, -250);
      // x2 and y2 start as a copy of her position; the fall moves the copy, while x and y stay
      // put.
      EXPECT_EQ(player.x2, player.x);
      EXPECT_EQ(player.y2, player.y);
      EXPECT_EQ(commentEvent, 14);
    }
  }
}

TEST_F(PlayerMove, DeathFallLasts64FramesThenStartsTheLostSequence) {
  player.hp = 0;
  player.blink = 0.99;
  player.vy = -250;
  player.x2 = player.x;
  player.y2 = player.y;
  roundIntroTime = 1.5;
  // The blink loses 1 a second: 0.99 - 63 / 64 is still about 0.006, and the 64th frame takes it
  // below 0, which ends the fall.
  Step(63);
  EXPECT_EQ(player.state, PlayerStand);
  EXPECT_EQ(roundLostTime, 0);
  EXPECT_EQ(player.x, 96);
  EXPECT_EQ(player.y, 112);
  EXPECT_GT(player.y2, 112);  // her figure drops
  Step();
  EXPECT_EQ(player.state, PlayerGone);
  EXPECT_EQ(player.blink, 0);
  EXPECT_EQ(roundLostTime, 0.1);
  // The intro was still running and is cut off when the lost sequence starts.
  EXPECT_EQ(roundIntroTime, 0);
  EXPECT_EQ(bannerX, 140);
  EXPECT_EQ(bannerY, 112);
  EXPECT_EQ(bannerAlpha, 0);
}

TEST_F(PlayerMove, GapJourneyTakesAQuarterSecondAndLeavesHerInvulnerable) {
  FillRow(5, TileWall);
  gaps[4] = Gap{GapOpen, GapEntrance, 96, 128};
  gaps[5] = Gap{GapOpen, GapExit, 448, 300};
  Step();
  // The frame of entering only sets the mark; she stays at the entrance while the journey runs.
  ASSERT_EQ(player.blink, 3.0);
  EXPECT_EQ(lastGap, 4);
  Step(15);
  EXPECT_EQ(player.x, 96);
  // The 16th frame completes the quarter second, 16 / 64. She comes out at the exit's x and 16 px
  // above its y, 300 - 16 = 284.
  Step();
  EXPECT_EQ(player.x, 448);
  EXPECT_EQ(player.y, 284);
  EXPECT_EQ(player.blink, 0.99);
  gaps[4].state = GapClosed;
  // 0.99 down to below 0.3 at 1/1.5 a second: 1.035 s
  int frames = 0;
  while (player.blink != 1.0 && frames < 200) {
    Step();
    ++frames;
  }
  // 1.035 * 64 = 66.24 frames, rounded up to the one that passes 0.3 and puts the blink back to
  // 1.0.
  EXPECT_EQ(frames, 67);
}

}  // namespace
