// Every text of every table, drawn in its scene as the player sees it, lies
// inside its place: the balloon drawn for it, the title's strip, the screen.
// A line is found on the frame by drawing the frame once with it and once
// with it emptied, so the check holds for whatever face the font found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "draw/frame.h"
#include "flow/commentary.h"
#include "flow/cutscenes.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "flow/texts.h"
#include "host/graphics.h"
#include "match/round.h"
#include "match/state.h"
#include "platform/graphics_record.h"
#include "platform/offscreen.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/recorded_draws.h"
#include "tests/support/scene_texts.h"

namespace {

// Right and bottom exclusive; empty when right <= left.
struct Box {
  int32_t left, top, right, bottom;
};

const Box kScreen = {0, 0, kFrameWidth, kFrameHeight};
const Box kTopRightStrip = {448, 0, 640, 32};
const Box kBottomStrip = {64, 432, 576, 464};
// The version line is too long for its strip: it is moved left to end 8 px
// inside the screen, still within the strip's height.
const Box kVersionBand = {0, 0, 632, 32};

bool Inside(const Box& in, const Box& place) {
  return in.left >= place.left && in.top >= place.top && in.right <= place.right &&
         in.bottom <= place.bottom;
}

std::string Show(const Box& b) {
  return "(" + std::to_string(b.left) + "," + std::to_string(b.top) + ")-(" +
         std::to_string(b.right) + "," + std::to_string(b.bottom) + ")";
}

class TextPlaces : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    ShowTextsSteady();
    restartNotice = 0;
    titleCursor = 0;
  }

  // The balloon-sized picture of the last frame, as a box on the screen.
  static Box BalloonDrawn() {
    for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
      const SpriteDrawRecord& d = RecordedSpriteDraw(i);
      const int32_t w = d.source.right - d.source.left, h = d.source.bottom - d.source.top;
      if (h != 76 || (w != 328 && w != 332)) continue;
      const int32_t x = static_cast<int32_t>(d.position.x), y = static_cast<int32_t>(d.position.y);
      return Box{x, y, x + w, y + h};
    }
    return Box{0, 0, 0, 0};
  }

  // Draws the frame with the line as it stands and with the line emptied,
  // then checks that the pixels it changes, and its whole measured extent
  // where it is drawn, lie inside the place (the balloon when none is given)
  // and the screen.
  static void ExpectLineInside(const char** slot, const Box* given, const std::string& what) {
    SCOPED_TRACE(what);
    const char* line = *slot;
    if (line == nullptr || line[0] == '\0') return;
    ClearGraphicsRecord();
    DrawFrame();
    const Box place = given != nullptr ? *given : BalloonDrawn();
    ASSERT_GT(place.right, place.left) << "no balloon drawn";
    const std::vector<uint32_t> with(CapturedFrame(), CapturedFrame() + kFrameWidth * kFrameHeight);
    const std::vector<const TextDrawRecord*> drawn = TextsOf(line);
    ASSERT_FALSE(drawn.empty()) << "the line is not drawn";
    std::vector<TextDrawRecord> records;
    for (const TextDrawRecord* r : drawn) records.push_back(*r);

    *slot = "";
    DrawFrame();
    *slot = line;
    const uint32_t* without = CapturedFrame();
    Box ink{kFrameWidth, kFrameHeight, 0, 0};
    for (int32_t y = 0; y < kFrameHeight; ++y) {
      for (int32_t x = 0; x < kFrameWidth; ++x) {
        if (with[y * kFrameWidth + x] == without[y * kFrameWidth + x]) continue;
        ink = Box{std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                  std::max(ink.bottom, y + 1)};
      }
    }
    ASSERT_GT(ink.right, ink.left) << "the line changes nothing on the frame";
    EXPECT_TRUE(Inside(ink, place)) << "ink " << Show(ink) << " outside " << Show(place);
    EXPECT_TRUE(Inside(ink, kScreen)) << Show(ink);

    RECT m{0, 0, 0, 0};
    textFont->DrawTextA(sprite, line, -1, &m, DT_CALCRECT, 0);
    for (const TextDrawRecord& d : records) {
      const RECT& r = d.rect;
      const Box extent{r.left, r.top, r.left + m.right, r.top + m.bottom};
      EXPECT_TRUE(Inside(extent, place)) << "line " << Show(extent) << " outside " << Show(place);
      EXPECT_TRUE(Inside(extent, kScreen)) << "line " << Show(extent) << " cut by the screen";
      if ((d.format & DT_NOCLIP) == 0) {
        EXPECT_GE(r.right, extent.right) << "not wholly uncovered when its time ends";
      }
    }
  }
};

TEST_F(TextPlaces, TitleTextsStayOnTheirStripsAndTheScreen) {
  currentScene = SceneTitle;
  rankingScroll = 261;
  titleCursor = 3;
  restartNotice = 1;
  ExpectLineInside(&versionText, &kVersionBand, "version");
  ExpectLineInside(&disclaimerText, &kBottomStrip, "disclaimer");
  ExpectLineInside(&restartNoteText, &kScreen, "restart note");

  // The version line keeps as much of its strip as the screen leaves it.
  RECT m{0, 0, 0, 0};
  textFont->DrawTextA(sprite, versionText, -1, &m, DT_CALCRECT, 0);
  if (450 + m.right <= 640) {
    ExpectLineInside(&versionText, &kTopRightStrip, "version in its strip");
  }
}

// Each page at the end of its time (its lines as far uncovered as they get),
// with the figures where the script has put them by then.
TEST_F(TextPlaces, CutscenePagesStayInTheirBalloons) {
  struct Page {
    int32_t scene, step;
    double timer;  // the page's limit
    const char** line1;
    const char** line2;
  };
  std::vector<Page> pages;
  for (int p = 0; p < 10; ++p) {
    pages.push_back({ScenePrologue, p + 1, 1.2, &prologueLine1[p], &prologueLine2[p]});
  }
  pages.push_back({ScenePrologue, 12, 1.5, &prologueLine1[10], &prologueLine2[10]});
  const int32_t encounterSteps[kEncounterPages] = {1, 2, 4, 5, 6};
  for (int p = 0; p < kEncounterPages; ++p) {
    const double limit = p == 1 ? 0.6 : 1.2;
    pages.push_back({SceneEncounter, encounterSteps[p], limit, &encounterLine1[p], &encounterLine2[p]});
  }
  for (int p = 0; p < kEndingPages; ++p) {
    pages.push_back({SceneEnding, p, p == 3 ? 1.7 : 1.2, &endingLine1[p], &endingLine2[p]});
  }

  for (const Page& page : pages) {
    currentScene = SceneTitle;
    EnterScene(page.scene);
    currentScene = page.scene;
    if (page.scene == ScenePrologue) {
      // Walked in to x 480; gone past the right edge for the last page.
      player.state = FigureStand;
      player.x = page.step == 12 ? 644 : 480;
      prologueStep = page.step;
      prologueTimer = page.timer;
    } else if (page.scene == SceneEncounter) {
      player.state = FigureStand;
      player.x = 128;
      if (page.step >= 4) {
        opponent.x = 480;
        opponent.y = 320;
      }
      encounterStep = page.step;
      encounterTimer = page.timer;
    } else {
      endingStep = page.step;
      endingTimer = page.timer;
    }
    const std::string what = "scene " + std::to_string(page.scene) + " step " +
                             std::to_string(page.step);
    ExpectLineInside(page.line1, nullptr, what + " line 1");
    ExpectLineInside(page.line2, nullptr, what + " line 2");
  }
}

// Every event's four lines over the match, the reporter at her place, each
// pair at the end of its window.
TEST_F(TextPlaces, CommentaryLinesStayInTheirBalloon) {
  opponentId = OpponentDoorGuard;
  matchIndex = 0;
  matchAttempt = 1;
  ResetRound();
  currentScene = SceneMatch;
  reporter.x = 548;
  reporter.y = 424;
  commentShown = 1;
  struct Line {
    const char** table;
    double t;
  };
  const Line lines[] = {{commentLine1, 1.19}, {commentLine2, 1.19}, {commentLine3, 2.49},
                        {commentLine4, 2.49}};
  for (int32_t event = 0; event < kCommentEvents; ++event) {
    commentEvent = event;
    for (int k = 0; k < 4; ++k) {
      commentTimer = lines[k].t;
      ExpectLineInside(&lines[k].table[event], nullptr,
                       "event " + std::to_string(event) + " line " + std::to_string(k + 1));
    }
  }
}

}  // namespace
