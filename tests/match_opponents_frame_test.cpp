// The opponents' common frame: knock-out fall, spirit hold, recovery, contact;
// and the two opponents that act only through it or a simple cycle, the hider
// and the doll user.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "match/hiding_spots.h"
#include "match/opponents.h"
#include "match/random.h"
#include "match/state.h"
#include "tests/support/match_arena.h"

namespace {

// An empty walled arena, the player standing at (300, 336), the opponent of
// `id` away at the left in a state that does nothing (99).
void BareArena(int32_t id) {
  BuildEmptyArena(0);
  ClearMatchRecords();
  PlacePlayerStanding(300, 336);
  opponent.kind = id;
  opponent.state = 99;
  opponent.hp = 3;
  // Must be 1.0 for contact to work: below it she is in her hit flash and cannot touch.
  opponent.blink = 1.0;
  opponent.x = 40;
  opponent.y = 40;
  opponent.w = 32;
  opponent.h = 48;
  opponentId = id;
  // Arms the comment events, so that a test sees whichever one is raised.
  for (uint8_t& u : commentUnseen) u = 1;
  commentEvent = 0;
  commentShown = 0;
  roundClearTime = 0;
  bannerX = bannerY = bannerAlpha = 0;
  playMode = ModeNormal;
  matchIndex = 4;
  blockBreakRequest = 0;
  frameDt = 1.0 / 64;
}

// Returns the limit when she is still there, so the caller has to check her state as well.
int StepUntilGone(int limit) {
  int frames = 0;
  while (opponent.state != 0 && frames < limit) {
    UpdateOpponent();
    ++frames;
  }
  return frames;
}

class KnockOut : public ::testing::TestWithParam<int32_t> {};

TEST_P(KnockOut, FallEndsInTheClearOnce) {
  BareArena(GetParam());
  opponent.state = 1;
  opponent.hp = 0;
  opponent.blink = 0.9;
  opponent.vx = 150;
  opponent.vy = -150;
  opponent.facing = FacingLeft;
  double x0 = opponent.x;

  // Blink falls 1/128 a frame from 0.9: still 0.0016 after 115 frames.
  EXPECT_EQ(StepUntilGone(115), 115);
  EXPECT_NE(opponent.state, 0);
  EXPECT_EQ(roundClearTime, 0);
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 0);
  // The clear timer starts at 0.1, not 0, because 0 stands for no clear under way.
  EXPECT_EQ(roundClearTime, 0.1);
  EXPECT_EQ(bannerX, 168);
  EXPECT_EQ(bannerY, 112);
  EXPECT_EQ(bannerAlpha, 0);
  // Her sideways speed stays constant through the fall: 116 frames at 150 px/s are 271.875 px.
  EXPECT_DOUBLE_EQ(opponent.x, x0 + 150 * 116 / 64.0);
  EXPECT_DOUBLE_EQ(opponent.angle, 10 * 116 / 64.0);
  EXPECT_EQ(player.hp, 1);

  // She is gone by now, and a further update must not set the running clear back to 0.1.
  roundClearTime = 0.5;
  UpdateOpponent();
  EXPECT_EQ(roundClearTime, 0.5);
}

INSTANTIATE_TEST_SUITE_P(EveryOpponent, KnockOut,
                         ::testing::Values(OpponentDoorGuard, OpponentDollUser, OpponentHistory,
                                           OpponentHider, OpponentStrong, OpponentCloudFist));

TEST(KnockOutFall, SpinsTheOtherWayFacingRightAndNeverTouches) {
  BareArena(OpponentCloudFist);
  opponent.state = 1;
  opponent.hp = 0;
  opponent.blink = 0.9;
  // Placed right on the player, so that a touch would show if the fall allowed one.
  opponent.x = player.x;
  opponent.y = player.y;
  opponent.facing = FacingRight;
  UpdateOpponent();
  EXPECT_DOUBLE_EQ(opponent.angle, -10 / 64.0);
  EXPECT_EQ(player.hp, 1);
  EXPECT_EQ(opponent.timer, 0);  // no patrol while falling
}

TEST(KnockOutFall, WaitsWhileTheClearHasAlreadyStarted) {
  BareArena(OpponentDollUser);
  opponent.state = 1;
  opponent.hp = 0;
  // One step takes off 1/128, about 0.0078, so the flash would run out here. With a clear already
  // started she stays in state 1 all the same.
  opponent.blink = 0.001;
  roundClearTime = 0.1;
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 1);
}

struct ContactCase {
  const char* name;
  int32_t id;
  bool boulderOnPlayer;
  int32_t event;
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

// The hider has no row because she cannot touch. The strong opponent has two: in the boulder row
// both her body and the boulder overlap the player, and the boulder's event 64 takes precedence
// over 65.
const ContactCase contactCases[] = {
    {"DoorGuard", OpponentDoorGuard, false, 21},
    {"DollUser", OpponentDollUser, false, 45},
    {"History", OpponentHistory, false, 46},
    {"StrongBody", OpponentStrong, false, 65},
    {"StrongBoulder", OpponentStrong, true, 64},
    {"CloudFist", OpponentCloudFist, false, 60},
};

class Contact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(Contact, LastHitPointDownsThePlayerWithHerEvent) {
  const ContactCase& c = GetParam();
  BareArena(c.id);
  opponent.x = player.x + 4;
  opponent.y = player.y;
  if (c.boulderOnPlayer) {
    boulder.state = 1;
    // Centres the 96 px boulder on the player's centre: 268 + 48 = 316 and 312 + 48 = 360.
    boulder.x = player.x - 32;
    boulder.y = player.y - 24;
    boulder.w = 96;
    boulder.h = 96;
  }
  // The player rides lift 2, to show that being downed releases it.
  lifts[2].carrying = 1;
  liftIndex = 2;
  UpdateOpponent();
  EXPECT_EQ(player.hp, 0);
  EXPECT_EQ(player.blink, 0.99);
  EXPECT_EQ(player.vy, -200);
  EXPECT_EQ(player.x2, player.x);
  EXPECT_EQ(player.y2, player.y);
  EXPECT_EQ(lifts[2].carrying, 0);
  EXPECT_EQ(commentEvent, c.event);
  EXPECT_EQ(commentShown, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryOpponent, Contact, ::testing::ValuesIn(contactCases),
                         [](const ::testing::TestParamInfo<ContactCase>& info) {
                           return info.param.name;
                         });

// The opponent stays away at (40, 40), so the boulder is the only thing that can touch. The same
// boulder in another opponent's match does nothing.
TEST(Contact, BoulderAloneDownsThePlayerInTheStrongMatchOnly) {
  BareArena(OpponentStrong);
  boulder.state = 1;
  boulder.x = player.x - 32;
  boulder.y = player.y - 24;
  boulder.w = boulder.h = 96;
  UpdateOpponent();
  EXPECT_EQ(player.hp, 0);
  EXPECT_EQ(commentEvent, 64);

  BareArena(OpponentHistory);
  boulder.state = 1;
  boulder.x = player.x - 32;
  boulder.y = player.y - 24;
  boulder.w = boulder.h = 96;
  UpdateOpponent();
  EXPECT_EQ(player.hp, 1);
}

TEST(Contact, BoulderNeedsTheCentreWellInside) {
  BareArena(OpponentStrong);
  boulder.state = 1;
  boulder.w = boulder.h = 96;
  // The player's centre (316, 360) exactly 8 px inside the left edge.
  boulder.x = 308;
  boulder.y = 300;
  UpdateOpponent();
  EXPECT_EQ(player.hp, 1);
  // Now the centre is 8.5 px inside, which is enough; exactly 8 was not, so the margin is a strict
  // one.
  boulder.x = 307.5;
  UpdateOpponent();
  EXPECT_EQ(player.hp, 0);
}

TEST(Contact, HiderNeverTouches) {
  BareArena(OpponentHider);
  opponent.state = 1;
  opponent.x = player.x;
  opponent.y = player.y;
  UpdateOpponent();
  EXPECT_EQ(player.hp, 1);
  EXPECT_EQ(player.blink, 1.0);
}

// Going from 2 to 1 costs a hit point and starts the flash, but the rest of the downing is left
// out: no comment, and y stays at 336 although she is crouching. The second update finds her blink
// below 1.0 and takes nothing.
TEST(Contact, LeavingHitPointsRaisesNothingAndLeavesHerInvulnerable) {
  BareArena(OpponentDoorGuard);
  player.hp = 2;
  player.state = PlayerCrouch;
  opponent.x = player.x;
  opponent.y = player.y;
  UpdateOpponent();
  EXPECT_EQ(player.hp, 1);
  EXPECT_EQ(player.blink, 0.99);
  EXPECT_EQ(player.y, 336);
  EXPECT_EQ(commentShown, 0);
  UpdateOpponent();
  EXPECT_EQ(player.hp, 1);
}

TEST(Contact, CrouchingPlayerIsRaisedWhenDowned) {
  BareArena(OpponentDollUser);
  player.state = PlayerCrouch;
  // Crouched she is 32 px high with her feet at 384. Raising her to 336 keeps the feet there at
  // the standing height of 48.
  player.y = 352;
  player.h = 32;
  opponent.x = player.x;
  opponent.y = player.y;
  UpdateOpponent();
  EXPECT_EQ(player.hp, 0);
  EXPECT_EQ(player.y, 336);
  EXPECT_EQ(player.y2, 336);
}

struct OverlapCase {
  double dx, dy;
  bool touches;
};

// The player's strip spans x 308 to 324 over her full height, 336 to 384. At dx -16 the opponent's
// half ends at 300 - 16 + 24 = 308 and just meets the edge, while -15.5 overlaps by half a pixel.
// In the same way dy 36 puts its top at 384.
TEST(Contact, MiddleHalfOfHerBoxAgainstThePlayersMiddleStrip) {
  // Her middle half spans x + 8 to x + 24 and y + 12 to y + 36, strictly.
  const OverlapCase overlaps[] = {
      {-16, 0, false}, {-15.5, 0, true}, {16, 0, false}, {15.5, 0, true},
      {0, -36, false}, {0, -35.5, true}, {0, 36, false}, {0, 35.5, true},
  };
  for (const OverlapCase& o : overlaps) {
    // Each row needs a fresh arena, since a touch leaves the player downed and flashing.
    BareArena(OpponentHistory);
    opponent.x = player.x + o.dx;
    opponent.y = player.y + o.dy;
    opponent.state = 99;
    UpdateOpponent();
    EXPECT_EQ(player.hp == 0, o.touches) << o.dx << "," << o.dy;
  }
}

TEST(Contact, NoneDuringHerHitFlash) {
  BareArena(OpponentHistory);
  opponent.x = player.x;
  opponent.y = player.y;
  opponent.blink = 0.9;
  UpdateOpponent();
  EXPECT_EQ(player.hp, 1);
  EXPECT_LT(opponent.blink, 0.9);
}

// Three steps leave 0.003125. The fourth would go below zero and is set to exactly 0, but she is
// still frozen in that frame; the flash runs on from the fifth.
TEST(Hold, FreezesHerUntilTheHoldEndsAtExactlyZero) {
  BareArena(OpponentHider);
  opponent.state = 1;
  opponent.hp = 2;
  opponent.blink = 0.9;
  opponent.timer3 = 0.05;
  hidingSpot = 1;
  for (int i = 0; i < 3; ++i) UpdateOpponent();
  EXPECT_EQ(opponent.timer3, 0.05 - 3 / 64.0);
  EXPECT_EQ(opponent.blink, 0.9);  // the recovery waits for the hold
  UpdateOpponent();
  EXPECT_EQ(opponent.timer3, 0);
  EXPECT_EQ(opponent.blink, 0.9);
  UpdateOpponent();
  EXPECT_LT(opponent.blink, 0.9);
}

TEST(Hold, HeldOpponentDoesNotTouch) {
  BareArena(OpponentCloudFist);
  opponent.x = player.x;
  opponent.y = player.y;
  // She overlaps the player with blink at 1.0 and would touch, so it is the hold that prevents it.
  opponent.timer3 = 5.0;
  UpdateOpponent();
  EXPECT_EQ(player.hp, 1);
}

struct RecoveryCase {
  int32_t id;
  int frames;  // frames at 1/64 s until she is normal again
};

TEST(Recovery, FlashEndsAfterAboutOnePointEightSecondsTheHidersSooner) {
  // Others: 0.9 / (1/128) = 115.2; the hider 0.9 / (1/128 + 1/192) = 69.12.
  const RecoveryCase recoveries[] = {{OpponentHistory, 116}, {OpponentDollUser, 116},
                                     {OpponentHider, 70}};
  for (const RecoveryCase& r : recoveries) {
    BareArena(r.id);
    opponent.hp = 2;
    opponent.blink = 0.9;
    // The end of the hider's flash makes her relocate from hidingSpot, so it has to be a spot from
    // 1 to 6.
    hidingSpot = 2;
    // Stops one frame short, so that the two checks pin the very frame on which blink jumps from
    // near 0 back to 1.0.
    for (int i = 1; i < r.frames; ++i) UpdateOpponent();
    EXPECT_LT(opponent.blink, 0.1) << r.id;
    UpdateOpponent();
    EXPECT_EQ(opponent.blink, 1.0) << r.id;
  }
}

// ---- The hider -------------------------------------------------------------

void HiderAtSpot(int32_t spot, int32_t hp) {
  // The flash is about to end, and its end sets off the relocation, the faster orbs and the
  // opening of corners, so a single update shows them all. The hit points are those left after the
  // hit. Slots 3 to 7 are the orbs; 2 and 8 get the same speed to catch a loop that runs past
  // either end.
  BareArena(OpponentHider);
  opponent.state = 1;
  opponent.hp = hp;
  opponent.blink = 0.001;
  hidingSpot = spot;
  opponent.x = hidingSpots[spot].x;
  opponent.y = hidingSpots[spot].y;
  for (int slot = 3; slot <= 7; ++slot) {
    objects[slot].vx = 60;
    objects[slot].vy = 60;
  }
  objects[2].vx = 60;
  objects[8].vx = 60;
  tileMap[1][1] = tileMap[18][1] = tileMap[1][12] = tileMap[18][12] = TileBreakable;
}

// The six spots form a ring, and a step of 1 to 5 can reach each of the others but not the same
// one again. From spot 4 a step of 5 gives 9, which wraps to 3.
TEST(Hider, RelocatesByOneDrawToAnotherSpot) {
  for (int32_t spot = 1; spot <= 6; ++spot) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      HiderAtSpot(spot, 3);
      std::srand(seed);
      int32_t step = RandomInt(1, 5);
      int next = std::rand();
      std::srand(seed);
      UpdateOpponent();
      EXPECT_EQ(std::rand(), next) << "one draw";
      int32_t expected = spot + step >= 7 ? spot + step - 6 : spot + step;
      EXPECT_EQ(hidingSpot, expected);
      EXPECT_NE(hidingSpot, spot);
      EXPECT_EQ(opponent.x, hidingSpots[expected].x);
      EXPECT_EQ(opponent.y, hidingSpots[expected].y);
      EXPECT_EQ(opponent.facing, opponent.x >= player.x ? FacingLeft : FacingRight);
    }
  }
}

TEST(Hider, HitAtThreeSpeedsUpTheOrbsAndOpensNothing) {
  HiderAtSpot(1, 3);
  UpdateOpponent();
  for (int slot = 3; slot <= 7; ++slot) {
    EXPECT_EQ(objects[slot].vx, 90);
    EXPECT_EQ(objects[slot].vy, 90);
  }
  EXPECT_EQ(objects[2].vx, 60);
  EXPECT_EQ(objects[8].vx, 60);
  EXPECT_EQ(blockBreakRequest, 0);
  EXPECT_EQ(tileMap[1][1], TileBreakable);
  EXPECT_EQ(debris[0].state, 0);
}

// Her remaining hit points choose the corner: 2 opens the one in row 1, 1 the one in row 12. The
// debris starts at the top of that row, 1 * 32 = 32 or 12 * 32 = 384.
struct CornerCase {
  int32_t hp;
  int turretA, turretB;
  int32_t request;
  int row;
  double debrisY;
};

TEST(Hider, EachHitOpensALeftCornerAndAsksForTheRightOne) {
  const CornerCase corners[] = {{2, 10, 11, 2, 1, 32}, {1, 12, 13, 1, 12, 384}};
  for (const CornerCase& c : corners) {
    HiderAtSpot(3, c.hp);
    UpdateOpponent();
    EXPECT_EQ(objects[c.turretA].state, 1);
    EXPECT_EQ(objects[c.turretB].state, 1);
    // The turrets work in pairs, 10 with 11 and 12 with 13; the other pair must stay off.
    int other = c.turretA == 10 ? 12 : 10;
    EXPECT_EQ(objects[other].state, 0);
    EXPECT_EQ(blockBreakRequest, c.request);
    EXPECT_EQ(tileMap[1][c.row], TileEmpty);
    EXPECT_EQ(tileMap[18][c.row], TileBreakable);  // opened later, when the debris fades
    // 13 - row swaps rows 1 and 12, so this is the left corner that was not hit.
    EXPECT_EQ(tileMap[1][13 - c.row], TileBreakable);
    for (const Actor& d : debris) {
      EXPECT_EQ(d.state, 1);
      EXPECT_EQ(d.timer, 255);
      EXPECT_EQ(d.x, 32);
      EXPECT_EQ(d.y, c.debrisY);
    }
  }
}

TEST(Hider, StaysPutBetweenHits) {
  HiderAtSpot(4, 3);
  opponent.blink = 1.0;
  for (int i = 0; i < 200; ++i) UpdateOpponent();
  EXPECT_EQ(hidingSpot, 4);
  EXPECT_EQ(opponent.x, hidingSpots[4].x);
}

// ---- The doll user ---------------------------------------------------------

void DollUserAwake() {
  BareArena(OpponentDollUser);
  opponent.state = 2;
  opponent.x = 64;
  opponent.y = 208;
  for (int slot = 3; slot <= 6; ++slot) {
    objects[slot].hp = HpImmune;
    objects[slot].w = objects[slot].h = 24;
  }
}

TEST(DollUser, AsleepSheDoesNothing) {
  DollUserAwake();
  opponent.state = 1;
  // 300 frames are about 4.7 s, well past the 1.5 s after which she throws when awake.
  for (int i = 0; i < 300; ++i) UpdateOpponent();
  EXPECT_EQ(opponent.state, 1);
  EXPECT_EQ(opponent.timer, 0);
  EXPECT_EQ(objects[3].state, 0);
}

TEST(DollUser, ThrowsEveryTwoSecondsIntoTheFirstFreeSlot) {
  DollUserAwake();
  objects[3].state = 1;  // a doll of the decoy's still about
  int throwFrames[3];
  int thrown = 0;
  for (int frame = 1; frame <= 64 * 6 && thrown < 3; ++frame) {
    // A throw shows as one more busy slot among 3 to 6. The loop ends at three throws, which keeps
    // throwFrames in bounds.
    int before = 0;
    for (int s = 3; s <= 6; ++s) before += objects[s].state != 0;
    UpdateOpponent();
    int after = 0;
    for (int s = 3; s <= 6; ++s) after += objects[s].state != 0;
    if (after > before) throwFrames[thrown++] = frame;
  }
  ASSERT_EQ(thrown, 3);
  // 1.5 s after waking (timer 97/64 > 1.5), then every 2 s (the cycle restarts
  // at 0 after 2.0: 129 frames) plus 1.5 s.
  EXPECT_EQ(throwFrames[0], 97);
  EXPECT_EQ(throwFrames[1] - throwFrames[0], 129);
  EXPECT_EQ(throwFrames[2] - throwFrames[1], 129);
  // Slot 3 stays taken, so the three throws fill 4, 5 and 6. Walker or jumper is left open, as the
  // kind is not fixed by the test.
  for (int s = 4; s <= 6; ++s) {
    const Actor& doll = objects[s];
    EXPECT_TRUE(doll.kind == KindDollWalker || doll.kind == KindDollJumper);
    EXPECT_EQ(doll.state, 2);
    EXPECT_EQ(doll.hp, HpImmune);
    // She stands at (64, 208), so the doll appears 24 px to her right and 12 px above her y.
    EXPECT_EQ(doll.x, 88);
    EXPECT_EQ(doll.y, 196);
    EXPECT_EQ(doll.facing, FacingRight);
    EXPECT_EQ(doll.timer, 255);
    EXPECT_EQ(doll.vx, 96);
    EXPECT_EQ(doll.vy, -128);
  }
}

TEST(DollUser, NoFreeSlotNoThrowAndNoDraw) {
  DollUserAwake();
  for (int s = 3; s <= 6; ++s) objects[s].state = 1;
  // The next step takes the timer past 1.5. She moves on to state 4 even with no slot free, so the
  // throw is dropped, and the random sequence stays as it was.
  opponent.state = 3;
  opponent.timer = 1.5;
  std::srand(3);
  int next = std::rand();
  std::srand(3);
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 4);
  EXPECT_EQ(std::rand(), next);
}

TEST(DollUser, WokenAgainInStateFourSheThrowsTwoFramesLater) {
  DollUserAwake();
  // Entering gap 2 in state 4 sets her back to 2 with the timer past 1.5.
  opponent.state = 2;
  // The state advances one step an update, 2 to 3 and then 3 to 4 with the throw. A timer already
  // past 1.5 does not let her skip state 3.
  opponent.timer = 1.8;
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 3);
  EXPECT_EQ(objects[3].state, 0);
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 4);
  EXPECT_EQ(objects[3].state, 2);
}

}  // namespace
