// The door guard in her own arena: charges, jumps, shots and hops, and the
// commentary that comes once a round or again after she goes back down.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "match/opponents.h"
#include "match/round.h"
#include "match/state.h"

namespace {

// The top-tier arena; the player stands where the test puts her, out of
// reach of a touch (still flashing from an earlier hit).
void DoorGuardArena(double playerX, double playerY) {
  // Match index 4 must hold the door guard before ResetRound, as nothing here sets the opponent's
  // kind. The player's place and flash and the comment fields come after it, so that the reset
  // cannot overwrite them.
  for (int i = 0; i < kOpponentCount; ++i) matchOrder[i] = (i + 4) % kOpponentCount;
  matchOrder[4] = OpponentDoorGuard;
  matchIndex = 4;
  playMode = ModeNormal;
  matchAttempt = 1;
  ResetRound();
  player.x = playerX;
  player.y = playerY;
  player.blink = 0.5;
  frameDt = 1.0 / 64;
  commentEvent = 0;
  commentShown = 0;
}

// Sets state and place alone. Speed, facing, timer and param2 keep their earlier values, so a test
// must set those that its state uses.
void GuardAt(int32_t state, double x, double y) {
  opponent.state = state;
  opponent.x = x;
  opponent.y = y;
}

// Looks after each step, not before the first. Gives -1 at the limit, which is why callers assert
// a result above 0.
int StepUntilState(int32_t state, int limit) {
  for (int i = 1; i <= limit; ++i) {
    UpdateOpponent();
    if (opponent.state == state) return i;
  }
  return -1;
}

TEST(DoorGuard, FirstDescentEndsOnTheLowerLevel) {
  DoorGuardArena(560, 336);
  ASSERT_GT(StepUntilState(2, 64 * 4), 0);
  EXPECT_EQ(opponent.y, 336);
  EXPECT_EQ(opponent.timer, 0);
  EXPECT_EQ(opponent.x, 304);
}

struct ChoiceCase {
  const char* name;
  double guardX;
  double playerY;  // her feet at playerY + 48
  int32_t state;
  int32_t facing;
  double vx;
};

// From 160 to 480 she counts as in the middle and charges, both ends included; 159 and 481 are
// already at the side. Player's feet at 256 + 48 = 304 still count as up, while 305 makes her
// charge from the side too. The jump's speed goes by the side, not by how far out she is: 64 and
// 159 give the same 186.67.
const ChoiceCase choices[] = {
    {"MiddleChargesAtAPlayerUp", 304, 48, 3, FacingLeft, -256},
    {"LeftEdgeOfTheMiddleCharges", 160, 48, 3, FacingLeft, -256},
    {"RightEdgeOfTheMiddleCharges", 480, 48, 3, FacingLeft, -256},
    {"RightSideJumpsLeft", 481, 48, 5, FacingLeft, -213.33333333333334},
    {"LeftSideJumpsRight", 159, 48, 5, FacingRight, 186.66666666666669},
    {"FeetAt304TheSideDecides", 64, 256, 5, FacingRight, 186.66666666666669},
    {"FeetLowChargesFromTheSide", 576, 257, 3, FacingLeft, -256},
    {"ChargesRightTowardThePlayer", 64, 300, 3, FacingRight, 256},
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, AfterHalfASecondBelow) {
  const ChoiceCase& c = GetParam();
  // The charge to the right needs a player on her right. The jumps go by the side of the arena
  // instead: from 159 she jumps right although the player is at 100.
  DoorGuardArena(c.state == 3 && c.vx > 0 ? 400 : 100, c.playerY);
  GuardAt(2, c.guardX, 336);
  // One step brings the timer to exactly 0.5, which is not past it, so the choice falls on the
  // second step.
  opponent.timer = 0.5 - 1.0 / 64;
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 2) << "not before the half second has passed";
  UpdateOpponent();
  EXPECT_EQ(opponent.state, c.state);
  EXPECT_EQ(opponent.facing, c.facing);
  EXPECT_EQ(opponent.vx, c.vx);
  if (c.state == 5) {
    EXPECT_EQ(opponent.vy, -550);
    EXPECT_EQ(opponent.param2, 800);
    EXPECT_EQ(commentEvent, 0);
  } else {
    EXPECT_EQ(commentEvent, 20);
  }
}

INSTANTIATE_TEST_SUITE_P(DoorGuard, Choice, ::testing::ValuesIn(choices),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                           return info.param.name;
                         });

TEST(DoorGuard, ChargeReboundsOffTheWallOnlyAndComesDownToWaitAgain) {
  DoorGuardArena(100, 48);
  GuardAt(3, 304, 336);
  opponent.facing = FacingLeft;
  opponent.vx = -256;
  tileMap[5][11] = TileBreakable;  // no wall: she runs on through it
  tileMap[3][11] = TileSpring;
  ASSERT_GT(StepUntilState(4, 64 * 2), 0);
  EXPECT_EQ(opponent.x, 24);  // the border column's edge, cell 0 + 24
  // Three tenths of the charge speed of 256, reversed; she keeps facing the wall as she flies
  // back.
  EXPECT_DOUBLE_EQ(opponent.vx, 76.8);
  EXPECT_EQ(opponent.vy, -200);
  EXPECT_EQ(opponent.param2, 800);
  EXPECT_EQ(opponent.facing, FacingLeft);
  ASSERT_GT(StepUntilState(2, 64 * 2), 0);
  EXPECT_EQ(opponent.y, 336);
  EXPECT_EQ(opponent.timer, 0);
  EXPECT_GT(opponent.x, 24);
}

TEST(DoorGuard, ChargingRightSheSnapsEightInFromHerCell) {
  DoorGuardArena(100, 48);
  GuardAt(3, 500, 336);
  opponent.facing = FacingRight;
  opponent.vx = 256;
  ASSERT_GT(StepUntilState(4, 64 * 2), 0);
  EXPECT_EQ(opponent.x, 18 * 32 + 8);
  EXPECT_DOUBLE_EQ(opponent.vx, -76.8);
}

TEST(DoorGuard, ChargeAnnouncedOnceARound) {
  DoorGuardArena(100, 336);
  GuardAt(2, 304, 336);
  opponent.timer = 0.6;
  UpdateOpponent();
  EXPECT_EQ(commentEvent, 20);
  // The second charge runs without another reset, so event 20 is already used. The old value is
  // cleared first, or it would look like a new announcement.
  commentEvent = 0;
  GuardAt(2, 304, 336);
  opponent.timer = 0.6;
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 3);
  EXPECT_EQ(commentEvent, 0);
}

TEST(DoorGuard, JumpLandsOnTheMiddleLedgeFacingThePlayer) {
  // The jump carries her about 250 px left, to near x 310, so the player at 500 is behind her when
  // she lands and she has to turn.
  DoorGuardArena(500, 48);
  GuardAt(5, 560, 336);
  opponent.vx = -213.33333333333334;
  opponent.vy = -550;
  opponent.param2 = 800;
  opponent.facing = FacingLeft;
  ASSERT_GT(StepUntilState(6, 64 * 3), 0);
  EXPECT_EQ(opponent.y, 240);
  EXPECT_EQ(opponent.timer, 0);
  EXPECT_EQ(opponent.facing, FacingRight);  // the player is right of her now
}

void GuardOnLedge() {
  GuardAt(6, 300, 240);
  opponent.facing = FacingLeft;
  opponent.timer = 0.5;
  opponent.param2 = 800;  // from her jump
}

TEST(DoorGuard, ShotFliesAt180FromHerCornerAtThePlayersCorner) {
  DoorGuardArena(100, 336);
  GuardOnLedge();
  UpdateOpponent();
  const Actor& shot = objects[0];
  EXPECT_EQ(shot.state, 1);
  EXPECT_EQ(shot.kind, KindGuardShot);
  EXPECT_EQ(shot.x, 292);
  EXPECT_EQ(shot.y, 248);
  // The aim runs from corner to corner, not from where the shot appears: dx -200, dy 96 and d
  // about 221.8 give roughly -162 across and 78 down.
  double dx = 100 - 300.0, dy = 336 - 240.0, d = std::sqrt(dx * dx + dy * dy);
  EXPECT_DOUBLE_EQ(shot.vx, 180 * dx / d);
  EXPECT_DOUBLE_EQ(shot.vy, 180 * dy / d);
  EXPECT_EQ(commentEvent, 22);
  EXPECT_EQ(opponent.state, 6);

  // While it flies she waits; once it is gone she fires again, unannounced.
  commentEvent = 0;
  // Moving the shot makes a relaunch visible, since that would put x back to 292.
  objects[0].x = 200;
  UpdateOpponent();
  EXPECT_EQ(objects[0].x, 200);
  objects[0].state = 0;
  opponent.facing = FacingRight;
  UpdateOpponent();
  EXPECT_EQ(objects[0].state, 1);
  EXPECT_EQ(objects[0].x, 324);
  EXPECT_EQ(commentEvent, 0);
}

// The two corners coincide, so the distance is 0 and there is no direction to scale; the full 180
// goes into vy.
TEST(DoorGuard, ShotAtAPlayerOnHerCornerGoesStraightDown) {
  DoorGuardArena(300, 240);
  GuardOnLedge();
  UpdateOpponent();
  EXPECT_EQ(objects[0].state, 1);
  EXPECT_EQ(objects[0].vx, 0);
  EXPECT_EQ(objects[0].vy, 180);
}

TEST(DoorGuard, PlayerOnTheTopLevelSendsHerUpAfterHer) {
  DoorGuardArena(100, 64);
  GuardOnLedge();
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 7);
  EXPECT_EQ(opponent.vy, -600);
  EXPECT_EQ(objects[0].state, 0);
  ASSERT_GT(StepUntilState(8, 64 * 3), 0);
  EXPECT_EQ(opponent.y, 48);
  ASSERT_GT(StepUntilState(9, 64), 0);
  // While she hops, vx is a plain speed and facing carries the direction, so it is positive
  // although she faces left.
  EXPECT_EQ(opponent.vx, 200);
  EXPECT_EQ(opponent.vy, -260);
  EXPECT_EQ(opponent.facing, FacingLeft);
  EXPECT_EQ(commentEvent, 24);
}

TEST(DoorGuard, HopsTurnAtAWallAhead) {
  DoorGuardArena(100, 48);
  GuardAt(9, 340, 48);
  opponent.facing = FacingRight;
  opponent.vx = 200;
  opponent.vy = -260;
  opponent.param2 = 800;
  // Her probe is 32 px below her top, in row 1 or 2 as she hops; any code
  // from wall up turns her.
  tileMap[12][1] = TileBreakable;
  tileMap[12][2] = TileSpring;
  double before = opponent.x;
  // The bound at 400 ends the loop if she misses the wall, so the test fails instead of hanging.
  while (opponent.facing == FacingRight && opponent.x < 400) {
    before = opponent.x;
    UpdateOpponent();
  }
  EXPECT_EQ(opponent.facing, FacingLeft);
  EXPECT_DOUBLE_EQ(opponent.x, before - 200 / 64.0 + 2);
  // In the turning frame she ends 3.125 - 2 = 1.125 px left of where she was, so this asks that
  // she stood below 361 before it: she turned on reaching the column that starts at 384.
  EXPECT_LT(opponent.x + 24 + 200 / 64.0, 12 * 32 + 3);
}

TEST(DoorGuard, HopFallSpeedHeldAt400) {
  DoorGuardArena(100, 48);
  // High above the floor, so that no landing interrupts. Gravity adds 800 / 64 = 12.5 to 390, and
  // the 402.5 is cut to 400.
  GuardAt(9, 300, -400);
  opponent.facing = FacingLeft;
  opponent.vx = 200;
  opponent.vy = 390;
  opponent.param2 = 800;
  UpdateOpponent();
  EXPECT_EQ(opponent.vy, 400);
  UpdateOpponent();
  EXPECT_EQ(opponent.vy, 400);
}

TEST(DoorGuard, GoingBackDownRearmsShotAndHopEvents) {
  DoorGuardArena(100, 336);
  commentUnseen[22] = 0;
  commentUnseen[24] = 0;
  commentUnseen[20] = 0;
  // The flags are cleared again after each pass, so the second one shows that 22 and 24 come back
  // on every descent, while 20 stays used for the round.
  for (int round = 0; round < 2; ++round) {
    GuardAt(9, 300, 40);
    opponent.facing = FacingLeft;
    opponent.vx = 200;
    opponent.vy = 100;
    opponent.param2 = 800;
    commentEvent = 0;
    ASSERT_GT(StepUntilState(1, 64), 0);
    EXPECT_EQ(opponent.y, 48);
    EXPECT_EQ(opponent.vy, 100);
    EXPECT_EQ(opponent.param2, 700);
    EXPECT_EQ(commentEvent, 26) << "every time";
    EXPECT_EQ(commentUnseen[22], 1);
    EXPECT_EQ(commentUnseen[24], 1);
    EXPECT_EQ(commentUnseen[20], 0);
    commentUnseen[22] = 0;
    commentUnseen[24] = 0;
  }
  commentUnseen[22] = 1;
  GuardOnLedge();
  UpdateOpponent();
  EXPECT_EQ(commentEvent, 22);
}

// At 240 the player still counts as up, unlike at 336 in the test before, so landing at 48 starts
// another hop instead of the descent.
TEST(DoorGuard, PlayerStillUpKeepsHerHopping) {
  DoorGuardArena(100, 240);
  GuardAt(9, 300, 40);
  opponent.facing = FacingLeft;
  opponent.vx = 200;
  opponent.vy = 100;
  opponent.param2 = 800;
  for (int i = 0; i < 64 * 4; ++i) {
    UpdateOpponent();
    ASSERT_EQ(opponent.state, 9);
    ASSERT_LE(opponent.y, 48);
  }
}

// From her first descent, with the player up on the left of the top level:
// charge, rebound, jump to the ledge, up to the top, hops; when the player
// drops down she goes back down.
TEST(DoorGuard, WholeCycleThroughTheArena) {
  DoorGuardArena(100, 48);
  std::vector<int32_t> states{opponent.state};
  std::vector<int32_t> events;
  for (int i = 0; i < 64 * 12; ++i) {
    UpdateOpponent();
    if (opponent.state != states.back()) states.push_back(opponent.state);
    // An event that stays shown over several frames is listed once.
    if (commentShown && (events.empty() || events.back() != commentEvent)) {
      events.push_back(commentEvent);
    }
    if (opponent.state == 9 && player.y < 100) player.y = 336;
    if (opponent.state == 1 && states.size() > 1) break;
  }
  // The rebound leaves the wall at 24 with 76.8 px/s and lasts about half a second, so she lands
  // near 62, left of 160. That is why the second 2 leads to a jump and not to another charge.
  const std::vector<int32_t> expected{1, 2, 3, 4, 2, 5, 6, 7, 8, 9, 1};
  EXPECT_EQ(states, expected);
  const std::vector<int32_t> expectedEvents{20, 24, 26};
  EXPECT_EQ(events, expectedEvents);
  EXPECT_EQ(objects[0].state, 0);  // never below the ledge's shooting height
}

TEST(DoorGuard, HerDescentOntoThePlayersStartDownsHer) {
  DoorGuardArena(304, 336);
  // Undoes the helper's flash, so that the touch counts.
  player.blink = 1.0;
  ASSERT_GT(StepUntilState(2, 64 * 4), 0);
  EXPECT_EQ(player.hp, 0);
  EXPECT_EQ(player.vy, -200);
  EXPECT_EQ(commentEvent, 21);
}

}  // namespace
