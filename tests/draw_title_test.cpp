// The title screen: menu and cursor, the configuration panels with their
// dimming and the blinking capture position, the scrolling ranking with the
// best entries among the fixed places, the strips and the texts.
#include <gtest/gtest.h>

#include <cstring>

#include "draw/frame.h"
#include "draw/title_ranking.h"
#include "flow/clock.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "flow/texts.h"
#include "host/graphics.h"
#include "host/input.h"
#include "platform/graphics_record.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/recorded_draws.h"
#include "tests/support/sprite_draws.h"

namespace {

// These run from high to low, and the merge cases lean on the exact values: a best score of 5000
// falls between 5764 and 4357, so it must appear right above row 3. Changing a value here means
// working out the expected orders again.
const int32_t kFixedScores[kRankingRows] = {7731, 6766, 5764, 4357, 3306,
                                            2742, 2158, 1480, 962,  629};

// Rectangles are left, top, width and height in the atlas.
const AtlasRect kBackdrop = {280, 344, 32, 32};
const AtlasRect kPanelTile = {320, 344, 32, 32};
const AtlasRect kCursor = {728, 340, 32, 32};
const AtlasRect kKeysUpperLabel = {600, 836, 124, 24};
const AtlasRect kButtonLabels = {732, 836, 256, 24};
const AtlasRect kFullScreen = {460, 832, 140, 28};
const AtlasRect kWindowed = {356, 832, 104, 28};
const AtlasRect kStrip = {840, 28, 32, 32};

// The glyphs sit side by side in one atlas row, 16 px apart, with 804 as their top. The sub-panel
// test recognises a glyph by that top alone.
AtlasRect KeyGlyph(int32_t x) { return {x, 804, 16, 28}; }
AtlasRect FixedRow(int i) { return {664, 372 + 20 * i, 172, 20}; }
AtlasRect BestEntry(int mode) { return {412, 380 + 20 * mode, 172, 20}; }
// Digit d starts at 412 + 12 * d, so 9 is cut from x 520. The leading-zeros test turns this round
// to read a drawn digit back from its source rectangle.
AtlasRect SmallDigit(int d) { return {412 + 12 * d, 360, 12, 16}; }

// Key codes of the digit row, the letter rows and the arrows.
constexpr int32_t kLeftArrow = 203, kRightArrow = 205, kUpArrow = 200, kDownArrow = 208;
constexpr int32_t kZ = 44, kX = 45, kC = 46, kV = 47;

// The title is drawn from global game state, so the fixture puts all the state these tests vary
// into a known position first, and a test then changes just what it is about. Draw() renders one
// frame, and the tests read back the recorded sprite and text draws.
class TitleScreen : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    InitTexts();
    currentScene = SceneTitle;
    fadeLevel = 255;
    // Below one half, so a test that turns a capture on must raise the phase itself if it wants
    // the captured glyph drawn.
    blinkPhase = 0.1;
    titleCursor = 0;
    keyConfigPos = 0;
    padConfigPos = 0;
    restartNotice = 0;
    fullscreenSetting = 0;
    // The end of the scroll as these tests use it: the top place stands at 488 - 261 = 227, the y
    // the merge test counts its places from.
    rankingScroll = 261;
    const int32_t keys[8] = {kLeftArrow, kRightArrow, kUpArrow, kDownArrow, kZ, kX, kC, kV};
    std::memcpy(keyConfig, keys, sizeof keyConfig);
    const int32_t pads[4] = {0, 1, 2, 3};
    std::memcpy(padConfig, pads, sizeof padConfig);
    // With neither mode cleared the ranking holds the ten fixed rows alone.
    clearedFlags[0] = clearedFlags[1] = 0;
    bestScores[0] = bestScores[1] = 0;
    // Drawing can write clamped values back into this table, so it is refilled for each test.
    std::memcpy(highScores, kFixedScores, sizeof highScores);
  }

  // The record is emptied first, so counts and draw indices belong to this one frame even when a
  // test draws many frames in a loop.
  static void Draw() {
    ClearGraphicsRecord();
    DrawFrame();
  }
};

// Exactly one draw of the picture, at (x, y) with the alpha.
::testing::AssertionResult DrawnOnceAt(const AtlasRect& r, float x, float y, uint32_t alpha) {
  const auto draws = DrawsOf(r);
  // The count has to be settled before draws[0] is read, as the list may be empty. A second draw
  // fails too, even at the right place.
  if (draws.size() != 1) {
    return ::testing::AssertionFailure() << draws.size() << " draws of (" << r.left << ", "
                                         << r.top << ")";
  }
  const SpriteDrawRecord& d = *draws[0];
  // Positions are compared exactly, without tolerance, so the expected values must be ones a float
  // reaches by the same arithmetic as the drawing.
  if (d.position.x != x || d.position.y != y || AlphaOf(d) != alpha) {
    return ::testing::AssertionFailure()
           << "(" << r.left << ", " << r.top << ") at (" << d.position.x << ", " << d.position.y
           << ") alpha " << AlphaOf(d) << ", not (" << x << ", " << y << ") alpha " << alpha;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(TitleScreen, BackdropAndPanelStayOpaqueWhileTheFrameFades) {
  // The fraction tells truncation from rounding: the faded pieces must come out at 128, not 129.
  fadeLevel = 128.9;
  Draw();
  const auto backdrop = DrawsOf(kBackdrop);
  // 20 columns by 16 rows of 32 px tiles. The last row starts at y 480, just past the bottom of
  // the 640 by 480 screen.
  ASSERT_EQ(backdrop.size(), 320u);
  for (const SpriteDrawRecord* d : backdrop) EXPECT_EQ(AlphaOf(*d), 255u);
  EXPECT_FLOAT_EQ(backdrop.back()->position.x, 608);
  EXPECT_FLOAT_EQ(backdrop.back()->position.y, 480);
  const auto panel = DrawsOf(kPanelTile);
  // 14 columns from x 96 to 512 and 3 rows from y 72 to 136, drawn row by row, so the first and
  // last draws are opposite corners.
  ASSERT_EQ(panel.size(), 42u);
  for (const SpriteDrawRecord* d : panel) EXPECT_EQ(AlphaOf(*d), 255u);
  EXPECT_FLOAT_EQ(panel.front()->position.x, 96);
  EXPECT_FLOAT_EQ(panel.front()->position.y, 72);
  EXPECT_FLOAT_EQ(panel.back()->position.x, 512);
  EXPECT_FLOAT_EQ(panel.back()->position.y, 136);

  struct Piece {
    AtlasRect rect;
    float x, y;
  };
  const Piece pieces[] = {
      {{280, 392, 48, 200}, 48, 24},  {{336, 392, 48, 200}, 544, 24},
      {{0, 872, 448, 112}, 96, 56},   {{448, 904, 104, 80}, 512, 104},
      {{840, 400, 180, 180}, 320, 200}, {{840, 372, 88, 28}, 72, 200},
  };
  for (const Piece& p : pieces) EXPECT_TRUE(DrawnOnceAt(p.rect, p.x, p.y, 128));
  // The top and bottom of the frame in two halves each.
  const AtlasRect halves[] = {{280, 600, 224, 48}, {280, 656, 224, 48}};
  // The half pictures are 224 wide, so the second copy joins the first at 96 + 224 = 320.
  const float halfY[] = {24, 168};
  for (int h = 0; h < 2; ++h) {
    const auto draws = DrawsOf(halves[h]);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(draws[0]->position.x, 96);
    EXPECT_FLOAT_EQ(draws[1]->position.x, 320);
    for (const SpriteDrawRecord* d : draws) {
      EXPECT_FLOAT_EQ(d->position.y, halfY[h]);
      EXPECT_EQ(AlphaOf(*d), 128u);
    }
  }
}

TEST_F(TitleScreen, CursorStandsBesideItsItem) {
  struct Case {
    int32_t cursor;
    double fade;
    float y;
    uint32_t alpha;
  };
  // The items are 36 px apart, starting at y 204. The 99.9 case shows the fade's fraction being
  // dropped, and the last case that a fully faded cursor is still drawn, with alpha 0.
  const Case cases[] = {
      {0, 255, 204, 255}, {1, 255, 240, 255}, {2, 255, 276, 255},
      {3, 99.9, 312, 99}, {4, 0, 348, 0},
  };
  for (const Case& c : cases) {
    titleCursor = c.cursor;
    fadeLevel = c.fade;
    Draw();
    EXPECT_TRUE(DrawnOnceAt(kCursor, 280, c.y, c.alpha)) << c.cursor;
  }
}

// Which sub-panel shows, and how strongly: dimmed while its item is only
// selected, full while the capture or the restart note is on.
TEST_F(TitleScreen, SubPanelOfTheSelectedItem) {
  struct Case {
    int32_t cursor, keyPos, padPos, notice, fullscreen;
    double fade;
    int keyGlyphs, padGlyphs;  // glyphs drawn on the key row and the button row
    bool upperLabel, buttonLabels, fullPicture, windowPicture;
    uint32_t alpha;
  };
  // Dimmed panels get seven tenths of the fade with the fraction dropped: 255 gives 178.5 and so
  // 178, 100 gives 70. Active ones take the fade itself. The key panel fills both glyph rows,
  // directions above and buttons below, while the joystick panel uses the lower row alone. In the
  // rows for items 0 and 4 nothing is expected to be drawn, so their alpha is never compared.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 255, 0, 0, false, false, false, false, 0},
      {1, 0, 0, 0, 0, 255, 4, 4, true, true, false, false, 178},
      {1, 0, 0, 0, 0, 100, 4, 4, true, true, false, false, 70},
      {1, 5, 0, 0, 0, 255, 4, 4, true, true, false, false, 255},
      {1, 5, 0, 0, 0, 100, 4, 4, true, true, false, false, 100},
      {2, 0, 0, 0, 0, 255, 0, 4, false, true, false, false, 178},
      {2, 0, 3, 0, 0, 10, 0, 4, false, true, false, false, 10},
      {3, 0, 0, 0, 0, 255, 0, 0, false, false, false, true, 178},
      {3, 0, 0, 0, 1, 255, 0, 0, false, false, true, false, 178},
      {3, 0, 0, 1, 1, 255, 0, 0, false, false, true, false, 255},
      {3, 0, 0, 1, 2, 255, 0, 0, false, false, false, true, 255},
      {4, 0, 0, 0, 0, 255, 0, 0, false, false, false, false, 0},
  };
  // Keys and buttons configured so that none shares a glyph with another.
  const int32_t keys[8] = {kLeftArrow, kRightArrow, kUpArrow, kDownArrow, kZ, kX, kC, kV};
  std::memcpy(keyConfig, keys, sizeof keyConfig);
  const int32_t pads[4] = {6, 7, 8, 9};
  std::memcpy(padConfig, pads, sizeof padConfig);
  blinkPhase = 0.9;  // a capture position shows its glyph
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << " keys " << c.keyPos << " pads "
                                    << c.padPos << " notice " << c.notice);
    titleCursor = c.cursor;
    keyConfigPos = c.keyPos;
    padConfigPos = c.padPos;
    restartNotice = c.notice;
    fullscreenSetting = c.fullscreen;
    fadeLevel = c.fade;
    Draw();
    int keyRow = 0, buttonRow = 0;
    for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
      const SpriteDrawRecord& d = RecordedSpriteDraw(i);
      // Key and button glyphs share this atlas row, so the y on the screen, not the source,
      // decides which row of the panel a glyph belongs to.
      if (d.source.top != 804) continue;
      EXPECT_EQ(AlphaOf(d), c.alpha);
      if (d.position.y == 346) keyRow += 1;
      else if (d.position.y == 406) buttonRow += 1;
      else ADD_FAILURE() << "glyph at y " << d.position.y;
    }
    EXPECT_EQ(keyRow, c.keyGlyphs);
    EXPECT_EQ(buttonRow, c.padGlyphs);
    if (c.upperLabel) EXPECT_TRUE(DrawnOnceAt(kKeysUpperLabel, 468, 320, c.alpha));
    else EXPECT_TRUE(DrawsOf(kKeysUpperLabel).empty());
    if (c.buttonLabels) EXPECT_TRUE(DrawnOnceAt(kButtonLabels, 348, 380, c.alpha));
    else EXPECT_TRUE(DrawsOf(kButtonLabels).empty());
    if (c.fullPicture) EXPECT_TRUE(DrawnOnceAt(kFullScreen, 468, 332, c.alpha));
    else EXPECT_TRUE(DrawsOf(kFullScreen).empty());
    if (c.windowPicture) EXPECT_TRUE(DrawnOnceAt(kWindowed, 484, 332, c.alpha));
    else EXPECT_TRUE(DrawsOf(kWindowed).empty());
    EXPECT_EQ(TextsOf(restartNoteText).size(), c.notice == 1 ? 1u : 0u);
  }
}

// The table follows the order of keyConfig: entries 0 to 3 are the directions, 32 px apart from x
// 474, and entries 4 to 7 the buttons, 64 px apart from x 380. The arrows' glyphs lie in the order
// left, right, up, down, which is not the order of their codes.
TEST_F(TitleScreen, KeyGlyphsShowTheConfiguredKeysInTheirPlaces) {
  struct Case {
    int32_t code, glyphX;
    float x, y;
  };
  // The directions in a row over the labels, the buttons under them.
  const Case cases[8] = {
      {kLeftArrow, 932, 474, 346}, {kRightArrow, 948, 506, 346}, {kUpArrow, 964, 538, 346},
      {kDownArrow, 980, 570, 346}, {2, 356, 380, 406},           {25, 660, 444, 406},
      {38, 804, 508, 406},         {57, 996, 572, 406},
  };
  for (int i = 0; i < 8; ++i) keyConfig[i] = cases[i].code;
  titleCursor = 1;
  Draw();
  // 178 because no capture is running: the fixture leaves keyConfigPos at 0, so the panel is
  // dimmed.
  for (const Case& c : cases) EXPECT_TRUE(DrawnOnceAt(KeyGlyph(c.glyphX), c.x, c.y, 178)) << c.code;
}

TEST_F(TitleScreen, ButtonGlyphsShowTheConfiguredButtonsAsDigits) {
  struct Case {
    int32_t button, glyphX;
    float x;
  };
  // Button 0 shows as the digit 1, button 9 as the digit 0.
  const Case cases[4] = {{9, 500, 380}, {0, 356, 444}, {4, 420, 508}, {1, 372, 572}};
  for (int i = 0; i < 4; ++i) padConfig[i] = cases[i].button;
  titleCursor = 2;
  // The last entry is being captured, which gives the whole panel full alpha. The phase above one
  // half keeps that entry's glyph visible, so all four can be checked.
  padConfigPos = 4;
  blinkPhase = 0.75;
  Draw();
  for (const Case& c : cases) {
    EXPECT_TRUE(DrawnOnceAt(KeyGlyph(c.glyphX), c.x, 406, 255)) << c.button;
  }
}

// The glyph being captured is left out while the blink clock is at or below
// one half, and shows its current code above it.
TEST_F(TitleScreen, CapturePositionBlinks) {
  struct Case {
    int32_t cursor, keyPos, padPos;
    double phase;
    int missing;  // the entry left out, -1 for none
  };
  // Capture positions count from 1 and 0 means no capture, so position 3 hides entry 2. The phases
  // 0.5 and 0.5001 pin the edge: at exactly one half the glyph is still hidden.
  const Case cases[] = {
      {1, 3, 0, 0.3, 2},  {1, 3, 0, 0.5, 2},  {1, 3, 0, 0.0, 2},   {1, 3, 0, 0.5001, -1},
      {1, 1, 0, 0.1, 0},  {1, 8, 0, 0.2, 7},  {1, 5, 0, 0.99, -1}, {2, 0, 1, 0.2, 0},
      {2, 0, 4, 0.45, 3}, {2, 0, 2, 0.6, -1},
  };
  const int32_t keys[8] = {kLeftArrow, kRightArrow, kUpArrow, kDownArrow, kZ, kX, kC, kV};
  std::memcpy(keyConfig, keys, sizeof keyConfig);
  // Buttons 6 to 9 show as the digits 7, 8, 9 and 0, whose glyphs start at 356 + 16 * 6 = 452.
  const int32_t pads[4] = {6, 7, 8, 9};
  std::memcpy(padConfig, pads, sizeof padConfig);
  const int32_t keyGlyphX[8] = {932, 948, 964, 980, 820, 836, 852, 868};
  const int32_t padGlyphX[4] = {452, 468, 484, 500};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "keys " << c.keyPos << " pads " << c.padPos << " phase "
                                    << c.phase);
    titleCursor = c.cursor;
    keyConfigPos = c.keyPos;
    padConfigPos = c.padPos;
    blinkPhase = c.phase;
    Draw();
    const bool keys = c.cursor == 1;
    const int count = keys ? 8 : 4;
    for (int i = 0; i < count; ++i) {
      // Draws are counted by glyph and not by place, so the configured entries must all differ;
      // two entries with the same key would be counted together.
      const size_t drawn = DrawsOf(KeyGlyph(keys ? keyGlyphX[i] : padGlyphX[i])).size();
      EXPECT_EQ(drawn, i == c.missing ? 0u : 1u) << "entry " << i;
    }
  }
}

// A place of the ranking: fixed row 0 to 9, or best entry of mode 0 or 1.
struct Place {
  bool best;
  int index;
};
// Short names that let an expected order below be read as a list from top to bottom.
constexpr Place R(int i) { return {false, i}; }
constexpr Place B(int mode) { return {true, mode}; }

TEST_F(TitleScreen, RankingMergesTheBestEntriesAmongTheFixedRows) {
  struct Case {
    const char* name;
    int32_t cleared0, cleared1, best0, best1;
    Place order[kRankingRows];  // top to bottom
  };
  // An entry stands above fixed rows with an equal or lower score, and on a tie between the two
  // modes the normal one comes first. Room is made by leaving out row 9 for the normal mode and
  // row 8 for the hidden one, whatever the scores: a normal best of 0 still replaces row 9's 629,
  // and the hidden entry alone leaves row 9 standing.
  const Case cases[] = {
      {"nothing cleared", 0, 0, 0, 0,
       {R(0), R(1), R(2), R(3), R(4), R(5), R(6), R(7), R(8), R(9)}},
      // An uncleared mode's best score is not shown, however high.
      {"nothing cleared, high best scores", 0, 0, 90000, 90000,
       {R(0), R(1), R(2), R(3), R(4), R(5), R(6), R(7), R(8), R(9)}},
      {"normal cleared at 5000", 1, 0, 5000, 0,
       {R(0), R(1), R(2), B(0), R(3), R(4), R(5), R(6), R(7), R(8)}},
      {"both cleared at 3306", 1, 1, 3306, 3306,
       {R(0), R(1), R(2), R(3), B(0), B(1), R(4), R(5), R(6), R(7)}},
      {"normal cleared at 0", 1, 0, 0, 0,
       {R(0), R(1), R(2), R(3), R(4), R(5), R(6), R(7), R(8), B(0)}},
      {"hidden cleared at 9000", 0, 1, 0, 9000,
       {B(1), R(0), R(1), R(2), R(3), R(4), R(5), R(6), R(7), R(9)}},
      {"hidden above normal", 1, 1, 700, 2742,
       {R(0), R(1), R(2), R(3), R(4), B(1), R(5), R(6), R(7), B(0)}},
      {"both equal to the top row", 1, 1, 7731, 7731,
       {B(0), B(1), R(0), R(1), R(2), R(3), R(4), R(5), R(6), R(7)}},
      {"normal one below a row", 1, 0, 962, 0,
       {R(0), R(1), R(2), R(3), R(4), R(5), R(6), R(7), B(0), R(8)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearedFlags[0] = c.cleared0;
    clearedFlags[1] = c.cleared1;
    bestScores[0] = c.best0;
    bestScores[1] = c.best1;
    Draw();
    int places = 0;
    for (int r = 0; r < kRankingRows; ++r) places += static_cast<int>(DrawsOf(FixedRow(r)).size());
    for (int m = 0; m < 2; ++m) places += static_cast<int>(DrawsOf(BestEntry(m)).size());
    // The order check below looks for the ten expected pictures and would not notice an eleventh,
    // such as a fixed row that should have made room.
    EXPECT_EQ(places, kRankingRows);
    for (int k = 0; k < kRankingRows; ++k) {
      const Place& p = c.order[k];
      // Places are 20 px apart, so the entry in place 3 stands at 227 + 60 = 287.
      EXPECT_TRUE(DrawnOnceAt(p.best ? BestEntry(p.index) : FixedRow(p.index), 48, 227 + 20 * k,
                              255))
          << "place " << k;
    }
  }
}

TEST_F(TitleScreen, RankingScrollsUpFromBelowTheScreen) {
  // Fractions are kept in the position: 130.25 puts the top place at 357.75. At 0 it starts at
  // 488, 8 px below the screen's bottom edge.
  const double scrolls[] = {0, 0.4, 130.25, 260, 261};
  clearedFlags[0] = 1;
  bestScores[0] = 5000;
  for (double scroll : scrolls) {
    rankingScroll = scroll;
    Draw();
    const float top = static_cast<float>(488 - scroll);
    EXPECT_TRUE(DrawnOnceAt(FixedRow(0), 48, top, 255)) << scroll;
    // A best score of 5000 takes place 3, hence 60 px below the top. That moves row 8 down to
    // place 9, 180 px below it, and row 9 is gone.
    EXPECT_TRUE(DrawnOnceAt(BestEntry(0), 48, top + 60, 255)) << scroll;
    EXPECT_TRUE(DrawnOnceAt(FixedRow(8), 48, top + 180, 255)) << scroll;
  }
}

// The fixed rows come first in their own order, then the best entries; each
// place's picture is followed by its digits.
TEST_F(TitleScreen, RankingDrawsFixedRowsThenBestEntries) {
  clearedFlags[0] = clearedFlags[1] = 1;
  // This entry is shown above all the rows, yet it must still be drawn after them: the draw order
  // does not follow the place on the screen.
  bestScores[0] = 9999;
  bestScores[1] = 5000;
  Draw();
  int32_t last = -1;
  // Both entries are in, so rows 8 and 9 have made room and eight fixed rows are left.
  for (int r = 0; r < 8; ++r) {
    const auto at = DrawIndicesOf(FixedRow(r));
    ASSERT_EQ(at.size(), 1u);
    EXPECT_GT(at[0], last);
    last = at[0];
  }
  for (int m = 0; m < 2; ++m) {
    const auto at = DrawIndicesOf(BestEntry(m));
    ASSERT_EQ(at.size(), 1u);
    EXPECT_GT(at[0], last);
    last = at[0];
  }
}

TEST_F(TitleScreen, RankingDigitsLeaveLeadingZerosOut) {
  struct Case {
    bool best;
    int32_t score;
    int32_t digits[5];  // per slot; -1 for an empty slot
  };
  // A fixed row shows at least three digits and a best entry at least four, so 629 reads 629 in a
  // row and 0629 in an entry, and 0 reads 000 or 0000. Zeros inside a number stay, as in 10005.
  const Case cases[] = {
      {false, 629, {-1, -1, 6, 2, 9}},  {false, 7731, {-1, 7, 7, 3, 1}},
      {false, 12345, {1, 2, 3, 4, 5}},  {false, 10005, {1, 0, 0, 0, 5}},
      {false, 0, {-1, -1, 0, 0, 0}},    {true, 629, {-1, 0, 6, 2, 9}},
      {true, 5000, {-1, 5, 0, 0, 0}},   {true, 0, {-1, 0, 0, 0, 0}},
      {true, 99999, {9, 9, 9, 9, 9}},
  };
  rankingScroll = 0;  // the top place at 488: the row under test is moved to the top
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.best ? "best " : "row ") << c.score);
    // A case for a best entry sets all rows to 0, so the table is restored before the next case.
    std::memcpy(highScores, kFixedScores, sizeof highScores);
    if (c.best) {
      clearedFlags[0] = 1;
      bestScores[0] = c.score;
      for (int32_t& row : highScores) row = 0;  // an entry stands above rows of its score
    } else {
      clearedFlags[0] = 0;
      // The fixed rows are not sorted again by score. Row 0 keeps the top place even with a score
      // of 0 above rows that are higher.
      highScores[0] = c.score;
    }
    Draw();
    for (int slot = 0; slot < 5; ++slot) {
      int found = -1, count = 0;
      for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
        const SpriteDrawRecord& d = RecordedSpriteDraw(i);
        // Digits sit 4 px below their place's top, so 492 belongs to the top place. Slots are 12
        // px apart from x 220, which puts the units in slot 4 at x 268.
        if (d.source.top != 360 || d.position.y != 492 || d.position.x != 220 + 12 * slot) {
          continue;
        }
        found = (d.source.left - 412) / 12;
        count += 1;
        EXPECT_EQ(AlphaOf(d), 255u);
      }
      // An empty slot leaves found at -1, matching the table. The count catches two digits drawn
      // over each other, where found would keep just the later one.
      EXPECT_LE(count, 1) << "slot " << slot;
      EXPECT_EQ(found, c.digits[slot]) << "slot " << slot;
    }
  }
}

// Clamping to 0 through 99999 is written back to the score tables, but only for scores that are
// drawn. Scores left out of the ranking keep their values, out of range or not.
TEST_F(TitleScreen, DrawnScoresAreClampedToFiveDigitsInPlace) {
  highScores[2] = 123456;
  highScores[9] = -40;
  clearedFlags[0] = 1;
  bestScores[0] = 100000;
  bestScores[1] = -7;  // the hidden mode is not cleared: its entry is not drawn
  fadeLevel = 40;
  Draw();
  EXPECT_EQ(highScores[2], 99999);
  EXPECT_EQ(highScores[9], -40);  // row 9 gave its place to the normal mode's entry
  EXPECT_EQ(bestScores[0], 99999);
  EXPECT_EQ(bestScores[1], -7);
  // Five nines of each clamped score and the one of 962.
  EXPECT_EQ(DrawsOf(SmallDigit(9)).size(), 11u);
  for (const SpriteDrawRecord* d : DrawsOf(SmallDigit(9))) EXPECT_EQ(AlphaOf(*d), 40u);

  // Without the normal mode's entry row 9 is drawn again, and now its -40 is raised to 0.
  clearedFlags[0] = 0;
  Draw();
  EXPECT_EQ(highScores[9], 0);
  // A second frame finds nothing left to clamp.
  Draw();
  EXPECT_EQ(highScores[2], 99999);
  EXPECT_EQ(highScores[9], 0);
}

TEST_F(TitleScreen, StripsLieHalfTransparentUnderTheTexts) {
  fadeLevel = 30;
  Draw();
  const auto strips = DrawIndicesOf(kStrip);
  // Six tiles run along the top from x 448 to the right edge at 640, then sixteen at y 432 from x
  // 64 to 576. Their alpha stays at 0x80 although the fade is 30.
  ASSERT_EQ(strips.size(), 22u);
  for (int i = 0; i < 22; ++i) {
    const SpriteDrawRecord& d = RecordedSpriteDraw(strips[i]);
    EXPECT_EQ(AlphaOf(d), 0x80u);
    EXPECT_FLOAT_EQ(d.position.x, i < 6 ? 448 + 32 * i : 64 + 32 * (i - 6));
    EXPECT_FLOAT_EQ(d.position.y, i < 6 ? 0 : 432);
  }
  // Every other picture of the title lies under the strips.
  EXPECT_EQ(strips.back(), RecordedSpriteDrawCount() - 1);
  // Together with the count of 22, the first and last index show that the strips are the final
  // draws, with no other picture between them.
  EXPECT_EQ(strips.front(), RecordedSpriteDrawCount() - 22);
}

TEST_F(TitleScreen, TextsStandInFixedUnclippedRectangles) {
  struct Case {
    int32_t notice;
    int lines;
  };
  const Case cases[] = {{0, 2}, {1, 3}};
  for (const Case& c : cases) {
    restartNotice = c.notice;
    titleCursor = 3;
    Draw();
    ASSERT_EQ(RecordedTextDrawCount(), c.lines);
    // The version line, where the face makes it too long for the space
    // right of x 450, ends 8 px inside the screen instead.
    RECT m{0, 0, 0, 0};
    // DT_CALCRECT measures the text and draws nothing, leaving its width in m.right. The loop at
    // the end reads the number of recorded texts again, so it relies on this call leaving no
    // record.
    textFont->DrawTextA(sprite, versionText, -1, &m, DT_CALCRECT, 0);
    const TextDrawRecord& version = RecordedTextDraw(0);
    EXPECT_STREQ(version.text, versionText);
    // With a width of 200 the line would end at 650, so it starts at 432 and ends at 632. A width
    // of 190 ends exactly at 640 and stays at 450.
    EXPECT_EQ(version.rect.left, 450 + m.right > 640 ? 632 - m.right : 450);
    EXPECT_EQ(version.rect.top, 8);
    EXPECT_EQ(version.rect.right, version.rect.left + 320);
    EXPECT_EQ(version.rect.bottom, 40);
    const TextDrawRecord& disclaimer = RecordedTextDraw(1);
    EXPECT_STREQ(disclaimer.text, disclaimerText);
    EXPECT_EQ(disclaimer.rect.left, 64);
    EXPECT_EQ(disclaimer.rect.top, 440);
    if (c.lines == 3) {
      const TextDrawRecord& note = RecordedTextDraw(2);
      EXPECT_STREQ(note.text, restartNoteText);
      EXPECT_EQ(note.rect.left, 430);
      EXPECT_EQ(note.rect.top, 370);
      EXPECT_EQ(note.rect.right, 750);
      EXPECT_EQ(note.rect.bottom, 402);
    }
    for (int i = 0; i < RecordedTextDrawCount(); ++i) {
      // Without clipping the rectangle just anchors the text: the note's runs to x 750, beyond the
      // screen.
      EXPECT_EQ(RecordedTextDraw(i).format, static_cast<DWORD>(DT_NOCLIP));
      EXPECT_EQ(RecordedTextDraw(i).colour, 0xFF000000u);
    }
  }
}

// This looks at source rectangles alone. A cut reaching outside its atlas cell would show parts of
// a neighbouring picture, which checks of position and alpha do not notice.
TEST_F(TitleScreen, EveryPictureIsCutFromADrawnCell) {
  struct Case {
    int32_t cursor, keyPos, padPos, notice, fullscreen, cleared0, cleared1;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1, 0}, {1, 4, 0, 0, 0, 0, 1},
      {2, 0, 0, 0, 0, 1, 1}, {2, 0, 2, 0, 0, 0, 0}, {3, 0, 0, 1, 1, 0, 0},
      {3, 0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 1, 1},
  };
  // Every key the capture takes and every joystick button.
  const int32_t keyCodes[] = {2, 11, 16, 25, 30, 38, 44, 50, 203, 205, 200, 208, 57};
  for (const Case& c : cases) {
    for (int32_t code : keyCodes) {
      SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << " key " << code);
      titleCursor = c.cursor;
      keyConfigPos = c.keyPos;
      padConfigPos = c.padPos;
      restartNotice = c.notice;
      fullscreenSetting = c.fullscreen;
      clearedFlags[0] = c.cleared0;
      clearedFlags[1] = c.cleared1;
      bestScores[0] = 4000;
      bestScores[1] = 100;
      for (int i = 0; i < 8; ++i) keyConfig[i] = code;
      // The remainder keeps the buttons within 0 to 9: code 203 gives 3, 4, 5 and 6. Over the
      // whole list all ten buttons come up.
      for (int i = 0; i < 4; ++i) padConfig[i] = (code + i) % 10;
      Draw();
      EXPECT_TRUE(AllDrawsInsideAtlasCells());
    }
  }
}

}  // namespace
