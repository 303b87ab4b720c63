// The arena and HUD of a match: which atlas picture goes where, with which
// alpha, for chosen states of the arena, the records and the HUD numbers.
#include <gtest/gtest.h>

#include "draw/digits.h"
#include "draw/match_field.h"
#include "draw/pictures.h"
#include "flow/clock.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "match/round.h"
#include "match/state.h"
#include "platform/graphics_record.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/match_arena.h"
#include "tests/support/sprite_draws.h"

namespace {

// SetUp puts the globals that DrawMatchField reads into one known quiet state, and a test changes
// just the few it is about. DrawField then records a single field, so the counts and indices that
// follow belong to that field alone.
class MatchField : public GraphicsTest {
 protected:
  void SetUp() override {
    // The graphics come up first, then the arena and records are emptied, and the single values
    // are set last so that they stand on top of that.
    GraphicsTest::SetUp();
    BuildEmptyArena(0);
    ClearMatchRecords();
    PlacePlayerStanding(100, 100);
    // The opponent is held twice: opponentId selects the tile column and opponent.kind goes with
    // the figure. Tests that change the opponent for the HUD set both.
    opponentId = OpponentDollUser;
    opponent.kind = OpponentDollUser;
    opponent.hp = 3;
    opponent.blink = 1.0;
    playMode = ModeNormal;
    matchAttempt = 1;
    // The fraction is cut off on display, so this reads 100.
    timeLeft = 100.1;
    displayScore = 0;
    roundBonus = 500;
    // Well above the last two seconds, so the hazard warning stays out of the other tests.
    hazardCountdown = 8.0;
    bestScores[0] = bestScores[1] = 0;
    reporter.x = 548;
    reporter.y = 424;
    // Full fade level leaves the HUD numbers that follow it at full alpha, apart from the dimmer
    // round bonus.
    fadeLevel = 255;
    // In the first half of the blink, so blinking pictures are on once their other conditions
    // hold.
    blinkPhase = 0.1;
  }

  // Clearing first makes repeated calls within a test independent, and closing the frame before
  // returning lets tests read both the record and the screen.
  void DrawField() {
    ClearGraphicsRecord();
    BeginTestFrame();
    DrawMatchField();
    EndTestFrame();
  }
};

// The atlas has a column for each opponent and a row for each tile code, 40 apart, with 32-pixel
// pictures. Opponent 1's breakable tile is cut at (40, 544), and cell (6, 1) puts it at (192, 32).
Picture Tile(int32_t opponent, int32_t code, int32_t c, int32_t r) {
  return {40 * opponent, 344 + 40 * code, 32, 32, 32.0 * c, 32.0 * r};
}

// ---- Frame ------------------------------------------------------------------

TEST_F(MatchField, FrameRingsTheArenaAndTheGroundRunsBelowThePicture) {
  DrawField();
  struct Case {
    Picture piece;
    int32_t count;  // draws of that rectangle over the whole frame
  };
  // The screen is 20 cells wide, so top and bottom take 18 pieces between the corners and each
  // side takes 12. Every run appears with its first and last piece, which pins both ends, while
  // the count is for the whole run. The half-height ground row starts at 480, just past the last
  // visible line.
  const Case cases[] = {
      {{0, 824, 32, 32, 0, 0}, 1},      {{40, 824, 32, 32, 608, 0}, 1},
      {{80, 824, 32, 32, 0, 416}, 1},   {{120, 824, 32, 32, 608, 416}, 1},
      {{160, 824, 32, 32, 32, 0}, 18},  {{160, 824, 32, 32, 576, 0}, 18},
      {{200, 824, 32, 32, 32, 416}, 18}, {{200, 824, 32, 32, 576, 416}, 18},
      {{240, 824, 32, 32, 0, 448}, 20}, {{240, 824, 32, 32, 608, 448}, 20},
      {{240, 824, 32, 16, 0, 480}, 20}, {{240, 824, 32, 16, 608, 480}, 20},
      {{280, 824, 32, 32, 0, 32}, 12},  {{280, 824, 32, 32, 0, 384}, 12},
      {{320, 824, 32, 32, 608, 32}, 12}, {{320, 824, 32, 32, 608, 384}, 12},
  };
  for (const Case& c : cases) {
    // DrewPicture checks the place of one piece, while CountSource ignores places and counts the
    // rectangle over the frame.
    EXPECT_TRUE(DrewPicture(c.piece, kOpaque));
    EXPECT_EQ(CountSource(c.piece.left, c.piece.top, c.piece.width, c.piece.height), c.count)
        << c.piece.left << " at " << c.piece.x << ", " << c.piece.y;
  }
  // the frame comes first: corners, top and bottom, ground, then the sides
  EXPECT_EQ(FindPicture({0, 824, 32, 32, 0, 0}), 0);
  // Four corners take 0 to 3, the 36 top and bottom pieces 4 to 39, the 40 ground pieces 40 to 79,
  // and the 24 side pieces 80 to 103.
  EXPECT_EQ(FindPicture({160, 824, 32, 32, 32, 0}), 4);
  EXPECT_EQ(FindPicture({240, 824, 32, 32, 0, 448}), 40);
  EXPECT_EQ(FindPicture({280, 824, 32, 32, 0, 32}), 80);
  EXPECT_EQ(FindPicture({320, 824, 32, 32, 608, 384}), 103);
}

TEST_F(MatchField, LayersGoFrameHudTilesDoorKeysGapsPickupsBlocksLifts) {
  // One thing of each kind is placed, so each layer has a picture whose index can be compared.
  door = {DoorOpen, 320, 160};
  doorKeys[0] = {1, 96, 96};
  gaps[0] = {GapOpen, GapEntrance, 64, 352};
  pickups[0] = {PickupLive, PickupSmall, 192, 32};
  tileMap[6][1] = TileBreakable;
  lifts[0] = {LiftHorizontal, 200, 300, 50, 100, 400, 0};
  DrawField();
  // Doors and gaps are 48 high on a 32-high cell and are drawn 16 above their own y: 160 becomes
  // 144. Pickups are 24 wide and sit 4 in from the cell's corner: 192 becomes 196.
  const int32_t order[] = {
      FindPicture({320, 824, 32, 32, 608, 384}),   // last of the frame
      FindPicture({412, 344, 40, 16, 300, 424}),   // time label
      FindPicture(Tile(1, TileEmpty, 1, 1)),
      FindPicture({672, 16, 32, 48, 320, 144}),
      FindPicture({736, 32, 32, 32, 96, 96}),
      FindPicture({768, 16, 32, 48, 64, 336}),
      FindPicture({672, 136, 24, 24, 196, 36}),
      FindPicture(Tile(1, TileBreakable, 6, 1)),
      FindPicture({768, 72, 32, 8, 200, 300}),
  };
  for (int32_t i = 0; i < 9; ++i) {
    // A picture that was not drawn has index -1, which would look like an early layer, so presence
    // is asserted before order.
    ASSERT_GE(order[i], 0) << i;
    if (i > 0) {
      EXPECT_LT(order[i - 1], order[i]) << i;
    }
  }
  // The lift ends the whole field, with nothing drawn over it.
  EXPECT_EQ(order[8], RecordedSpriteDrawCount() - 1);
}

// ---- Tiles ------------------------------------------------------------------

TEST_F(MatchField, EachOpponentHasItsOwnColumnOfTilePictures) {
  struct Case {
    int32_t opponent, code, c, r;
  };
  const Case cases[] = {
      {OpponentDoorGuard, TileEmpty, 1, 1},       {OpponentDoorGuard, TileWall, 18, 12},
      {OpponentDollUser, TileOpening, 5, 3},      {OpponentDollUser, TileIce, 9, 4},
      {OpponentHistory, TileSpikes, 2, 12},       {OpponentHistory, TileJumpThrough, 7, 6},
      {OpponentHider, TileSpring, 10, 11},        {OpponentHider, TileWall, 1, 12},
      {OpponentStrong, TileIce, 18, 1},           {OpponentStrong, TileEmpty, 3, 9},
      {OpponentCloudFist, TileSpikes, 12, 12},    {OpponentCloudFist, TileBreakable, 4, 4},
  };
  for (const Case& c : cases) {
    // Rebuilt for each case, so the single tile set in the case before does not linger.
    BuildEmptyArena(0);
    opponentId = c.opponent;
    tileMap[c.c][c.r] = c.code;
    DrawField();
    EXPECT_TRUE(DrewPicture(Tile(c.opponent, c.code, c.c, c.r), kOpaque))
        << c.opponent << " code " << c.code;
    // every inner cell once, none of the ring
    int32_t tiles = 0;
    // Summing over the codes counts cells whatever tile they hold. It relies on the codes running
    // without a gap from TileEmpty to TileIce.
    for (int32_t t = TileEmpty; t <= TileIce; ++t) tiles += CountSource(40 * c.opponent, 344 + 40 * t, 32, 32);
    EXPECT_EQ(tiles, 18 * 12) << c.opponent;
    // Column 0 and column 19, like rows 0 and 13, are covered by the frame pieces, so tile
    // pictures must not appear there.
    EXPECT_EQ(FindPicture(Tile(c.opponent, TileWall, 0, 0)), -1);
    EXPECT_EQ(FindPicture(Tile(c.opponent, TileWall, 19, 13)), -1);
  }
}

TEST_F(MatchField, BreakableBlocksCoverWhatHidesBehindThem) {
  // Block, pickup and key all share cell (6, 1), which is pixel (192, 32).
  tileMap[6][1] = TileBreakable;
  pickups[0] = {PickupLive, PickupLarge, 192, 32};
  doorKeys[1] = {1, 192, 32};
  DrawField();
  const int32_t block = FindPicture(Tile(1, TileBreakable, 6, 1));
  const int32_t pickup = FindPicture({696, 136, 24, 24, 196, 36});
  const int32_t key = FindPicture({736, 32, 32, 32, 192, 32});
  ASSERT_GE(block, 0);
  // The later draw lies on top, so the block's higher index is what hides the other two.
  EXPECT_LT(pickup, block);
  EXPECT_LT(key, block);
  // Exactly one draw: the pass that lays the ordinary tiles must leave the block out, or it would
  // appear under the pickup too.
  EXPECT_EQ(CountSource(40, 544, 32, 32), 1);
}

TEST_F(MatchField, FrostWarningFlashesTheFloorsItIsAboutToFreeze) {
  struct Case {
    int32_t opponent, hazardState;
    double phase;
    int32_t r, code, shownCode;
  };
  // The flash needs the doll user, hazard state 2, a phase below 0.5 and row 4, 8 or 12. It then
  // shows the picture three codes on, so an opening flashes as a wall and a wall as ice. Each of
  // the later rows breaks one of these conditions and expects the tile's own picture.
  const Case cases[] = {
      {OpponentDollUser, 2, 0.1, 4, TileWall, TileIce},
      {OpponentDollUser, 2, 0.6, 8, TileWall, TileIce},
      {OpponentDollUser, 2, 0.1, 12, TileEmpty, TileJumpThrough},
      {OpponentDollUser, 2, 0.1, 8, TileOpening, TileWall},
      {OpponentDollUser, 2, 0.1, 5, TileWall, TileWall},     // not a frozen row
      {OpponentDollUser, 2, 0.3, 4, TileWall, TileWall},     // blink off
      {OpponentDollUser, 2, 0.5, 4, TileWall, TileWall},
      {OpponentDollUser, 1, 0.1, 4, TileWall, TileWall},     // still flying in
      {OpponentDollUser, 3, 0.1, 4, TileWall, TileWall},     // floors already frozen
      {OpponentHistory, 2, 0.1, 4, TileWall, TileWall},
      {OpponentDollUser, 2, 0.1, 4, TileIce, TileIce},       // no picture three codes on
      {OpponentDollUser, 2, 0.1, 4, TileSpring, TileSpring},
  };
  for (const Case& c : cases) {
    BuildEmptyArena(0);
    opponentId = c.opponent;
    roamingHazard.state = c.hazardState;
    blinkPhase = c.phase;
    tileMap[9][c.r] = c.code;
    DrawField();
    EXPECT_TRUE(DrewPicture(Tile(c.opponent, c.shownCode, 9, c.r), kOpaque))
        << c.opponent << " state " << c.hazardState << " phase " << c.phase << " row " << c.r;
    // The flash lives in the drawing alone; the map keeps its code, so the round's rules do not
    // see ice yet.
    EXPECT_EQ(tileMap[9][c.r], c.code);
  }
}

TEST_F(MatchField, FrostWarningLeavesBreakableBlocksAlone) {
  roamingHazard.state = 2;
  // Row 4 is one of the flashing rows, and SetUp supplies the doll user and a phase in the lit
  // half, so the tile's kind is all that keeps it from flashing.
  tileMap[3][4] = TileBreakable;
  DrawField();
  EXPECT_TRUE(DrewPicture(Tile(1, TileBreakable, 3, 4), kOpaque));
  EXPECT_EQ(CountSource(40, 544, 32, 32), 1);
  // the empty cells of row 4 flash as the code three on
  EXPECT_TRUE(DrewPicture(Tile(1, TileJumpThrough, 4, 4), kOpaque));
}

// ---- Door, keys, gaps, pickups -----------------------------------------------

TEST_F(MatchField, DoorShowsOpenOrLocked) {
  struct Case {
    int32_t state, left;  // left 0: no door drawn
  };
  // One missing key or two look the same: both use the locked picture.
  const Case cases[] = {{DoorAbsent, 0}, {DoorOpen, 672}, {DoorOneKey, 704}, {DoorTwoKeys, 704}};
  for (const Case& c : cases) {
    door = {c.state, 288, 352};
    DrawField();
    // Counts both door pictures together, so an open door drawn along with a locked one would
    // fail.
    const int32_t doors = CountSource(672, 16, 32, 48) + CountSource(704, 16, 32, 48);
    EXPECT_EQ(doors, c.left ? 1 : 0) << c.state;
    if (c.left) {
      // The 48-high picture starts at 336 and ends at 384, level with the bottom of the cell at
      // 352.
      EXPECT_TRUE(DrewPicture({c.left, 16, 32, 48, 288, 336}, kOpaque)) << c.state;
    }
  }
}

TEST_F(MatchField, KeysShowWhileTheyLieThere) {
  struct Case {
    int32_t first, second, drawn;
  };
  const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 2}};
  for (const Case& c : cases) {
    // Half a pixel shows that positions reach the draw without rounding.
    doorKeys[0] = {c.first, 64.5, 96};
    doorKeys[1] = {c.second, 480, 224};
    DrawField();
    EXPECT_EQ(CountSource(736, 32, 32, 32), c.drawn);
    if (c.first) {
      EXPECT_TRUE(DrewPicture({736, 32, 32, 32, 64.5, 96}, kOpaque));
    }
    if (c.second) {
      EXPECT_TRUE(DrewPicture({736, 32, 32, 32, 480, 224}, kOpaque));
    }
  }
}

TEST_F(MatchField, OnlyOpenEntrancesAreMarked) {
  struct Case {
    int32_t state, kind;
    bool drawn;
  };
  const Case cases[] = {
      {GapOpen, GapEntrance, true},
      {GapClosed, GapEntrance, false},
      {GapOpen, GapExit, false},
      {GapClosed, GapExit, false},
  };
  for (const Case& c : cases) {
    // The cases share one slot, and the others are emptied as well, so the count of marks is that
    // of slot 23 alone.
    for (Gap& g : gaps) g = Gap{};
    gaps[23] = {c.state, c.kind, 576, 224};
    DrawField();
    // The mark needs both conditions, so an open exit is as invisible as a closed entrance.
    EXPECT_EQ(CountSource(768, 16, 32, 48), c.drawn ? 1 : 0) << c.state << " " << c.kind;
    if (c.drawn) {
      EXPECT_TRUE(DrewPicture({768, 16, 32, 48, 576, 208}, kOpaque));
    }
  }
}

TEST_F(MatchField, PickupsByKindAndState) {
  struct Case {
    int32_t state, kind, left;
    D3DCOLOR colour;
  };
  // The kind chooses the picture and the state the colour: a spent pickup stays visible at alpha
  // 0x50, a gone one is not drawn.
  const Case cases[] = {
      {PickupLive, PickupSmall, 672, kOpaque},
      {PickupLive, PickupLarge, 696, kOpaque},
      {PickupSpent, PickupSmall, 672, 0x50FFFFFFu},
      {PickupSpent, PickupLarge, 696, 0x50FFFFFFu},
      {PickupGone, PickupSmall, 0, 0},
  };
  for (const Case& c : cases) {
    pickups[9] = {c.state, c.kind, 416, 160};
    DrawField();
    const int32_t n = CountSource(672, 136, 24, 24) + CountSource(696, 136, 24, 24);
    EXPECT_EQ(n, c.left ? 1 : 0) << c.state << " " << c.kind;
    if (c.left) {
      // The cell is at (416, 160), and the 24-pixel picture is inset by 4 on both axes.
      EXPECT_TRUE(DrewPicture({c.left, 136, 24, 24, 420, 164}, c.colour));
    }
  }
}

// ---- Lifts ------------------------------------------------------------------

TEST_F(MatchField, LiftsArePlanksOrCloudsThatFadeWithTheFists) {
  // The inputs are the lift, the opponent's state and timer, and the smash in stage slot 3; the
  // last two fields are the expected picture and colour.
  struct Case {
    int32_t opponent, liftState, opponentState;
    double opponentTimer;
    int32_t smashState;
    double smashY, smashTimer;
    int32_t left;  // 0: no lift drawn
    D3DCOLOR colour;
  };
  // Only the cloud fists' lifts fade. In opponent state 2 the alpha is (1 - timer) * 255, so 0.25
  // gives 191, or 0xBF. Otherwise a smash in state 1 fades them in the same way, 0.5 giving 127,
  // but only when it is low enough: 700 counts and 640 does not. The first row has both causes
  // present and a plank that ignores them.
  const Case cases[] = {
      {OpponentDoorGuard, LiftHorizontal, 2, 0.5, 1, 700, 0.5, 768, kOpaque},
      {OpponentHider, LiftVertical, 1, 0, 0, 0, 0, 768, kOpaque},
      {OpponentHider, LiftOff, 1, 0, 0, 0, 0, 0, 0},
      {OpponentCloudFist, LiftHorizontal, 1, 0.5, 0, 0, 0, 800, kOpaque},
      {OpponentCloudFist, LiftHorizontal, 2, 0.25, 0, 0, 0, 800, 0xBFFFFFFFu},
      {OpponentCloudFist, LiftHorizontal, 2, 0.0, 0, 0, 0, 800, kOpaque},
      {OpponentCloudFist, LiftHorizontal, 2, 1.0, 0, 0, 0, 800, 0x00FFFFFFu},
      // the reel after a hit wins over the smash's fade
      {OpponentCloudFist, LiftHorizontal, 2, 0.25, 1, 700, 0.5, 800, 0xBFFFFFFFu},
      {OpponentCloudFist, LiftHorizontal, 1, 0, 1, 700, 0.5, 800, 0x7FFFFFFFu},
      {OpponentCloudFist, LiftHorizontal, 1, 0, 1, 640, 0.5, 800, kOpaque},
      {OpponentCloudFist, LiftHorizontal, 1, 0, 0, 700, 0.5, 800, kOpaque},
      {OpponentCloudFist, LiftOff, 1, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    opponentId = c.opponent;
    opponent.state = c.opponentState;
    opponent.timer = c.opponentTimer;
    objects[3].state = c.smashState;
    objects[3].y = c.smashY;
    objects[3].timer = c.smashTimer;
    // A slot other than the first, and a quarter of a pixel in x, which must come through
    // unrounded.
    lifts[6] = {c.liftState, 288.25, 200, 50, 100, 400, 0};
    DrawField();
    const int32_t n = CountSource(768, 72, 32, 8) + CountSource(800, 72, 32, 12);
    EXPECT_EQ(n, c.left ? 1 : 0) << c.opponent << " " << c.liftState;
    if (c.left) {
      // The plank picture is 8 high and the cloud 12, so the height follows from which of the two
      // is expected.
      const int32_t h = c.left == 768 ? 8 : 12;
      EXPECT_TRUE(DrewPicture({c.left, 72, 32, h, 288.25, 200}, c.colour))
          << c.opponent << " state " << c.opponentState << " smash " << c.smashState;
    }
  }
}

// ---- HUD numbers ------------------------------------------------------------

TEST_F(MatchField, TimeShowsThreeWholeDigits) {
  struct Case {
    double time;
    const char* glyphs;
  };
  // The fraction is dropped, never rounded up: 99.99 shows 099, and leading zeros are drawn.
  const Case cases[] = {
      {100.1, "296:1 312:0 328:0"}, {99.99, "296:0 312:9 328:9"}, {7.9, "296:0 312:0 328:7"},
      {0.0, "296:0 312:0 328:0"},   {45.5, "296:0 312:4 328:5"},
  };
  for (const Case& c : cases) {
    timeLeft = c.time;
    DrawField();
    // Time and score share the row at 444. Three entries of five characters and two spaces make
    // the 17 that belong to the time.
    EXPECT_EQ(GlyphsDrawn(largeDigitGlyphs, 444).substr(0, 17), c.glyphs) << c.time;
    EXPECT_EQ(GlyphColour(largeDigitGlyphs, 444), kOpaque);
  }
  EXPECT_TRUE(DrewPicture({412, 344, 40, 16, 300, 424}, kOpaque));
}

TEST_F(MatchField, ScoreIsClampedInPlaceAndFadesWithTheScene) {
  struct Case {
    double shown, kept;
    double fade;
    const char* glyphs;
    int32_t first;  // the glyph in the first slot, at x 32
    D3DCOLOR colour;
  };
  // The score is held between 0 and 99999 and the clamped value is written back to displayScore:
  // 123456 becomes 99999 and -5 becomes 0. A value within the range keeps its fraction, so 42.7
  // stays 42.7 though only 42 is shown. The fade level is used directly as the alpha.
  const Case cases[] = {
      {0, 0, 255, "32:0 48:0 64:0 80:0 96:0", 0, kOpaque},
      {42.7, 42.7, 255, "32:0 48:0 64:0 80:4 96:2", 0, kOpaque},
      {12345, 12345, 128, "32:1 48:2 64:3 80:4 96:5", 1, 0x80FFFFFFu},
      {99999, 99999, 255, "32:9 48:9 64:9 80:9 96:9", 9, kOpaque},
      {123456, 99999, 255, "32:9 48:9 64:9 80:9 96:9", 9, kOpaque},
      {-5, 0, 0, "32:0 48:0 64:0 80:0 96:0", 0, 0x00FFFFFFu},
  };
  for (const Case& c : cases) {
    displayScore = c.shown;
    fadeLevel = c.fade;
    DrawField();
    // the time's three digits come first in the same row
    EXPECT_EQ(GlyphsDrawn(largeDigitGlyphs, 444).substr(18), c.glyphs) << c.shown;
    // The colour is checked on the glyph at x 32, a place only the score uses, because the time's
    // digits in this row are opaque at any fade.
    EXPECT_TRUE(DrewPicture({560 + 16 * c.first, 344, 16, 24, 32, 444}, c.colour)) << c.shown;
    EXPECT_EQ(displayScore, c.kept) << c.shown;
  }
  EXPECT_TRUE(DrewPicture({452, 344, 40, 16, 32, 424}, kOpaque));
}

TEST_F(MatchField, RoundBonusLeavesOnlyTheFirstPlaceEmpty) {
  struct Case {
    double bonus;
    const char* glyphs;
  };
  // Five places of 12 pixels start at x 100. Only the first may stay empty, so 500 shows a zero at
  // 112, and 10000 fills all five.
  const Case cases[] = {
      {500, "112:0 124:5 136:0 148:0"},      {6000, "112:6 124:0 136:0 148:0"},
      {0, "112:0 124:0 136:0 148:0"},        {10000, "100:1 112:0 124:0 136:0 148:0"},
      {12345, "100:1 112:2 124:3 136:4 148:5"}, {7.5, "112:0 124:0 136:0 148:7"},
  };
  for (const Case& c : cases) {
    roundBonus = c.bonus;
    fadeLevel = 255;
    DrawField();
    EXPECT_EQ(GlyphsDrawn(smallDigitGlyphs, 424), c.glyphs) << c.bonus;
    // 0.7 * 255 is 178.5, cut to 178, which is 0xB2.
    EXPECT_EQ(GlyphColour(smallDigitGlyphs, 424), 0xB2FFFFFFu) << c.bonus;  // 0.7 of 255
  }
  fadeLevel = 100;
  DrawField();
  // The bonus fades with the scene and keeps its factor: 0.7 * 100 = 70, or 0x46.
  EXPECT_EQ(GlyphColour(smallDigitGlyphs, 424), 0x46FFFFFFu);
}

TEST_F(MatchField, AttemptShowsOneOrTwoDigitsOrTheCapGlyph) {
  struct Case {
    int32_t attempt;
    const char* glyphs;
  };
  // A single digit stands at 342, halfway between the two-digit places 336 and 348. From 21 on
  // both places show glyph 10, the cell after the 9, so 20 is the last number written out. Attempt
  // 0 shows no digits.
  const Case cases[] = {
      {0, ""},          {1, "342:1"},         {9, "342:9"},        {10, "336:1 348:0"},
      {15, "336:1 348:5"}, {20, "336:2 348:0"}, {21, "336:10 348:10"}, {57, "336:10 348:10"},
  };
  for (const Case& c : cases) {
    matchAttempt = c.attempt;
    DrawField();
    EXPECT_EQ(GlyphsDrawn(smallDigitGlyphs, 12), c.glyphs) << c.attempt;
    // Without glyphs there is no colour to read.
    if (c.attempt) {
      EXPECT_EQ(GlyphColour(smallDigitGlyphs, 12), kOpaque);
    }
  }
  EXPECT_TRUE(DrewPicture({492, 344, 48, 16, 280, 12}, kOpaque));
}

// ---- Name plates and hit points ---------------------------------------------

TEST_F(MatchField, NamePlatesAndHitPointRows) {
  struct Case {
    int32_t mode, playerHp, opponent, kind, opponentHp;
    int32_t playerWidth, playerX, opponentWidth;  // width 0: no row
  };
  // A row is 20 pixels wide for each hit point. The player's ends at x 92, where the name plate
  // begins, so two points start at 92 - 40 = 52. The opponent's always starts at 552, where that
  // plate ends, and grows to the right.
  const Case cases[] = {
      {ModeNormal, 1, OpponentDollUser, OpponentDollUser, 3, 20, 72, 60},
      {ModeNormal, 2, OpponentHistory, OpponentHistory, 2, 40, 52, 40},
      {ModeHidden, 3, OpponentHider, OpponentHider, 1, 60, 32, 20},
      {ModeHidden, 0, OpponentStrong, OpponentStrong, 0, 0, 0, 0},
      {ModeNormal, 1, OpponentCloudFist, OpponentCloudFist, 3, 20, 72, 60},
      // the door guard's row stays full, whatever her hit points say
      {ModeNormal, 1, OpponentDoorGuard, OpponentDoorGuard, HpImmune, 20, 72, 60},
      {ModeNormal, 1, OpponentDoorGuard, OpponentDoorGuard, 0, 20, 72, 60},
  };
  for (const Case& c : cases) {
    playMode = c.mode;
    // Set for each case, because SetUp gives values to the opponent's hit points and not directly
    // to the player's.
    player.hp = c.playerHp;
    opponentId = c.opponent;
    opponent.kind = c.kind;
    opponent.hp = c.opponentHp;
    DrawField();
    // Names lie in the atlas 20 apart, the modes from 380 and the opponents from 420, and a
    // hit-point row is cut at the same height as its name.
    const int32_t playerRow = 380 + 20 * c.mode, opponentRow = 420 + 20 * c.opponent;
    EXPECT_TRUE(DrewPicture({412, playerRow, 188, 20, 92, 10}, kOpaque)) << c.mode;
    EXPECT_TRUE(DrewPicture({412, opponentRow, 188, 20, 364, 10}, kOpaque)) << c.opponent;
    int32_t rows = 0;
    // Tries the widths for one, two and three points, so a second row of another width would raise
    // the count above 1.
    for (int32_t w = 20; w <= 60; w += 20) rows += CountSource(600, playerRow, w, 20);
    EXPECT_EQ(rows, c.playerWidth ? 1 : 0) << c.playerHp;
    if (c.playerWidth) {
      EXPECT_TRUE(DrewPicture({600, playerRow, c.playerWidth, 20, double(c.playerX), 10}, kOpaque));
      EXPECT_EQ(c.playerX + c.playerWidth, 92);
    }
    rows = 0;
    for (int32_t w = 20; w <= 60; w += 20) rows += CountSource(600, opponentRow, w, 20);
    EXPECT_EQ(rows, c.opponentWidth ? 1 : 0) << c.opponent << " hp " << c.opponentHp;
    if (c.opponentWidth) {
      EXPECT_TRUE(DrewPicture({600, opponentRow, c.opponentWidth, 20, 552, 10}, kOpaque));
    }
  }
}

// ---- Booth or best score ----------------------------------------------------

TEST_F(MatchField, NormalModeShowsTheBoothWhereTheReporterStands) {
  reporter.x = 548;
  reporter.y = 424;
  // A best score is on record, so its absence below is due to the mode and not to an empty record.
  bestScores[0] = 20000;
  DrawField();
  EXPECT_TRUE(DrewPicture({932, 680, 88, 52, 548, 424}, kOpaque));
  EXPECT_EQ(CountSource(768, 328, 76, 16), 0);
  EXPECT_EQ(GlyphsDrawn(hiddenDigitGlyphs, 444), "");
  reporter.x = 500.5;
  reporter.y = 400;
  DrawField();
  // The booth follows the reporter's position, fractions included, and is not fixed to its usual
  // place.
  EXPECT_TRUE(DrewPicture({932, 680, 88, 52, 500.5, 400}, kOpaque));
}

TEST_F(MatchField, HiddenModeShowsTheBestScoreOnRecord) {
  struct Case {
    int32_t normal, hidden;
    double fade;
    const char* glyphs;
  };
  // The number shown is the largest of both modes' best scores and 7731. With 5000 and 3000 the
  // floor of 7731 shows, with 7000 and 12034 the hidden mode's own score does. Anything above
  // 99999 is then shown as 99999.
  const Case cases[] = {
      {8000, 5000, 255, "528:0 544:8 560:0 576:0 592:0"},
      {5000, 3000, 255, "528:0 544:7 560:7 576:3 592:1"},
      {7731, 7731, 255, "528:0 544:7 560:7 576:3 592:1"},
      {7000, 12034, 255, "528:1 544:2 560:0 576:3 592:4"},
      {99999, 0, 60, "528:9 544:9 560:9 576:9 592:9"},
      // more than the box can show is shown as its five nines
      {250000, 0, 255, "528:9 544:9 560:9 576:9 592:9"},
  };
  playMode = ModeHidden;
  for (const Case& c : cases) {
    bestScores[0] = c.normal;
    bestScores[1] = c.hidden;
    fadeLevel = c.fade;
    DrawField();
    EXPECT_TRUE(DrewPicture({768, 328, 76, 16, 532, 424}, kOpaque));
    // The best score takes the booth's place, so the two never appear together.
    EXPECT_EQ(CountSource(932, 680, 88, 52), 0);
    EXPECT_EQ(GlyphsDrawn(hiddenDigitGlyphs, 444), c.glyphs) << c.normal << " " << c.hidden;
    EXPECT_EQ(GlyphColour(hiddenDigitGlyphs, 444), SpriteColour(c.fade));
    // The cap applies to the display alone: 250000 stays on record, unlike the HUD score, which is
    // clamped where it is stored.
    EXPECT_EQ(bestScores[0], c.normal);
  }
}

// ---- Hazard warning ---------------------------------------------------------

TEST_F(MatchField, HazardWarningBlinksInTheLastTwoSeconds) {
  struct Case {
    double countdown, phase;
    bool shown;
  };
  // The countdown must be below 2.0, with 2.0 itself still quiet, and the phase below 0.5. A
  // countdown that has run past zero goes on warning.
  const Case cases[] = {
      {1.9, 0.1, true},  {1.9, 0.49, true}, {1.9, 0.5, false}, {1.9, 0.8, false},
      {2.0, 0.1, false}, {8.0, 0.1, false}, {0.0, 0.3, true},  {-3.0, 0.0, true},
  };
  for (const Case& c : cases) {
    hazardCountdown = c.countdown;
    blinkPhase = c.phase;
    DrawField();
    EXPECT_EQ(FindPicture({672, 104, 24, 24, 4, 4}) >= 0, c.shown) << c.countdown << " " << c.phase;
    // The right-hand sign mirrors the left one: 640 - 24 - 4 = 612.
    EXPECT_EQ(FindPicture({696, 104, 24, 24, 612, 4}) >= 0, c.shown) << c.countdown << " " << c.phase;
  }
}

TEST_F(MatchField, BoothAndTilesReachTheScreen) {
  DrawField();
  // The booth stands at (548, 424), so this point is 12 right and 16 down in it, which is texel
  // (932 + 12, 680 + 16).
  EXPECT_TRUE(ShowsTexel(560, 440, 944, 696));
  EXPECT_TRUE(ShowsTexel(40, 40, 48, 352));  // the doll user's empty tile at cell (1, 1)
}

// ---- Every state's pictures come from painted cells --------------------------

TEST_F(MatchField, EveryRoundDrawsOnlyFromAtlasCells) {
  for (int32_t opp = 0; opp < kOpponentCount; ++opp) {
    for (int32_t mode = ModeNormal; mode <= ModeHidden; ++mode) {
      // One-digit and two-digit attempts, and 25, which is past the last number written out and
      // uses the cap glyph.
      const int32_t attempts[] = {1, 5, 12, 25};
      for (int32_t attempt : attempts) {
        // Puts the wanted opponent first and lets the others follow, wrapping round, so each still
        // appears once in the order. Index 0 then meets the wanted one.
        for (int32_t i = 0; i < kOpponentCount; ++i) matchOrder[i] = (opp + i) % kOpponentCount;
        matchIndex = 0;
        opponentId = opp;
        playMode = mode;
        matchAttempt = attempt;
        // Comes after the opponent, mode and attempt are set, so the round is built from them, and
        // before the hazard values below, which would otherwise be open to its resetting.
        ResetRound();
        // the hazard's wait and the warning, with the blink on
        roamingHazard.state = 2;
        hazardCountdown = 1.0;
        // Phase 0.1 adds the hazard warning and, for the doll user, the flashing floors; 0.6 draws
        // the same round without them.
        for (double phase : {0.1, 0.6}) {
          blinkPhase = phase;
          DrawField();
          EXPECT_TRUE(AllDrawsInsideAtlasCells())
              << "opponent " << opp << " mode " << mode << " attempt " << attempt;
        }
      }
    }
  }
}

}  // namespace
