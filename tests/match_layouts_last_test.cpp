// The arenas of the hider, the strong opponent and the cloud-fist opponent,
// in each difficulty tier.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "match/hiding_spots.h"
#include "match/random.h"
#include "match/round.h"
#include "match/state.h"

namespace {

// Builds one arena through ResetRound and compares the globals it leaves with tables. The whole
// match order is filled with the same opponent, so any index plays her and the index only picks
// the tier. Small helpers turn object slots, pickups and tile rows into strings, which makes a
// wrong entry visible at its place. Nothing is seeded here: a test that depends on random draws
// calls std::srand right before the set-up and seeds again to repeat the draws. Values left by
// earlier tests stay in the globals, and some tests put such values there on purpose.
void SetUpRound(int32_t opponent, int32_t mode, int32_t index, int32_t attempt = 1) {
  for (int32_t& o : matchOrder) o = opponent;
  playMode = mode;
  matchIndex = index;
  matchAttempt = attempt;
  ResetRound();
}

// One character per object slot: '1' live, '.' absent.
std::string LiveObjects() {
  std::string s;
  for (const Actor& o : objects) s += o.state != 0 ? '1' : '.';
  return s;
}

// One character per pickup: 'L' large, 's' small, '.' gone.
std::string PickupsShown() {
  std::string s;
  for (const Pickup& p : pickups) {
    // Only a gone pickup becomes a dot. A spent one still shows its kind, so the string is the
    // same on a retry and the state has to be checked separately.
    if (p.state == PickupGone) {
      s += '.';
    } else {
      s += p.kind == PickupLarge ? 'L' : 's';
    }
  }
  return s;
}

std::string TileRow(int row) {
  std::string s;
  // Leaves out the wall columns 0 and 19, so character n of the string, counted from 0, is column
  // n + 1.
  for (int c = 1; c <= 18; ++c) {
    switch (tileMap[c][row]) {
      case TileEmpty: s += '.'; break;
      case TileSpikes: s += '^'; break;
      case TileWall: s += '#'; break;
      case TileBreakable: s += 'B'; break;
      case TileSpring: s += 'S'; break;
      // Any other tile shows up as a question mark, which matches no expected row and so fails the
      // comparison.
      default: s += '?'; break;
    }
  }
  return s;
}

bool BorderIsWall() {
  for (int c = 0; c < kMapColumns; ++c) {
    if (tileMap[c][0] != TileWall || tileMap[c][13] != TileWall) return false;
  }
  for (int r = 0; r < kMapRows; ++r) {
    if (tileMap[0][r] != TileWall || tileMap[19][r] != TileWall) return false;
  }
  return true;
}

struct TierCase {
  const char* name;
  int32_t opponent;
  int32_t mode;
  int32_t matchIndex;
  int32_t opponentHp;
  const char* objectsLive;  // slots 0 to 19
  const char* pickupsShown;  // pickups 0 to 9
  const char* row12;
  double hazardCountdown;
};

// Indexes 4 and 5 give the top tier, 2 and 3 the middle, 0 and 1 the low one; hidden mode at index
// 0 equals the top. Read down one opponent, the strings show what a tier loses: the hider's first
// two pickups go from large to small, and the third and fourth from large to gone. The cloud-fist
// opponent's first hazard comes 15 s later than the others', at 23.
const TierCase tierCases[] = {
    {"hider, top", OpponentHider, ModeNormal, 4, 3, "11.11111............", "LLLLsssss.",
     "B#..............#B", 8.0},
    {"hider, hidden mode", OpponentHider, ModeHidden, 0, 3, "11.11111............", "LLLLsssss.",
     "B#..............#B", 8.0},
    {"hider, middle", OpponentHider, ModeNormal, 2, 2, "11.11.11............", "ssLLss..s.",
     "B#..............#B", 8.0},
    {"hider, low", OpponentHider, ModeNormal, 1, 1, "...11.11............", "ss..ss..s.",
     "B#..............#B", 8.0},
    {"strong, top", OpponentStrong, ModeNormal, 5, 3, ".................11.", "LLLLssssss",
     "^^^############^^^", 8.0},
    {"strong, middle", OpponentStrong, ModeNormal, 3, 2, "....................", "ssssssssss",
     "^^^############^^^", 8.0},
    {"strong, low", OpponentStrong, ModeNormal, 0, 1, "....................", "....ssssss",
     "^^^############^^^", 8.0},
    {"cloud fist, top", OpponentCloudFist, ModeNormal, 4, 3, "........11..........", "LLssLLss..",
     "^#^#^^##^^##^^#^#^", 23.0},
    {"cloud fist, middle", OpponentCloudFist, ModeNormal, 2, 2, "........11..........", "LL..ssss..",
     "^###^^##^^##^^###^", 23.0},
    {"cloud fist, low", OpponentCloudFist, ModeNormal, 0, 1, "....................", "....ssss..",
     "^###^^##^^##^^###^", 23.0},
};

TEST(LastLayouts, EachTierTakesItsPartsAway) {
  for (const TierCase& c : tierCases) {
    SCOPED_TRACE(c.name);
    SetUpRound(c.opponent, c.mode, c.matchIndex);
    EXPECT_EQ(opponent.kind, c.opponent);
    EXPECT_EQ(opponent.state, 1);
    EXPECT_EQ(opponent.blink, 1.0);
    EXPECT_EQ(opponent.hp, c.opponentHp);
    EXPECT_EQ(LiveObjects(), c.objectsLive);
    EXPECT_EQ(PickupsShown(), c.pickupsShown);
    for (const Pickup& p : pickups) {
      // On a first attempt a pickup is either gone or live; spent ones come only with a retry.
      if (p.state != PickupGone) {
        EXPECT_EQ(p.state, PickupLive);
      }
    }
    EXPECT_EQ(TileRow(12), c.row12);
    EXPECT_TRUE(BorderIsWall());
    EXPECT_EQ(hazardCountdown, c.hazardCountdown);
    EXPECT_EQ(player.state, PlayerStand);
    EXPECT_EQ(player.kind, 0);
  }
}

struct DrawCase {
  int32_t opponent;
  // How many std::rand values the set-up uses up, whichever tier is played.
  int draws;
};

// The hider draws her hiding place and the cloud-fist arena one speed for each of its seven lifts;
// the strong opponent's arena is fixed.
const DrawCase drawCases[] = {
    {OpponentHider, 1},
    {OpponentStrong, 0},
    {OpponentCloudFist, 7},
};

TEST(LastLayouts, EachLayoutMakesItsDrawsInEveryTier) {
  // One index from each tier. The number of draws must not depend on the tier, even though the
  // lower ones leave parts out.
  const int32_t indices[] = {0, 2, 4};
  for (const DrawCase& c : drawCases) {
    for (int32_t index : indices) {
      SCOPED_TRACE(testing::Message() << "opponent " << c.opponent << ", match " << index);
      std::srand(99);
      // Skips the expected draws to learn the value after them. If the set-up then uses one draw
      // more or less from the same seed, the next std::rand call returns a different place in the
      // sequence.
      for (int i = 0; i < c.draws; ++i) std::rand();
      int next = std::rand();
      std::srand(99);
      SetUpRound(c.opponent, ModeNormal, index);
      EXPECT_EQ(std::rand(), next);
    }
  }
}

// ---- The hider -----------------------------------------------------------------------

TEST(LastLayouts, HiderStartsAtARandomHidingPlaceFacingThePlayer) {
  // Hiding places count from 1, so index 0 stays unused and the array needs one more element.
  bool seen[kHidingSpotCount + 1] = {};
  int count = 0;
  // Tries seeds until all the places have turned up, at most 499 of them; the count after the loop
  // fails if one was not reached.
  for (unsigned seed = 1; seed < 500 && count < kHidingSpotCount; ++seed) {
    std::srand(seed);
    // Foretells the place: the same seed is set again below, so the set-up's first draw gives this
    // number.
    int32_t spot = RandomInt(1, 6);
    std::srand(seed);
    SetUpRound(OpponentHider, ModeNormal, 4);
    SCOPED_TRACE(spot);
    // An ASSERT, since the checks after it compare the opponent with the place that was foretold
    // and mean nothing if another one was drawn.
    ASSERT_EQ(hidingSpot, spot);
    EXPECT_EQ(opponent.x, hidingSpots[spot].x);
    EXPECT_EQ(opponent.y, hidingSpots[spot].y);
    // the player starts at x 304: the odd places lie left of her
    EXPECT_EQ(opponent.facing, spot % 2 == 1 ? FacingRight : FacingLeft);
    // Counts a place only the first time, so repeated draws do not end the loop early.
    if (!seen[spot]) ++count;
    seen[spot] = true;
  }
  EXPECT_EQ(count, kHidingSpotCount);
  EXPECT_EQ(player.x, 304);
  EXPECT_EQ(player.y, 304);
  EXPECT_EQ(player.facing, FacingLeft);
  EXPECT_EQ(opponent.w, 32);
  EXPECT_EQ(opponent.h, 44);
}

TEST(LastLayouts, EveryHidingPlaceStandsOnABlockOrASpring) {
  SetUpRound(OpponentHider, ModeNormal, 4);
  for (int spot = 1; spot <= kHidingSpotCount; ++spot) {
    SCOPED_TRACE(spot);
    // Looks at the tile under the middle of her feet: half of her 32 px width across, and her
    // height of 44 plus 1 px down. At y 304, for example, that is 349 / 32, row 10. The cast
    // covers the sum, so the division by 32 is a whole-number one.
    int col = static_cast<int>(hidingSpots[spot].x + 16) / 32;
    int row = static_cast<int>(hidingSpots[spot].y + 44 + 1) / 32;
    int32_t under = tileMap[col][row];
    EXPECT_TRUE(under == TileWall || under == TileSpring) << under;
  }
}

TEST(LastLayouts, HiderTurretsSleepInTheBreakableCornersWithTheirShotsBeside) {
  SetUpRound(OpponentHider, ModeNormal, 4);
  const int32_t kinds[] = {KindTurretTopLeft, KindTurretTopRight, KindTurretBottomLeft,
                           KindTurretBottomRight};
  // Turret i sits in slot 10 + i and its shot in slot 14 + i. Both are filled in at state 0, which
  // is why the top tier's string has dots for slots 10 to 17.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Actor& t = objects[10 + i];
    EXPECT_EQ(t.kind, kinds[i]);
    EXPECT_EQ(t.state, 0);
    EXPECT_EQ(t.hp, HpUnhittable);
    EXPECT_EQ(t.timer, 0);
    // The turret's own corner falls in a breakable cell, so moving either the turret or the corner
    // block alone breaks the pair.
    EXPECT_EQ(tileMap[static_cast<int>(t.x) / 32][static_cast<int>(t.y) / 32], TileBreakable);
    const Actor& shot = objects[14 + i];
    EXPECT_EQ(shot.kind, KindTurretShot);
    EXPECT_EQ(shot.state, 0);
    EXPECT_EQ(shot.w, 16);
    EXPECT_EQ(shot.hp, HpUnhittable);
  }
}

struct OrbSpeedCase {
  int32_t matchIndex;
  double speed;
};

// Top, middle and low tier; a step down costs 15 on each axis.
const OrbSpeedCase orbSpeedCases[] = {{4, 60}, {2, 45}, {0, 30}};

TEST(LastLayouts, HiderOrbsCrawlSlowerInTheLowerTiers) {
  for (const OrbSpeedCase& c : orbSpeedCases) {
    SCOPED_TRACE(c.matchIndex);
    SetUpRound(OpponentHider, ModeNormal, c.matchIndex);
    // All five slots are checked in every tier. Slot 5 is not live in the middle and low tiers,
    // yet its fields are written all the same.
    for (int slot = 3; slot <= 7; ++slot) {
      EXPECT_EQ(objects[slot].kind, KindOrb);
      EXPECT_EQ(objects[slot].vx, c.speed);
      EXPECT_EQ(objects[slot].vy, c.speed);
      EXPECT_EQ(objects[slot].timer, 1.0);
      EXPECT_EQ(objects[slot].hp, HpImmune);
    }
  }
}

TEST(LastLayouts, ARetryRebuildsTheHidersCornersAndForgetsTheRequest) {
  SetUpRound(OpponentHider, ModeNormal, 4);
  // Mimics play: two opposite corner blocks are broken and a request is still pending when the
  // round is tried again.
  tileMap[1][1] = TileEmpty;
  tileMap[18][12] = TileEmpty;
  blockBreakRequest = 2;
  SetUpRound(OpponentHider, ModeNormal, 4, 2);
  EXPECT_EQ(tileMap[1][1], TileBreakable);
  EXPECT_EQ(tileMap[18][12], TileBreakable);
  EXPECT_EQ(blockBreakRequest, 0);
  // Reads the same as on the first attempt, because the string shows the kind of spent pickups
  // too; the next line tells the two apart.
  EXPECT_EQ(PickupsShown(), "LLLLsssss.");
  EXPECT_EQ(pickups[0].state, PickupSpent);
}

// ---- The strong opponent ----------------------------------------------------------

TEST(LastLayouts, StrongOpponentWaitsWithHerBoulderAndTheStormSlots) {
  // Left over from an earlier round; the set-up must put the boulder away again.
  boulder.state = 3;
  SetUpRound(OpponentStrong, ModeNormal, 4);
  EXPECT_EQ(player.x, 176);
  EXPECT_EQ(player.y, 304);
  EXPECT_EQ(player.facing, FacingRight);
  EXPECT_EQ(opponent.x, 432);
  EXPECT_EQ(opponent.y, 300);
  EXPECT_EQ(opponent.h, 52);
  EXPECT_EQ(opponent.vx, -16);
  EXPECT_EQ(opponent.vy, 20);
  EXPECT_EQ(boulder.state, 0);
  EXPECT_EQ(boulder.w, 96);
  EXPECT_EQ(boulder.h, 96);
  EXPECT_EQ(boulder.vx, 24);
  // Fifteen slots are made ready for the storm with kind, size and hit points. They are not live
  // yet: the strong opponent's strings show dots there in every tier.
  for (int slot = 0; slot <= 14; ++slot) {
    EXPECT_EQ(objects[slot].kind, KindStormShot);
    EXPECT_EQ(objects[slot].w, 40);
    EXPECT_EQ(objects[slot].hp, HpUnhittable);
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(lifts[i].state, LiftVertical);
    // Both lifts start at the same height, inside their travel from 96 to 352, and with the same
    // speed, so they move off level.
    EXPECT_EQ(lifts[i].y, 160);
    EXPECT_EQ(lifts[i].min, 96);
    EXPECT_EQ(lifts[i].max, 352);
    EXPECT_EQ(lifts[i].speed, 48);
  }
  EXPECT_EQ(lifts[0].x, 64);
  EXPECT_EQ(lifts[1].x, 544);
  for (int i = 2; i < kLiftCount; ++i) EXPECT_EQ(lifts[i].state, LiftOff);
}

// ---- The cloud-fist opponent --------------------------------------------------------

TEST(LastLayouts, CloudLiftsGetSevenRandomSpeedsInLiftOrder) {
  const double xs[kLiftCount] = {160, 416, 96, 480, 128, 512, 192};
  // Each lift starts one row of 32 px above the one before it, from 352 up to 160, so swapping two
  // entries shows in y even where the speeds happen to agree.
  const double ys[kLiftCount] = {352, 320, 288, 256, 224, 192, 160};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    // Twenty seeds over six indexes bring in every match position, so the lifts must be the same
    // in all three tiers.
    SetUpRound(OpponentCloudFist, ModeNormal, seed % 6);
    std::srand(seed);
    for (int i = 0; i < kLiftCount; ++i) {
      // The same draw the set-up makes, in lift order: 4 * 5 = 20 at the least, 4 * 45 = 180 at
      // the most, in steps of 4.
      double speed = 4.0 * RandomInt(5, 45);
      EXPECT_EQ(lifts[i].speed, speed);
      EXPECT_GE(lifts[i].speed, 20);
      EXPECT_LE(lifts[i].speed, 180);
      EXPECT_EQ(lifts[i].state, LiftHorizontal);
      EXPECT_EQ(lifts[i].x, xs[i]);
      EXPECT_EQ(lifts[i].y, ys[i]);
      EXPECT_EQ(lifts[i].min, 32);
      EXPECT_EQ(lifts[i].max, 576);
    }
  }
}

TEST(LastLayouts, CloudFistSlotsWaitForHerVolleysAndClangOnTheSword) {
  for (int slot = 0; slot <= 6; ++slot) objects[slot].hp = 1;  // left by an earlier match
  SetUpRound(OpponentCloudFist, ModeNormal, 4);
  for (int slot = 0; slot <= 6; ++slot) {
    SCOPED_TRACE(slot);
    // Slots 0 to 2 take the fists and 3 to 6 the smashes. All wait at state 0, but size and hit
    // points have to be right already, so the value 1 put in above must be overwritten.
    EXPECT_EQ(objects[slot].kind, slot <= 2 ? KindFist : KindFistSmash);
    EXPECT_EQ(objects[slot].state, 0);
    EXPECT_EQ(objects[slot].w, 56);
    EXPECT_EQ(objects[slot].h, 56);
    EXPECT_EQ(objects[slot].hp, HpImmune);
  }
  EXPECT_EQ(objects[8].vx, 42);
  EXPECT_EQ(objects[8].facing, FacingRight);
  EXPECT_EQ(objects[9].vx, 56);
  EXPECT_EQ(objects[9].facing, FacingLeft);
  EXPECT_EQ(objects[9].y, 352);
  EXPECT_EQ(roamingHazard.kind, KindUmbrellaGhost);
  EXPECT_EQ(roamingHazard.w, 48);
  EXPECT_EQ(opponent.timer, 3.0);
  EXPECT_EQ(opponent.timer2, 0);
  EXPECT_EQ(opponent.x, 304);
  EXPECT_EQ(opponent.y, 48);
  EXPECT_EQ(player.x, 64);
  EXPECT_EQ(player.y, 304);
}

TEST(LastLayouts, CloudWalkersPatrolTheWallPairsOfTheFloor) {
  SetUpRound(OpponentCloudFist, ModeNormal, 4);
  for (int slot = 8; slot <= 9; ++slot) {
    const Actor& w = objects[slot];
    int left = static_cast<int>(w.x) / 32;
    // The last pixel the walker covers. Without the -1, one that ends exactly on a cell border
    // would count the next column: 64 / 32 is 2, 63 / 32 is 1.
    int right = static_cast<int>(w.x + w.w - 1) / 32;
    EXPECT_EQ(tileMap[left][12], TileWall);
    EXPECT_EQ(tileMap[right][12], TileWall);
    // 384 is 12 * 32, the top of row 12, so the walkers stand on the very blocks checked above.
    EXPECT_EQ(w.y + w.h, 384);
  }
}

}  // namespace
