// Walkers, rock droppers and the orbs that crawl round the blocks.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/object_arena.h"

namespace {

class Crawlers : public ObjectArena {
 protected:
  void SetUp() override {
    ObjectArena::SetUp();
    PutPlayer(560, 48);  // well away from everything
  }
};

// ---- Walkers ------------------------------------------------------------------

struct WalkerCase {
  const char* name;
  double x;
  int32_t facing;
  int col, row;          // a cell to set, 0 for none
  int32_t tile;
  double expectX;
  int32_t expectFacing;
};

// A walker 32 x 32 at y 352 on the floor row 12, at 64 px/s (1 px a frame).
const WalkerCase walkerCases[] = {
    {"walks right", 100, FacingRight, 0, 0, TileEmpty, 101, FacingRight},
    {"walks left", 100, FacingLeft, 0, 0, TileEmpty, 99, FacingLeft},
    {"turns at a wall at mid-height", 104, FacingRight, 4, 11, TileWall, 104, FacingLeft},
    {"turns at a jump-through", 104, FacingRight, 4, 11, TileJumpThrough, 104, FacingLeft},
    {"walks into spikes at mid-height", 104, FacingRight, 4, 11, TileSpikes, 105, FacingRight},
    {"block not yet in reach", 102, FacingRight, 4, 11, TileWall, 103, FacingRight},
    {"turns left at a block", 152, FacingLeft, 4, 11, TileWall, 152, FacingRight},
    {"turns at the end of the floor", 175, FacingRight, 6, 12, TileEmpty, 175, FacingLeft},
    {"turns at the floor's left end", 112, FacingLeft, 3, 12, TileEmpty, 112, FacingRight},
};

TEST_F(Crawlers, WalkerTurnsAtBlocksAndFloorEnds) {
  for (const WalkerCase& c : walkerCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Fill(1, 12, 18, 12, TileWall);
    if (c.col != 0) tileMap[c.col][c.row] = c.tile;
    Actor& w = Place(1, KindWalker, 1, c.x, 352, 32, 32);
    w.vx = 64;
    w.facing = c.facing;
    Step(1);
    EXPECT_EQ(w.x, c.expectX);
    EXPECT_EQ(w.facing, c.expectFacing);
    EXPECT_EQ(w.state, 1);
  }
}

TEST_F(Crawlers, WalkerInMidAirFallsAndLandsOnAnythingButEmpty) {
  Fill(1, 12, 18, 12, TileSpikes);
  Actor& w = Place(1, KindWalker, 1, 300, 340, 32, 32);
  w.vx = 64;
  w.facing = FacingRight;
  Step(1);
  EXPECT_EQ(w.state, 2);
  EXPECT_EQ(w.vy, 200);
  EXPECT_EQ(w.y, 340);
  Step(3);
  EXPECT_EQ(w.y, 340 + 3 * 200.0 / 64);
  Step(1);  // bottom edge reaches the spikes
  EXPECT_EQ(w.state, 1);
  EXPECT_EQ(w.vy, 0);
  EXPECT_EQ(w.y, 352);
  Step(1);  // spikes are no floor: it falls again at once
  EXPECT_EQ(w.state, 2);
}

// ---- Rock droppers --------------------------------------------------------------

TEST_F(Crawlers, DropperReleasesARockEveryOnePointFiveSecondsAfterTheLastIsGone) {
  Fill(1, 12, 18, 12, TileWall);
  Actor& d = Place(6, KindRockDropper, 1, 448, 0, 32, 32);
  Step(95);
  EXPECT_LT(d.timer, 1.5);
  Step(1);
  EXPECT_EQ(d.timer, 1.5);
  EXPECT_EQ(d.x2, 456);
  EXPECT_EQ(d.y2, 24);
  EXPECT_EQ(d.vy, 50);

  int frames = 0;
  double lastY = d.y2;
  while (d.timer == 1.5 && frames < 1000) {
    lastY = d.y2;
    Step(1);
    ++frames;
    EXPECT_LE(d.vy, 200);
  }
  EXPECT_EQ(d.timer, 0);
  EXPECT_LT(lastY + 8, 384);  // gone as its centre reaches the floor
  EXPECT_GE(d.y2 + 8, 384);
  EXPECT_EQ(d.vy, 200);

  Step(95);
  EXPECT_LT(d.timer, 1.5);
  Step(1);
  EXPECT_EQ(d.timer, 1.5);
  EXPECT_EQ(d.y2, 24);
}

// ---- Orbs -----------------------------------------------------------------------

struct Turn {
  int32_t facing;
  double x, y;
};

// Runs the orb until it has turned `count` times, recording each turn.
std::vector<Turn> CrawlTurns(Actor& orb, size_t count) {
  std::vector<Turn> turns;
  int32_t facing = orb.facing;
  for (int i = 0; i < 2000 && turns.size() < count; ++i) {
    UpdateObjects();
    if (orb.facing != facing) {
      facing = orb.facing;
      turns.push_back({orb.facing, orb.x, orb.y});
    }
  }
  return turns;
}

struct CrawlCase {
  const char* name;
  int32_t startFacing;
  double side;  // 1.0 surface on the right-hand side, 2.0 on the left
  Turn turns[4];
};

// A lone wall block at cell (5, 5), x and y 160 to 191; the 24 px orb starts
// at its top-left, 8 px in from the cell edges.
const CrawlCase crawlCases[] = {
    {"clockwise",
     FacingRight,
     1.0,
     {{FacingDown, 192, 136}, {FacingLeft, 192, 192}, {FacingUp, 136, 192}, {FacingRight, 136, 136}}},
    {"anticlockwise",
     FacingLeft,
     2.0,
     {{FacingDown, 136, 136}, {FacingRight, 136, 192}, {FacingUp, 192, 192}, {FacingLeft, 192, 136}}},
};

TEST_F(Crawlers, OrbCrawlsRoundABlockAndComesBack) {
  for (const CrawlCase& c : crawlCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    tileMap[5][5] = TileWall;
    Actor& orb = Place(14, KindOrb, 1, 136, 136, 24, 24);
    orb.vx = orb.vy = 64;
    orb.timer = c.side;
    orb.facing = c.startFacing;
    std::vector<Turn> turns = CrawlTurns(orb, 8);
    ASSERT_EQ(turns.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(turns[i].facing, c.turns[i % 4].facing);
      EXPECT_EQ(turns[i].x, c.turns[i % 4].x);
      EXPECT_EQ(turns[i].y, c.turns[i % 4].y);
    }
  }
}

TEST_F(Crawlers, OrbClimbsAWallItRunsInto) {
  Fill(1, 12, 18, 12, TileWall);
  tileMap[10][11] = TileWall;
  Actor& orb = Place(3, KindOrb, 1, 200, 360, 24, 24);
  orb.vx = orb.vy = 64;
  orb.timer = 1.0;
  orb.facing = FacingRight;
  std::vector<Turn> turns = CrawlTurns(orb, 3);
  ASSERT_EQ(turns.size(), 3u);
  EXPECT_EQ(turns[0].facing, FacingUp);  // flush against the wall's face
  EXPECT_EQ(turns[0].x, 296);
  EXPECT_EQ(turns[0].y, 360);
  EXPECT_EQ(turns[1].facing, FacingRight);  // over the top of the block
  EXPECT_EQ(turns[1].y, 328);
  EXPECT_EQ(turns[2].facing, FacingDown);  // down its far side
  EXPECT_EQ(turns[2].x, 352);
}

TEST_F(Crawlers, OrbHangingFreeFliesOnStraight) {
  Actor& orb = Place(3, KindOrb, 1, 200, 200, 24, 24);
  orb.vx = orb.vy = 64;
  orb.timer = 1.0;
  orb.facing = FacingDown;
  Step(10);
  EXPECT_EQ(orb.facing, FacingDown);
  EXPECT_EQ(orb.y, 210);
  EXPECT_EQ(orb.x, 200);
}

}  // namespace
