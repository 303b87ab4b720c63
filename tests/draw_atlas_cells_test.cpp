// Every picture the drawing cuts from the atlas lies inside one of the
// atlas's painted cells: over whole stretches of the title, the cut-scenes,
// each opponent's match with its clear and its time-out, and the pause, and
// for every glyph the helpers can draw.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "draw/digits.h"
#include "draw/frame.h"
#include "draw/pictures.h"
#include "flow/game.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "host/graphics.h"
#include "host/input.h"
#include "match/state.h"
#include "platform/graphics_record.h"
#include "platform/timer.h"
#include "tests/support/clear_input.h"
#include "tests/support/game_start.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sprite_draws.h"

namespace {

// The pictures recorded since the last clear of the record; the first stray
// one, if any, described with where it was drawn.
::testing::AssertionResult RecordedPicturesInsideCells(const std::string& where) {
  if (graphicsCounts.spriteDraws > kRecordedSpriteDraws) {
    return ::testing::AssertionFailure() << where << ": more pictures than the record keeps";
  }
  for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
    const SpriteDrawRecord& d = RecordedSpriteDraw(i);
    if (d.texture != atlasTexture) {
      return ::testing::AssertionFailure() << where << ": picture " << i << " not from the atlas";
    }
    if (!InsideSomeAtlasCell(d.source)) {
      return ::testing::AssertionFailure()
             << where << ": picture " << i << " cut from (" << d.source.left << ", "
             << d.source.top << ")-(" << d.source.right << ", " << d.source.bottom
             << ") at (" << d.position.x << ", " << d.position.y << ") outside every cell";
    }
  }
  return ::testing::AssertionSuccess();
}

class AtlasCells : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    CaptureFrames(false);
    ASSERT_TRUE(folder.Enter());
    srand(20100305);
    StartGameAtTick(tick);
  }
  void TearDown() override {
    SetManualTick(false, 0);
    ClearInput();
    folder.Leave();
    GraphicsTest::TearDown();
  }

  // One pass of the main loop, 16 ms on, with its frame checked; false after
  // the first stray picture, so a fault reports once.
  bool Frame(const char* state) {
    tick += 16;
    SetManualTick(true, tick);
    UpdateFrame();
    ClearGraphicsRecord();
    DrawFrame();
    char where[96];
    std::snprintf(where, sizeof where, "%s, scene %d, frame %d", state, currentScene, frames);
    frames += 1;
    const ::testing::AssertionResult inside = RecordedPicturesInsideCells(where);
    EXPECT_TRUE(inside);
    return inside;
  }
  bool Frames(const char* state, int count) {
    for (int i = 0; i < count; ++i) {
      if (!Frame(state)) return false;
    }
    return true;
  }
  // Through the fade into the scene and until the fade is done.
  bool Enter(const char* state, int32_t scene) {
    RequestScene(scene);
    for (int i = 0; i < 400 && (currentScene != scene || fadeState != FadeNone); ++i) {
      if (!Frame(state)) return false;
    }
    EXPECT_EQ(currentScene, scene) << state;
    return currentScene == scene;
  }
  // The opponent at the match position, the order kept a permutation.
  static void PlaceOpponent(int32_t match, int32_t which) {
    for (int32_t i = 0; i < kOpponentCount; ++i) {
      if (matchOrder[i] == which) {
        matchOrder[i] = matchOrder[match];
        matchOrder[match] = which;
        return;
      }
    }
  }
  bool EnterMatch(const char* state, int32_t mode, int32_t which) {
    if (currentScene != SceneTitle && !Enter(state, SceneTitle)) return false;
    playMode = mode;
    matchIndex = which;
    PlaceOpponent(which, which);
    return Enter(state, SceneMatch);
  }

  ScratchFolder folder;
  uint32_t tick = 70000;
  int frames = 0;
};

TEST_F(AtlasCells, TitleWithEveryMenuItemAndCapture) {
  ASSERT_TRUE(Frames("title", 30));
  for (int32_t cursor = 0; cursor <= 4; ++cursor) {
    titleCursor = cursor;
    ASSERT_TRUE(Frames("title menu", 40));
  }
  // A capture in progress shows its panel at full strength, the position blinking.
  titleCursor = 1;
  keyConfigPos = 3;
  ASSERT_TRUE(Frames("key capture", 60));
  keyConfigPos = 0;
  titleCursor = 2;
  padConfigPos = 2;
  ASSERT_TRUE(Frames("button capture", 60));
  padConfigPos = 0;
  titleCursor = 3;
  restartNotice = 1;
  ASSERT_TRUE(Frames("restart notice", 30));
  // The ranking scrolls its whole length.
  ASSERT_TRUE(Frames("ranking", 600));
}

TEST_F(AtlasCells, CutScenesAsTheyRun) {
  const struct {
    const char* name;
    int32_t scene;
  } scenes[] = {
      {"prologue", ScenePrologue}, {"encounter", SceneEncounter}, {"ending", SceneEnding}};
  for (const auto& s : scenes) {
    ASSERT_TRUE(Enter(s.name, s.scene));
    ASSERT_TRUE(Frames(s.name, 600));
  }
}

TEST_F(AtlasCells, EveryOpponentsMatchWithItsClear) {
  const int32_t modes[] = {ModeNormal, ModeHidden};
  for (int32_t mode : modes) {
    for (int32_t which = 0; which < kOpponentCount; ++which) {
      const char* state = mode == ModeNormal ? "match" : "hidden-mode match";
      ASSERT_TRUE(EnterMatch(state, mode, which)) << which;
      ASSERT_TRUE(Frames(state, 300)) << which;
      // Won on the spot, as reaching the door would; the tally counts down.
      roundClearTime = 0.1;
      bannerX = 168;
      bannerY = 112;
      bannerAlpha = 0;
      ASSERT_TRUE(Frames("clear tally", 30)) << which;
      EXPECT_GT(roundClearTime, 0) << which;
      ASSERT_TRUE(Frames("clear tally", 390)) << which;
    }
  }
}

TEST_F(AtlasCells, TimeOutLostBannerAndRetries) {
  for (int32_t which = 0; which < kOpponentCount; ++which) {
    ASSERT_TRUE(EnterMatch("match", ModeNormal, which)) << which;
    ASSERT_TRUE(Frames("match", 120)) << which;
    timeLeft = 0.25;
    ASSERT_TRUE(Frames("time-out", 30)) << which;
    EXPECT_EQ(player.hp, 0) << which;
    ASSERT_TRUE(Frames("lost banner", 370)) << which;
  }
  // Late attempts show two digits.
  ASSERT_TRUE(EnterMatch("match", ModeNormal, 2));
  matchAttempt = 12;
  timeLeft = 0.25;
  ASSERT_TRUE(Frames("twelfth attempt", 400));
}

TEST_F(AtlasCells, PauseOverEveryOpponent) {
  for (int32_t which = 0; which < kOpponentCount; ++which) {
    ASSERT_TRUE(EnterMatch("match", ModeNormal, which)) << which;
    ASSERT_TRUE(Frames("match", 60)) << which;
    heldButton4 = 1;
    ASSERT_TRUE(Frame("pausing"));
    heldButton4 = 0;
    ASSERT_EQ(currentScene, ScenePause);
    ASSERT_TRUE(Frames("pause", 40)) << which;
    pauseCursor = 2;
    ASSERT_TRUE(Frames("pause, title chosen", 40)) << which;
    pauseCursor = 1;
    currentScene = SceneMatch;
  }
}

class GlyphCells : public GraphicsTest {
 protected:
  void ExpectInside(const char* what) {
    EndTestFrame();
    EXPECT_GT(RecordedSpriteDrawCount(), 0) << what;
    EXPECT_TRUE(RecordedPicturesInsideCells(what));
    ClearGraphicsRecord();
    BeginTestFrame();
  }
};

TEST_F(GlyphCells, EveryDigitKeyAndButtonGlyph) {
  BeginTestFrame();
  for (int32_t d = 0; d <= 10; ++d) DrawGlyph(smallDigitGlyphs, d, 0, 0, kOpaque);
  ExpectInside("small digits and the attempt glyph");
  const GlyphRow* rows[] = {&largeDigitGlyphs, &hiddenDigitGlyphs};
  for (const GlyphRow* row : rows) {
    for (int32_t d = 0; d <= 9; ++d) DrawGlyph(*row, d, 0, 0, kOpaque);
    ExpectInside("large digits");
  }
  // Every shown number is within 0 to 99999.
  const double values[] = {0, 9, 10, 99, 100.1, 629, 7731, 12345, 67890, 99999, 99999.9};
  const GlyphRow* numberRows[] = {&smallDigitGlyphs, &largeDigitGlyphs, &hiddenDigitGlyphs};
  for (const GlyphRow* row : numberRows) {
    for (double v : values) {
      for (int32_t count = 1; count <= 5; ++count) {
        DrawDigits(v, count, *row, 32, 444, kOpaque, ZerosDrawn);
      }
    }
    ExpectInside("numbers");
  }
  // The keys a capture can take, and one it cannot.
  const int32_t ranges[][2] = {{2, 11}, {16, 25}, {30, 38}, {44, 50}};
  for (const auto& r : ranges) {
    for (int32_t k = r[0]; k <= r[1]; ++k) DrawKeyGlyph(k, 0, 0, kOpaque);
  }
  const int32_t others[] = {200, 203, 205, 208, 57, 255};
  for (int32_t k : others) DrawKeyGlyph(k, 0, 0, kOpaque);
  ExpectInside("keys");
  for (int32_t b = 0; b <= 9; ++b) DrawPadGlyph(b, 0, 0, kOpaque);
  ExpectInside("buttons");
  EndTestFrame();
}

}  // namespace
