// The history opponent: her hover, her move after a hit, and her waves that
// move the block pairs of her arena.
#include <gtest/gtest.h>

#include <cstdint>

#include "flow/clock.h"
#include "match/opponents.h"
#include "match/round.h"
#include "match/state.h"

namespace {

// The modulo rotates the opponent order until OpponentHistory falls at index; adding
// kOpponentCount keeps the sum from going negative when index is larger than i. Order and index
// have to be in place before ResetRound runs. The index also picks the tier: 4 is in the top one,
// 2 is not.
void HistoryArena(int32_t index) {
  for (int i = 0; i < kOpponentCount; ++i) {
    matchOrder[i] = (OpponentHistory + i - index + kOpponentCount) % kOpponentCount;
  }
  matchIndex = index;
  playMode = ModeNormal;
  matchAttempt = 1;
  ResetRound();
  player.blink = 0.5;  // out of reach of her touch
  frameDt = 1.0 / 64;
}

// A wave about to reach the blocks over column x2.
void WaveAbove(double x2) {
  opponent.state = 2;
  opponent.x2 = x2;
  // One 5 px step takes 30 to 35, past the 32 that sets off the blocks, so a single update is
  // enough.
  opponent.y2 = 30;
}

struct ColumnCase {
  double playerX;
  double waveX;
};

// The cutoffs for player.x are 176, 272, 368 and 464, and a value right on one belongs to the
// column on its right: 175.5 gives 96, 176 gives 192. The timer starts one frame short of 1, so
// the first update sends the wave.
TEST(History, WaveTakesTheColumnNearestThePlayer) {
  const ColumnCase columns[] = {{0, 96},    {175.5, 96}, {176, 192}, {271, 192}, {272, 288},
                                {367, 288}, {368, 384},  {463, 384}, {464, 480}, {608, 480}};
  for (const ColumnCase& c : columns) {
    HistoryArena(4);
    player.x = c.playerX;
    opponent.timer = 1.0 - 1.0 / 64;
    UpdateOpponent();
    EXPECT_EQ(opponent.state, 2) << c.playerX;
    EXPECT_EQ(opponent.x2, c.waveX) << c.playerX;
    EXPECT_EQ(opponent.y2, -354 + 5);  // the wave moves in the same frame
  }
}

// Tiles expected in both columns of the pair after one wave, and the walker's y on top of them. It
// is 32 px less than the top of its wall row: row 4 starts at 128, so 96.
struct PairStep {
  int32_t row4, row6, row8, row10, row12;
  double walkerY;
};

TEST(History, BlockPairCyclesThroughThreeArrangementsCarryingItsWalker) {
  HistoryArena(4);
  // Pair 2 is columns 6 and 7, with walker 2 on it.
  const PairStep steps[] = {
      {TileWall, TileEmpty, TileEmpty, TileWall, TileSpikes, 96},
      {TileEmpty, TileWall, TileEmpty, TileEmpty, TileWall, 160},
      {TileEmpty, TileEmpty, TileWall, TileEmpty, TileWall, 224},
      {TileWall, TileEmpty, TileEmpty, TileWall, TileSpikes, 96},
  };
  // The arena is not reset between steps: each wave starts from the arrangement the last one left,
  // and the fourth has to repeat the first.
  for (const PairStep& s : steps) {
    WaveAbove(192);
    objects[2].state = 2;
    UpdateOpponent();
    EXPECT_EQ(opponent.state, 3);
    for (int column = 6; column <= 7; ++column) {
      EXPECT_EQ(tileMap[column][4], s.row4);
      EXPECT_EQ(tileMap[column][6], s.row6);
      EXPECT_EQ(tileMap[column][8], s.row8);
      EXPECT_EQ(tileMap[column][10], s.row10);
      EXPECT_EQ(tileMap[column][12], s.row12);
    }
    EXPECT_EQ(objects[2].state, 1);
    EXPECT_EQ(objects[2].y, s.walkerY);
    // The neighbouring pairs stay.
    EXPECT_EQ(tileMap[5][8], TileEmpty);
    EXPECT_EQ(tileMap[8][8], TileEmpty);
    EXPECT_EQ(tileMap[9][8], TileWall);
    EXPECT_EQ(objects[3].y, 224);
  }
}

// The wave at x 480 is over column 15, pair 5. At index 2 the blocks move as usual, but walker 5
// keeps its y.
TEST(History, OnlyTheTopTierCarriesTheWalkers) {
  HistoryArena(2);
  WaveAbove(480);
  UpdateOpponent();
  EXPECT_EQ(tileMap[15][4], TileWall);
  EXPECT_EQ(tileMap[16][12], TileSpikes);
  EXPECT_EQ(objects[5].y, 224);
}

TEST(History, AbsentWalkerStaysAbsent) {
  HistoryArena(4);
  objects[4].state = 0;
  WaveAbove(384);
  UpdateOpponent();
  EXPECT_EQ(tileMap[12][4], TileWall);
  EXPECT_EQ(objects[4].state, 0);
  EXPECT_EQ(objects[4].y, 224);
}

TEST(History, PairInNoArrangementIsLeftAlone) {
  HistoryArena(4);
  // Without its row 8 blocks the pair matches none of the three arrangements, so there is no next
  // one to choose; the wave itself still passes on to state 3.
  tileMap[9][8] = TileEmpty;
  tileMap[10][8] = TileEmpty;
  WaveAbove(288);
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 3);
  for (int row = 1; row <= 11; ++row) EXPECT_NE(tileMap[9][row], TileWall) << row;
  EXPECT_EQ(tileMap[9][12], TileWall);
  EXPECT_EQ(objects[3].y, 224);
}

TEST(History, WaveTimingAndTheWaitBeforeTheNext) {
  HistoryArena(4);
  player.x = 300;
  opponent.timer = 1.0 - 1.0 / 64;
  UpdateOpponent();
  ASSERT_EQ(opponent.state, 2);
  // From -349 at 5 px a frame: past 32 after 77 more frames, past 416 after 77
  // more again.
  int frames = 0;
  while (opponent.state == 2 && frames < 200) {
    UpdateOpponent();
    ++frames;
  }
  EXPECT_EQ(frames, 77);
  EXPECT_EQ(tileMap[9][8], TileEmpty);
  frames = 0;
  // The first loop leaves the wave at 36. Another 76 frames bring it to exactly 416, which is not
  // yet past, so it ends on the 77th.
  while (opponent.state == 3 && frames < 200) {
    UpdateOpponent();
    ++frames;
  }
  EXPECT_EQ(frames, 77);
  EXPECT_EQ(opponent.state, 1);
  EXPECT_EQ(opponent.timer, 0);
}

TEST(History, KnockedOutHerWaveStandsStill) {
  HistoryArena(4);
  WaveAbove(192);
  opponent.hp = 0;
  opponent.blink = 0.9;
  UpdateOpponent();
  EXPECT_EQ(opponent.y2, 30);
  EXPECT_EQ(opponent.state, 2);
  EXPECT_EQ(tileMap[6][8], TileWall);
}

TEST(History, HeldHerWaveGoesOn) {
  HistoryArena(4);
  WaveAbove(192);
  opponent.timer3 = 5.0;
  double y = opponent.y;
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 3);
  EXPECT_EQ(opponent.y, y);
}

struct MoveCase {
  int32_t hp;
  double x;
};

TEST(History, AfterAHitSheMovesToASideAndHoversHigher) {
  const MoveCase moves[] = {{2, 112}, {1, 496}};
  for (const MoveCase& m : moves) {
    HistoryArena(4);
    opponent.hp = m.hp;
    opponent.blink = 0.9;
    // Counting down from 0.89, 56 frames leave 0.015, less than one frame of 0.015625, so the 57th
    // stops timer2 at 0 and makes the move.
    opponent.timer2 = 0.89;
    double y = opponent.y;
    for (int i = 0; i < 56; ++i) UpdateOpponent();  // 0.875 s
    EXPECT_EQ(opponent.x, 304);
    EXPECT_EQ(opponent.param2, 40);
    double beforeMove = opponent.y;
    UpdateOpponent();
    EXPECT_EQ(opponent.timer2, 0);
    EXPECT_EQ(opponent.x, m.x);
    EXPECT_EQ(opponent.param2, 24);
    // Going from 40 to 24 lifts her 16 px; asking for 15 leaves room for the bob of that frame.
    EXPECT_LT(opponent.y, beforeMove - 15);
    EXPECT_NE(opponent.y, y);
  }
}

TEST(History, BobsAboutHerHoverHeightFacingThePlayer) {
  HistoryArena(4);
  double low = 1e9, high = -1e9;
  for (int i = 0; i < 64 * 20; ++i) {
    UpdateOpponent();
    if (opponent.y < low) low = opponent.y;
    if (opponent.y > high) high = opponent.y;
  }
  EXPECT_LT(low, 40);
  EXPECT_GT(high, 48);
  EXPECT_LT(high - low, 120);
  // She is at x 304 herself, and an equal x counts as left.
  player.x = 304;
  UpdateOpponent();
  EXPECT_EQ(opponent.facing, FacingLeft);
  player.x = 305;
  UpdateOpponent();
  EXPECT_EQ(opponent.facing, FacingRight);
}

}  // namespace
