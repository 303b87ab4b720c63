// The round banners over a running match and the pause overlay over a
// paused one: pictures, places and alphas by phase, cursor and match position.
#include <gtest/gtest.h>

#include "draw/banners.h"
#include "draw/frame.h"
#include "draw/pictures.h"
#include "flow/clock.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "match/state.h"
#include "platform/graphics_record.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/sprite_draws.h"

namespace {

// Source left, top, width and height, then the place on screen. The place is left at zero here and
// filled in by At for each check.
const Picture kIntro = {512, 608, 144, 32, 0, 0};
const Picture kClear = {512, 672, 304, 32, 0, 0};
const Picture kLost = {660, 608, 108, 32, 0, 0};

// Works on a copy, so the shared constants keep their zero place.
Picture At(Picture p, double x, double y) {
  p.x = x;
  p.y = y;
  return p;
}

// Each test starts in a match with no banner running, the banners at (208, 88) and fully opaque.
// The overlays read globals, so a test changes just the values it is about.
class Overlays : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    keptScene = currentScene;
    currentScene = SceneMatch;
    roundIntroTime = roundClearTime = roundLostTime = 0;
    bannerX = 208;
    bannerY = 88;
    bannerAlpha = 255;
    matchIndex = 0;
    // Opponent i in match i, so a face's number equals its place until a test shuffles them.
    for (int32_t i = 0; i < kOpponentCount; ++i) matchOrder[i] = i;
    pauseCursor = 1;
    fadeLevel = 255;
    // A phase at which the mark over the current face is visible.
    blinkPhase = 0.1;
  }
  void TearDown() override {
    // The scene is put back before the base fixture tears down, so the value set here does not
    // reach later tests.
    currentScene = keptScene;
    GraphicsTest::TearDown();
  }

  // Runs one overlay alone between the frame's begin and end. The record then holds that overlay's
  // draws and nothing of the field or the actors, which makes total counts and draw indices
  // meaningful.
  void Draw(void (*overlay)()) {
    ClearGraphicsRecord();
    BeginTestFrame();
    overlay();
    EndTestFrame();
  }

  int32_t keptScene = 0;
};

// ---- Banners ----------------------------------------------------------------

TEST_F(Overlays, EachRunningTimerDrawsItsBanner) {
  struct Case {
    double intro, clear, lost;
    int32_t introDraws, clearDraws, lostDraws;
  };
  // A timer counts as running when it is not zero: 0.0001 draws the banner and so does -0.5. The
  // three do not exclude one another, so 2, 2, 2 draws them all.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},         {1.5, 0, 0, 1, 0, 0},       {0, 0.2, 0, 0, 1, 0},
      {0, 0, 3.0, 0, 0, 1},       {0.4, 0.1, 0, 1, 1, 0},     {-0.5, 0, 0, 1, 0, 0},
      {0.0001, 0, 0.0001, 1, 0, 1}, {2, 2, 2, 1, 1, 1},
  };
  for (const Case& c : cases) {
    roundIntroTime = c.intro;
    roundClearTime = c.clear;
    roundLostTime = c.lost;
    Draw(DrawRoundBanners);
    EXPECT_EQ(CountSource(512, 608, 144, 32), c.introDraws) << c.intro;
    // The glyph at left 544 is the one for match 0, which the fixture sets.
    EXPECT_EQ(CountSource(544, 640, 32, 32), c.introDraws) << c.intro;
    EXPECT_EQ(CountSource(512, 672, 304, 32), c.clearDraws) << c.clear;
    EXPECT_EQ(CountSource(660, 608, 108, 32), c.lostDraws) << c.lost;
    // The intro counts twice because its glyph is a draw of its own. The total also shows that no
    // other picture slips in.
    EXPECT_EQ(RecordedSpriteDrawCount(), 2 * c.introDraws + c.clearDraws + c.lostDraws);
  }
}

TEST_F(Overlays, BannersStandAtTheBannerPlaceWithItsAlpha) {
  struct Case {
    double x, y, alpha;
    D3DCOLOR colour;
  };
  // Alpha is cut to a whole number, so 127.9 becomes 127, or 0x7F. The place keeps its fraction,
  // and -144 puts a banner partly or wholly off the left edge without dropping it.
  const Case cases[] = {
      {208, 88, 255, kOpaque},
      {-144, 88, 255, kOpaque},
      {208.6, 120.25, 127.9, 0x7FFFFFFFu},
      {300, 200, 0, 0x00FFFFFFu},  // submitted, but not seen
  };
  for (const Case& c : cases) {
    bannerX = c.x;
    bannerY = c.y;
    bannerAlpha = c.alpha;
    roundIntroTime = 1;
    roundClearTime = 1;
    roundLostTime = 1;
    Draw(DrawRoundBanners);
    EXPECT_TRUE(DrewPicture(At(kIntro, c.x, c.y), c.colour)) << c.x;
    // The glyph stands 172 to the right of the intro's left edge and moves and fades with it.
    EXPECT_TRUE(DrewPicture({544, 640, 32, 32, c.x + 172, c.y}, c.colour)) << c.x;
    EXPECT_TRUE(DrewPicture(At(kClear, c.x, c.y), c.colour)) << c.x;
    EXPECT_TRUE(DrewPicture(At(kLost, c.x, c.y), c.colour)) << c.x;
  }
}

TEST_F(Overlays, IntroGlyphFollowsTheBannerAndClearComesOverIt) {
  roundIntroTime = 0.5;
  roundClearTime = 0.5;
  Draw(DrawRoundBanners);
  // The index is the place in the frame's draw order, so 0, 1, 2 means a later banner covers an
  // earlier one. The glyph is expected at 208 + 172 = 380.
  EXPECT_EQ(FindPicture(At(kIntro, 208, 88)), 0);
  EXPECT_EQ(FindPicture({544, 640, 32, 32, 380, 88}), 1);
  EXPECT_EQ(FindPicture(At(kClear, 208, 88)), 2);
}

TEST_F(Overlays, MatchGlyphIsTheMatchPositionWhoeverIsMet) {
  roundIntroTime = 1;
  for (int32_t m = 0; m < kOpponentCount; ++m) {
    matchIndex = m;
    // Rotating the order by five makes the opponent differ from the match number: match 0 meets 5
    // and match 1 meets 0. A glyph chosen by opponent would fail at once.
    for (int32_t i = 0; i < kOpponentCount; ++i) matchOrder[i] = (i + 5) % kOpponentCount;
    Draw(DrawRoundBanners);
    // Match 2, for example, takes the cell at 544 + 64 = 608.
    EXPECT_TRUE(DrewPicture({544 + 32 * m, 640, 32, 32, 380, 88}, kOpaque)) << m;
  }
}

// ---- Pause overlay ----------------------------------------------------------

TEST_F(Overlays, DimmingCoversTheArenaInsideItsWalls) {
  Draw(DrawPauseOverlay);
  // Eighteen columns from 32 to 576 and twelve rows from 32 to 384, in steps of 32.
  EXPECT_EQ(CountSource(804, 28, 32, 32), 18 * 12);
  const double corners[][2] = {{32, 32}, {576, 32}, {32, 384}, {576, 384}, {320, 224}};
  for (const auto& p : corners) {
    EXPECT_TRUE(DrewPicture({804, 28, 32, 32, p[0], p[1]}, 0x60FFFFFFu)) << p[0] << ", " << p[1];
  }
  // One tile further out on each side, where the walls must stay undimmed; -1 means no such draw.
  const double outside[][2] = {{0, 32}, {608, 32}, {32, 0}, {32, 416}};
  for (const auto& p : outside) EXPECT_EQ(FindPicture({804, 28, 32, 32, p[0], p[1]}), -1);
  // the tiles go first, under the menu
  EXPECT_EQ(FindPicture({408, 540, 144, 40, 248, 128}), 18 * 12);
}

TEST_F(Overlays, MenuAndCursorStayOpaqueAsTheFacesFade) {
  struct Case {
    int32_t cursor;
    double fade;
    double cursorY;
    D3DCOLOR faded;
  };
  // The cursor's y goes up by 40 per item, 192 for the first and 232 for the second. The fade of
  // 100.7 is cut to 100, or 0x64, and must reach the faces and the mark but not the menu.
  const Case cases[] = {
      {1, 255, 192, kOpaque},
      {2, 255, 232, kOpaque},
      {2, 100.7, 232, 0x64FFFFFFu},
      {1, 0, 192, 0x00FFFFFFu},
  };
  for (const Case& c : cases) {
    pauseCursor = c.cursor;
    fadeLevel = c.fade;
    Draw(DrawPauseOverlay);
    EXPECT_TRUE(DrewPicture({408, 540, 144, 40, 248, 128}, kOpaque));
    EXPECT_TRUE(DrewPicture({552, 540, 104, 32, 256, 192}, kOpaque));
    EXPECT_TRUE(DrewPicture({552, 572, 156, 32, 256, 232}, kOpaque));
    EXPECT_TRUE(DrewPicture({728, 340, 32, 32, 216, c.cursorY}, kOpaque)) << c.cursor;
    EXPECT_EQ(CountSource(728, 340, 32, 32), 1);
    // With the fixture's order and match 0, the first face is opponent 0 at 136, and the mark sits
    // 4 right of it and 20 above.
    EXPECT_TRUE(DrewPicture({876, 588, 24, 40, 136, 128}, c.faded)) << c.fade;
    EXPECT_TRUE(DrewPicture({856, 588, 16, 16, 140, 108}, c.faded)) << c.fade;
  }
}

TEST_F(Overlays, FacesStandInTheRunsOrderEitherSideOfTheTitle) {
  const int32_t order[kOpponentCount] = {3, 0, 5, 1, 4, 2};
  for (int32_t i = 0; i < kOpponentCount; ++i) matchOrder[i] = order[i];
  Draw(DrawPauseOverlay);
  // Three faces, 28 apart, on each side of the title, which covers 248 to 392.
  const double faceX[kOpponentCount] = {136, 164, 192, 420, 448, 476};
  for (int32_t i = 0; i < kOpponentCount; ++i) {
    // Source cell by opponent, place by match: order[0] is 3, so the cell at 876 + 72 = 948 goes
    // to x 136.
    EXPECT_TRUE(DrewPicture({876 + 24 * order[i], 588, 24, 40, faceX[i], 128}, kOpaque)) << i;
    // Each face appears once, so no opponent is doubled or left out.
    EXPECT_EQ(CountSource(876 + 24 * i, 588, 24, 40), 1) << i;
  }
}

TEST_F(Overlays, MarkBlinksOverTheCurrentMatchsFace) {
  struct Case {
    int32_t match;
    double phase;
    double x;  // 0: no mark
  };
  // The mark shows at 0.0, 0.1, 0.6 and 0.7 and is off at 0.25, 0.5, 0.75 and 0.9, so the borders
  // themselves count as off. Its x is the face's plus 4, as in 420 + 4 = 424 for match 3. Zero can
  // mean "no mark" because the leftmost one stands at 140.
  const Case cases[] = {
      {0, 0.1, 140},  {1, 0.1, 168},  {2, 0.6, 196}, {3, 0.1, 424}, {4, 0.7, 452},
      {5, 0.0, 480},  {3, 0.5, 0},    {3, 0.25, 0},  {3, 0.75, 0},  {0, 0.9, 0},
  };
  for (const Case& c : cases) {
    matchIndex = c.match;
    blinkPhase = c.phase;
    Draw(DrawPauseOverlay);
    EXPECT_EQ(CountSource(856, 588, 16, 16), c.x ? 1 : 0) << c.match << " " << c.phase;
    if (c.x) {
      EXPECT_TRUE(DrewPicture({856, 588, 16, 16, c.x, 108}, kOpaque)) << c.match;
    }
  }
}

TEST_F(Overlays, MenuReachesTheScreenOverTheDimming) {
  Draw(DrawPauseOverlay);
  // Looks at the drawn result instead of the record. The cursor is at (216, 192) and cut from
  // (728, 340), so screen (220, 200) must show the texel 4 right and 8 down, (732, 348).
  EXPECT_TRUE(ShowsTexel(220, 200, 732, 348));   // cursor beside the first item
  EXPECT_TRUE(ShowsTexel(300, 140, 460, 552));   // pause title
}

// ---- Which overlay the match screen carries ---------------------------------

TEST_F(Overlays, PauseHidesTheBannersAndPlayHidesTheMenu) {
  roundIntroTime = 1;
  roundLostTime = 1;
  struct Case {
    int32_t scene;
    int32_t banners, menus;
  };
  // Both timers run in both scenes, so it is the scene alone that decides between banners and
  // menu.
  const Case cases[] = {{SceneMatch, 1, 0}, {ScenePause, 0, 1}};
  for (const Case& c : cases) {
    currentScene = c.scene;
    ClearGraphicsRecord();
    DrawFrame();
    EXPECT_EQ(CountSource(512, 608, 144, 32), c.banners) << c.scene;
    EXPECT_EQ(CountSource(660, 608, 108, 32), c.banners) << c.scene;
    EXPECT_EQ(CountSource(408, 540, 144, 40), c.menus) << c.scene;
    // 216 is the 18 by 12 dimming; in play not one tile of it may appear.
    EXPECT_EQ(CountSource(804, 28, 32, 32), 216 * c.menus) << c.scene;
  }
}

TEST_F(Overlays, EveryPhaseDrawsOnlyFromAtlasCells) {
  for (int32_t m = 0; m < kOpponentCount; ++m) {
    // Rotating the order along with the match takes every face through every place and the glyph
    // through every match.
    for (int32_t i = 0; i < kOpponentCount; ++i) matchOrder[i] = (m + i) % kOpponentCount;
    matchIndex = m;
    roundIntroTime = roundClearTime = roundLostTime = 1;
    for (int32_t cursor = 1; cursor <= 2; ++cursor) {
      pauseCursor = cursor;
      ClearGraphicsRecord();
      BeginTestFrame();
      // Both overlays go into one frame, which the match screen itself does not do, so that a
      // single check covers the cells of both.
      DrawRoundBanners();
      DrawPauseOverlay();
      EndTestFrame();
      EXPECT_TRUE(AllDrawsInsideAtlasCells()) << "match " << m << " cursor " << cursor;
    }
  }
}

}  // namespace
