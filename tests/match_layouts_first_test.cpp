// The door guard's, the doll user's and the history opponent's arenas in
// every difficulty tier.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <ostream>

#include "match/layout_grid.h"
#include "match/random.h"
#include "match/round.h"
#include "match/state.h"

namespace {

// Runs the round set-up for one opponent at one match position.
void SetUpRound(int32_t opponent, int32_t index, int32_t mode, int32_t attempt = 1) {
  // Rotates the opponents so that the wanted one lands on the played index and the others fill the
  // rest without repeats.
  for (int i = 0; i < kOpponentCount; ++i) {
    // i - index can be as low as -index; adding kOpponentCount keeps the sum from going negative,
    // where % would give a negative opponent.
    matchOrder[i] = (opponent + i - index + kOpponentCount) % kOpponentCount;
  }
  matchIndex = index;
  playMode = mode;
  matchAttempt = attempt;
  score = 0;
  // A fixed seed right before the reset, so the layout's random draws are the same in every call
  // and a test can replay them with seed 7.
  std::srand(7);
  ResetRound();
}

uint32_t LiveObjects() {
  // Bit i stands for slot i, which lets a whole set of slots be compared in one check.
  uint32_t mask = 0;
  for (int i = 0; i < kObjectCount; ++i) {
    if (objects[i].state != 0) mask |= 1u << i;
  }
  return mask;
}

uint32_t LivePickups() {
  uint32_t mask = 0;
  for (int i = 0; i < kPickupCount; ++i) {
    // Spent and gone pickups both leave their bit clear; a test that has to tell them apart reads
    // the state itself.
    if (pickups[i].state == PickupLive) mask |= 1u << i;
  }
  return mask;
}

// Builds the same kind of mask from slot numbers: Slots({3, 6}) is 8 + 64 = 72.
constexpr uint32_t Slots(std::initializer_list<int> slots) {
  uint32_t mask = 0;
  for (int s : slots) mask |= 1u << s;
  return mask;
}

struct CellCase {
  int column, row;
  int32_t tile;
};

struct Case {
  const char* name;
  int32_t opponent;
  int32_t matchIndex;
  int32_t mode;
  int32_t doorState;
  int32_t keys[2];
  uint32_t liveObjects;
  CellCase cells[6];
  // Only this many cells are compared. The unused ones are zero-filled and would otherwise test
  // column 0, row 0.
  int cellCount;
  uint32_t livePickups;
  double playerX, playerY;
  int32_t playerFacing;
  int32_t opponentHp;
  int32_t opponentState;
};

// Indexes 4 and 5 are the top tier, 2 and 3 the middle, 0 and 1 the low one, and hidden mode gives
// the top tier even at index 0. For the door guard the parts hang together: two keys come with two
// openings in row 3, one key with the opening at column 11 only, and an open door with neither.
const Case cases[] = {
    {"DoorGuardTop", OpponentDoorGuard, 4, ModeNormal, DoorTwoKeys, {1, 1},
     Slots({1, 2, 3, 4, 5, 6, 7}),
     {{8, 3, TileOpening}, {11, 3, TileOpening}, {15, 4, TileBreakable}, {18, 6, TileSpring},
      {3, 9, TileJumpThrough}, {4, 12, TileEmpty}},
     6, Slots({0, 1, 2, 3, 4, 5}), 304, 336, FacingRight, HpImmune, 1},
    {"DoorGuardHidden", OpponentDoorGuard, 0, ModeHidden, DoorTwoKeys, {1, 1},
     Slots({1, 2, 3, 4, 5, 6, 7}), {{8, 3, TileOpening}, {11, 3, TileOpening}}, 2,
     Slots({0, 1, 2, 3, 4, 5}), 304, 336, FacingRight, HpImmune, 1},
    {"DoorGuardMiddle", OpponentDoorGuard, 2, ModeNormal, DoorOneKey, {0, 1},
     Slots({3, 4, 6, 7}), {{8, 3, TileWall}, {11, 3, TileOpening}}, 2, Slots({0, 1, 2, 3, 5}),
     304, 336, FacingRight, HpImmune, 1},
    {"DoorGuardLow", OpponentDoorGuard, 0, ModeNormal, DoorOpen, {0, 0}, Slots({3, 6}),
     {{8, 3, TileWall}, {11, 3, TileWall}}, 2, Slots({0, 1, 2, 3}), 304, 336, FacingRight,
     HpImmune, 1},

    {"DollUserTop", OpponentDollUser, 5, ModeNormal, DoorAbsent, {0, 0},
     Slots({0, 1, 7, 8, 9, 14, 15, 16}),
     {{1, 4, TileWall}, {18, 8, TileWall}, {9, 12, TileWall}, {5, 5, TileEmpty},
      {18, 11, TileEmpty}, {1, 1, TileEmpty}},
     6, Slots({0, 1, 2, 3, 4, 5}), 544, 336, FacingLeft, 3, 1},
    {"DollUserMiddle", OpponentDollUser, 3, ModeNormal, DoorAbsent, {0, 0},
     Slots({0, 8, 14, 15}), {{1, 4, TileWall}, {5, 5, TileEmpty}}, 2, Slots({0, 1, 2, 3}), 544,
     80, FacingLeft, 2, 1},
    {"DollUserLow", OpponentDollUser, 1, ModeNormal, DoorAbsent, {0, 0}, Slots({15}),
     {{1, 4, TileWall}, {5, 5, TileEmpty}}, 2, Slots({2, 3}), 544, 208, FacingLeft, 1, 2},

    {"HistoryTop", OpponentHistory, 4, ModeNormal, DoorAbsent, {0, 0},
     Slots({1, 2, 3, 4, 5, 6, 7}),
     {{3, 8, TileWall}, {4, 8, TileWall}, {5, 8, TileEmpty}, {2, 12, TileSpikes},
      {5, 12, TileSpikes}, {8, 12, TileSpikes}},
     6, Slots({0, 1, 2, 3, 4, 5, 6, 7, 8}), 288, 272, FacingRight, 3, 1},
    {"HistoryMiddle", OpponentHistory, 2, ModeNormal, DoorAbsent, {0, 0},
     Slots({1, 2, 3, 4, 5, 6, 7}),
     {{5, 12, TileWall}, {14, 12, TileWall}, {8, 12, TileSpikes}, {11, 12, TileSpikes},
      {2, 12, TileSpikes}, {17, 12, TileSpikes}},
     6, Slots({0, 1, 2, 4, 8}), 288, 272, FacingRight, 2, 1},
    {"HistoryLow", OpponentHistory, 1, ModeNormal, DoorAbsent, {0, 0}, Slots({1, 3, 5, 6, 7}),
     {{5, 12, TileWall}, {8, 12, TileWall}, {11, 12, TileWall}, {14, 12, TileWall},
      {2, 12, TileSpikes}, {17, 12, TileSpikes}},
     6, Slots({2, 3, 4, 5, 8}), 288, 272, FacingRight, 1, 1},
};

// GoogleTest finds this overload by the type of its argument and shows the case's name in messages
// instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LayoutTable : public ::testing::TestWithParam<Case> {};

// Runs once per row of cases: a first attempt is set up and the globals are then read as the round
// would find them.
TEST_P(LayoutTable, WhatThePlayerFinds) {
  const Case& c = GetParam();
  SetUpRound(c.opponent, c.matchIndex, c.mode);

  // Also confirms that the rotated match order put the right opponent on the played index.
  EXPECT_EQ(opponentId, c.opponent);
  EXPECT_EQ(door.state, c.doorState);
  EXPECT_EQ(doorKeys[0].state, c.keys[0]);
  EXPECT_EQ(doorKeys[1].state, c.keys[1]);
  EXPECT_EQ(LiveObjects(), c.liveObjects);
  for (int i = 0; i < c.cellCount; ++i) {
    const CellCase& cell = c.cells[i];
    EXPECT_EQ(tileMap[cell.column][cell.row], cell.tile)
        << "cell " << cell.column << "," << cell.row;
  }
  EXPECT_EQ(LivePickups(), c.livePickups);

  EXPECT_EQ(player.state, PlayerStand);
  EXPECT_EQ(player.x, c.playerX);
  EXPECT_EQ(player.y, c.playerY);
  EXPECT_EQ(player.facing, c.playerFacing);
  EXPECT_EQ(player.hp, 1);

  EXPECT_EQ(opponent.kind, c.opponent);
  EXPECT_EQ(opponent.hp, c.opponentHp);
  EXPECT_EQ(opponent.state, c.opponentState);
  EXPECT_EQ(opponent.blink, 1.0);

  // The layouts may only fill the inner 18 by 12 cells; columns 0 and 19 and rows 0 and 13 stay
  // wall in every arena.
  for (int col = 0; col < kMapColumns; ++col) {
    EXPECT_EQ(tileMap[col][0], TileWall);
    EXPECT_EQ(tileMap[col][13], TileWall);
  }
  for (int row = 0; row < kMapRows; ++row) {
    EXPECT_EQ(tileMap[0][row], TileWall);
    EXPECT_EQ(tileMap[19][row], TileWall);
  }
  EXPECT_EQ(hazardCountdown, 8.0);
}

INSTANTIATE_TEST_SUITE_P(Arenas, LayoutTable, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // wants each name once, so a new case needs a unique name without
                           // spaces.
                           return info.param.name;
                         });

TEST(TileGrid, RowsRunDownAndCharactersAcross) {
  // The first character of the first string is column 1, row 1, and the last of the last string is
  // column 18, row 12. The lone # at that end catches a loader that swaps the axes or is off by
  // one.
  static const char* const grid[kGridRows] = {
      "o^=#BS............", "..................", "..................", "..................",
      "..................", "..................", "..................", "..................",
      "..................", "..................", "..................", ".................#",
  };
  // Ice appears nowhere in the grid, so a cell that is still ice afterwards was not written by the
  // loader.
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r) tileMap[c][r] = TileIce;
  LoadTileGrid(grid);
  EXPECT_EQ(tileMap[1][1], TileOpening);
  EXPECT_EQ(tileMap[2][1], TileSpikes);
  EXPECT_EQ(tileMap[3][1], TileJumpThrough);
  EXPECT_EQ(tileMap[4][1], TileWall);
  EXPECT_EQ(tileMap[5][1], TileBreakable);
  EXPECT_EQ(tileMap[6][1], TileSpring);
  EXPECT_EQ(tileMap[1][2], TileEmpty);
  EXPECT_EQ(tileMap[18][12], TileWall);
  EXPECT_EQ(tileMap[17][12], TileEmpty);
  // The border is not the grid's.
  EXPECT_EQ(tileMap[0][0], TileIce);
  EXPECT_EQ(tileMap[19][13], TileIce);
  EXPECT_EQ(tileMap[0][1], TileIce);
}

TEST(TileGrid, AShortRowEndsInEmptyCells) {
  // Two characters, then eleven empty strings: the loader has to stop at each string's end and
  // still write the rest of the row as empty.
  static const char* const grid[kGridRows] = {"##", "", "", "", "", "", "", "", "", "", "", ""};
  LoadTileGrid(grid);
  EXPECT_EQ(tileMap[2][1], TileWall);
  EXPECT_EQ(tileMap[3][1], TileEmpty);
  EXPECT_EQ(tileMap[18][12], TileEmpty);
}

TEST(DoorGuardLayout, GuardAndHerShotAwaitTheRound) {
  SetUpRound(OpponentDoorGuard, 4, ModeNormal);
  EXPECT_EQ(opponent.x, 304);
  EXPECT_EQ(opponent.y, 48);
  EXPECT_EQ(opponent.vy, 100);
  EXPECT_EQ(opponent.param2, 100);
  EXPECT_EQ(opponent.facing, FacingLeft);
  // The shot's slot gets its kind, size and hit points with the layout but stays at state 0, which
  // is why slot 0 is missing from the guard's live slots in the table.
  EXPECT_EQ(objects[0].kind, KindGuardShot);
  EXPECT_EQ(objects[0].state, 0);
  EXPECT_EQ(objects[0].w, 20);
  EXPECT_EQ(objects[0].hp, HpImmune);
  EXPECT_EQ(door.x, 304);
  EXPECT_EQ(door.y, 64);
  EXPECT_EQ(doorKeys[1].x, 320);
  EXPECT_EQ(doorKeys[1].y, 160);
  EXPECT_EQ(lifts[0].state, LiftVertical);
  EXPECT_EQ(lifts[2].y, 304);
  EXPECT_EQ(lifts[2].speed, 16);
  EXPECT_EQ(lifts[3].state, LiftOff);
  EXPECT_EQ(objects[3].vx, 72);
  EXPECT_EQ(objects[3].facing, FacingLeft);
  EXPECT_EQ(objects[6].kind, KindRockDropper);
  EXPECT_EQ(objects[6].hp, HpUnhittable);
}

TEST(DoorGuardLayout, FieldsTheArenaDoesNotNameKeepTheirValues) {
  // Odd values put in before the reset. The layout sets only the fields it names and does not
  // clear an actor first, so these three survive; clearing the actors in the set-up would change
  // what a round starts with.
  opponent.vx = 77;
  objects[1].vy = -5;
  objects[6].vy = 12;
  SetUpRound(OpponentDoorGuard, 4, ModeNormal);
  EXPECT_EQ(opponent.vx, 77);
  EXPECT_EQ(objects[1].vy, -5);
  EXPECT_EQ(objects[6].vy, 12);
}

TEST(DollUserLayout, HangingDollsDrawTheirPlacesInEveryTier) {
  // One index from each tier.
  const int32_t indexes[] = {0, 2, 4};
  for (int32_t index : indexes) {
    SetUpRound(OpponentDollUser, index, ModeNormal);
    // The value that follows the draws made in set-up. Seeding with 7 again and repeating three
    // draws must lead to the same one, so a tier that skipped or added a draw would show up.
    int nextDraw = std::rand();
    std::srand(7);
    double expected[3];
    // Columns 4 to 15, shifted by 4 px: the smallest place is 4 * 32 + 4 = 132, the largest 15 *
    // 32 + 4 = 484.
    for (double& x : expected) x = RandomInt(4, 15) * 32 + 4;
    EXPECT_EQ(std::rand(), nextDraw) << "exactly three draws at match " << index;
    EXPECT_EQ(objects[7].x, expected[0]);
    EXPECT_EQ(objects[8].x, expected[1]);
    EXPECT_EQ(objects[9].x, expected[2]);
    // All three slots are filled in every tier, although the table has only slot 8 live in the
    // middle tier and none of them in the low one.
    for (int slot = 7; slot <= 9; ++slot) {
      EXPECT_EQ(objects[slot].kind, KindHangingDoll);
      EXPECT_EQ(objects[slot].h, 0);
      EXPECT_GE(objects[slot].x, 132);
      EXPECT_LE(objects[slot].x, 484);
    }
  }
}

TEST(DollUserLayout, GapsJoinTheFloorsInPairs) {
  SetUpRound(OpponentDollUser, 4, ModeNormal);
  struct GapCase {
    int32_t kind;
    double x, y;
  };
  // The order carries meaning: an entrance is followed by its exit. The gap at the left of y 352
  // belongs to the one at the right of y 96, and the left of y 96 to the right of y 224.
  const GapCase expected[] = {
      {GapEntrance, 32, 352}, {GapExit, 576, 96}, {GapEntrance, 32, 96}, {GapExit, 576, 224}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(gaps[i].state, GapClosed);
    EXPECT_EQ(gaps[i].kind, expected[i].kind);
    EXPECT_EQ(gaps[i].x, expected[i].x);
    EXPECT_EQ(gaps[i].y, expected[i].y);
  }
  EXPECT_EQ(objects[0].kind, KindDecoyJumpers);
  EXPECT_EQ(objects[0].state, 1);
  EXPECT_EQ(objects[1].kind, KindDecoyWalkers);
  EXPECT_EQ(objects[1].timer, 1.0);
  EXPECT_EQ(objects[3].hp, HpImmune);
  EXPECT_EQ(objects[3].w, 24);
  EXPECT_EQ(objects[12].kind, KindStrawDoll);
  EXPECT_EQ(objects[15].facing, FacingLeft);
  EXPECT_EQ(objects[15].vx, 120);
  EXPECT_EQ(roamingHazard.kind, KindFrost);
  EXPECT_EQ(pickups[2].kind, PickupLarge);
}

TEST(DollUserLayout, MiddleTierHasOneWalkerDecoyBesideThePlayer) {
  SetUpRound(OpponentDollUser, 2, ModeNormal);
  // Slot 0 changes its role with the tier: in the top tier it holds the jumpers, here the walkers
  // that sit in slot 1 there.
  EXPECT_EQ(objects[0].kind, KindDecoyWalkers);
  EXPECT_EQ(objects[0].state, 2);
  EXPECT_EQ(objects[0].x, 64);
  // The player starts this tier at (544, 80), so the decoy stands at her height, 480 px to her
  // left.
  EXPECT_EQ(objects[0].y, 80);
  EXPECT_EQ(objects[0].timer, 0);
  EXPECT_EQ(pickups[2].kind, PickupLarge);
  EXPECT_EQ(pickups[3].kind, PickupSmall);
}

// Slots 2 and 3 are the only pickups live in this tier. Slot 2 turns from large to small here,
// while slot 3 is small in the middle tier already.
TEST(DollUserLayout, LowTierPickupsAreSmall) {
  SetUpRound(OpponentDollUser, 0, ModeNormal);
  EXPECT_EQ(pickups[2].kind, PickupSmall);
  EXPECT_EQ(pickups[3].kind, PickupSmall);
  // The other two tiers start her in state 1.
  EXPECT_EQ(opponent.state, 2);
}

TEST(HistoryLayout, ARetryRebuildsTheMovedBlocksAndSpendsThePickups) {
  SetUpRound(OpponentHistory, 4, ModeNormal);
  EXPECT_EQ(opponent.param2, 40);
  EXPECT_EQ(opponent.vy, 30);
  EXPECT_EQ(objects[2].vx, 56);
  EXPECT_EQ(objects[7].y, 0);
  // Mimics play: a block is taken away from row 8 and one turns up in row 4. The second set-up
  // must write both cells again, the one that should be empty included.
  tileMap[6][8] = TileEmpty;
  tileMap[6][4] = TileWall;
  // Attempt 2 of the same match. Pickups that would be live on a first attempt come back as spent,
  // while slot 9, which this arena does not use, is gone as before.
  SetUpRound(OpponentHistory, 4, ModeNormal, 2);
  EXPECT_EQ(tileMap[6][8], TileWall);
  EXPECT_EQ(tileMap[6][4], TileEmpty);
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(pickups[i].state, PickupSpent);
  EXPECT_EQ(pickups[9].state, PickupGone);
}

}  // namespace
