// Speech balloons and their lines: the cut-scene balloon by step and speaker,
// every page's two lines revealed inside their windows, and the commentary
// balloon with its four lines, in the normal mode only.
#include <gtest/gtest.h>

#include "draw/commentary_balloon.h"
#include "draw/frame.h"
#include "flow/commentary.h"
#include "flow/cutscenes.h"
#include "flow/scene.h"
#include "flow/texts.h"
#include "match/state.h"
#include "platform/graphics_record.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/recorded_draws.h"
#include "tests/support/scene_texts.h"
#include "tests/support/sprite_draws.h"

namespace {

// Left edges of two balloon cells in the atlas row at top 708. kNone can stand for "no balloon"
// because no atlas coordinate is negative.
constexpr int32_t kTailRight = 604, kTailLeft = 276, kNone = -1;
// Here the two numbers are atlas tops, not lefts: both commentary balloons are cut at left 604 and
// differ in height on the sheet alone.
constexpr int32_t kReporterBalloon = 864, kMistressBalloon = 940;

// The only balloon-sized draw of the frame: 328 x 76 for the cut-scenes,
// 332 x 76 for the commentary.
const SpriteDrawRecord* OnlyBalloon(int32_t width, int* count) {
  // Returns the last match, or null when nothing matched, so callers have to look at the count
  // before they follow the pointer. It points at the stored record itself, which lets a test
  // compare addresses to learn a draw's place in the order.
  const SpriteDrawRecord* found = nullptr;
  *count = 0;
  for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
    const SpriteDrawRecord& d = RecordedSpriteDraw(i);
    // The width keeps the two kinds apart: a search for 328 skips a commentary balloon of 332, and
    // the other way round. A draw must match in width and height to be counted.
    if (d.source.right - d.source.left != width || d.source.bottom - d.source.top != 76) continue;
    found = &d;
    *count += 1;
  }
  return found;
}

// Facing is left as it was, since the balloon tests look only at places and sizes.
void Stand(Actor& a, double x, double y) {
  a.state = FigureStand;
  a.x = x;
  a.y = y;
}

// The scripts' state lives in globals, so each test starts from steps and timers at zero and four
// standing figures at known places. The expected coordinates in the tests are worked out from
// these places, so moving a figure here changes the tables below.
class Balloons : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    ShowTextsSteady();
    commentEvent = 0;
    commentTimer = 0;
    prologueStep = encounterStep = endingStep = 0;
    prologueTimer = encounterTimer = endingTimer = 0;
    Stand(player, 480, 320);
    Stand(mistress, 128, 300);
    Stand(opponent, 640, 160);
    Stand(reporter, 620, 80);
  }

  // Clearing first makes the counts those of one frame; without it the draws of the previous case
  // would be counted again.
  static void Draw() {
    ClearGraphicsRecord();
    DrawFrame();
  }

  // Sets one scene's own step and timer and leaves the other two scenes' values alone.
  static void SetStep(int32_t scene, int32_t step, double timer) {
    currentScene = scene;
    int32_t* steps[] = {&prologueStep, &encounterStep, &endingStep};
    double* timers[] = {&prologueTimer, &encounterTimer, &endingTimer};
    // The index picks from both pointer tables, so they must keep the same order. A scene that is
    // neither the prologue nor the encounter falls to the ending's pair.
    const int k = scene == ScenePrologue ? 0 : scene == SceneEncounter ? 1 : 2;
    *steps[k] = step;
    *timers[k] = timer;
  }
};

// With the player at (480, 320), the mistress at (128, 300), the group at
// (640, 160) and the reporter at (620, 80).
TEST_F(Balloons, CutsceneBalloonBySpeaker) {
  struct Case {
    int32_t scene, step;
    int32_t balloon;  // atlas left at top 708, kNone for no balloon
    float x, y;
  };
  // The heights follow the speaker: 320 - 76 = 244 for the player and 300 - 76 = 224 for the
  // mistress in the prologue, 160 - 76 = 84 for the group. The ending uses 72 instead: 300 - 72 =
  // 228 and 80 - 72 = 8. Steps -1 and 13 lie outside the talking steps and must draw no balloon,
  // as must the silent step 11 between two pages.
  const Case cases[] = {
      {ScenePrologue, 0, kNone, 0, 0},
      {ScenePrologue, 1, kTailRight, 156, 244},  {ScenePrologue, 2, kTailLeft, 156, 224},
      {ScenePrologue, 3, kTailRight, 156, 244},  {ScenePrologue, 4, kTailLeft, 156, 224},
      {ScenePrologue, 5, kTailRight, 156, 244},  {ScenePrologue, 6, kTailLeft, 156, 224},
      {ScenePrologue, 7, kTailLeft, 156, 224},   {ScenePrologue, 8, kTailRight, 156, 244},
      {ScenePrologue, 9, kTailLeft, 156, 224},   {ScenePrologue, 10, kTailRight, 156, 244},
      {ScenePrologue, 11, kNone, 0, 0},          {ScenePrologue, 12, kTailLeft, 156, 224},
      {ScenePrologue, 13, kNone, 0, 0},          {ScenePrologue, -1, kNone, 0, 0},
      {SceneEncounter, 0, kNone, 0, 0},          {SceneEncounter, 1, kTailLeft, 156, 244},
      {SceneEncounter, 2, kTailRight, 152, 84},  {SceneEncounter, 3, kNone, 0, 0},
      {SceneEncounter, 4, kTailRight, 156, 84},  {SceneEncounter, 5, kTailLeft, 156, 244},
      {SceneEncounter, 6, kTailRight, 156, 84},  {SceneEncounter, 7, kNone, 0, 0},
      {SceneEnding, 0, kTailLeft, 160, 228},     {SceneEnding, 1, kTailRight, 292, 8},
      {SceneEnding, 2, kTailLeft, 160, 228},     {SceneEnding, 3, kTailRight, 292, 8},
      {SceneEnding, 4, kNone, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << " step " << c.step);
    SetStep(c.scene, c.step, 0.3);
    Draw();
    int count = 0;
    const SpriteDrawRecord* b = OnlyBalloon(328, &count);
    // The pointer is null here, so the case ends before the field checks.
    if (c.balloon == kNone) {
      EXPECT_EQ(count, 0);
      continue;
    }
    // A fatal check, because the lines below follow the pointer. It leaves the whole test, so
    // later cases do not run after a failure.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(b->source.left, c.balloon);
    EXPECT_EQ(b->source.top, 708);
    EXPECT_EQ(b->position.x, c.x);
    EXPECT_EQ(b->position.y, c.y);
    EXPECT_EQ(AlphaOf(*b), 255u);
  }
}

TEST_F(Balloons, CutsceneBalloonFollowsItsSpeakerAndFades) {
  // One figure is moved per case, through the pointer, and stays moved for the cases after it.
  // That does no harm, since a case sets both coordinates of the figure it depends on.
  struct Case {
    int32_t scene, step;
    Actor* figure;
    double x, y, fade;
    float bx, by;
  };
  // In the prologue x stays at 156 even with the player at 300 or the mistress at 10; only y
  // follows, as in 250.5 - 76 = 174.5. The encounter's step 2 follows in both: 600.25 - 488 =
  // 112.25 and 170 - 76 = 94. The ending does too: 100 + 32 = 132 for the mistress, 640 - 328 =
  // 312 for the reporter.
  const Case cases[] = {
      {ScenePrologue, 1, &player, 300, 250.5, 255, 156, 174.5},
      {ScenePrologue, 12, &mistress, 10, 100, 99.9, 156, 24},
      {SceneEncounter, 2, &opponent, 600.25, 170, 255, 112.25f, 94},
      {SceneEnding, 0, &mistress, 100, 310, 0.5, 132, 238},
      {SceneEnding, 1, &reporter, 640, 90, 128, 312, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << " step " << c.step);
    SetStep(c.scene, c.step, 1.0);
    c.figure->x = c.x;
    c.figure->y = c.y;
    fadeLevel = c.fade;
    Draw();
    int count = 0;
    const SpriteDrawRecord* b = OnlyBalloon(328, &count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(b->position.x, c.bx);
    EXPECT_EQ(b->position.y, c.by);
    // The fade is cut to a whole alpha, not rounded: 99.9 gives 99. A fade of 0.5 gives 0, and the
    // balloon is still submitted.
    EXPECT_EQ(AlphaOf(*b), static_cast<uint32_t>(c.fade));
  }
}

// The text pointer is borrowed from the text tables, and the rectangle is the part uncovered so
// far, not the full line.
struct ShownLine {
  const char* text;
  RECT rect;
};

// The recorded lines, checked against the expected ones in order.
void ExpectLines(const ShownLine* lines, int count) {
  // Stops the loop from reading past the recorded lines. Being fatal inside a helper, it returns
  // from the helper only, and the calling test goes on. With a count of 0 the expected array is
  // not read.
  ASSERT_EQ(RecordedTextDrawCount(), count);
  for (int i = 0; i < count; ++i) {
    const TextDrawRecord& r = RecordedTextDraw(i);
    // Compares the characters, so it does not matter whether the record holds the table's own
    // pointer.
    EXPECT_STREQ(r.text, lines[i].text) << "line " << i;
    EXPECT_EQ(r.rect.left, lines[i].rect.left) << "line " << i;
    EXPECT_EQ(r.rect.top, lines[i].rect.top) << "line " << i;
    EXPECT_EQ(r.rect.right, lines[i].rect.right) << "line " << i;
    EXPECT_EQ(r.rect.bottom, lines[i].rect.bottom) << "line " << i;
    EXPECT_EQ(r.format, 0u) << "line " << i;
    // Opaque black whatever the scene's fade, as none of the callers passes another colour.
    EXPECT_EQ(r.colour, 0xFF000000u) << "line " << i;
  }
}

// Line 1 from the step's start, line 2 from half a unit on, each uncovered
// at 640 px per unit of the step's timer.
TEST_F(Balloons, PageLinesAreRevealedInTheirWindows) {
  // The second rectangle counts only when two lines are expected; it is left empty otherwise.
  struct Case {
    int32_t scene, step;
    double timer;
    int page;  // -1: no text
    int lines;
    RECT rect1, rect2;
  };
  const Case cases[] = {
      {ScenePrologue, 12, 0.75, 10, 2, {166, 258, 646, 290}, {166, 280, 326, 312}},
      {ScenePrologue, 1, 0.0, 0, 0, {}, {}},
      {ScenePrologue, 1, 0.5, 0, 1, {166, 258, 486, 290}, {}},
      {ScenePrologue, 1, 0.5001, 0, 2, {166, 258, 486, 290}, {166, 280, 166, 312}},
      {ScenePrologue, 5, 0.125, 4, 1, {166, 258, 246, 290}, {}},
      {ScenePrologue, 10, 1.125, 9, 2, {166, 258, 886, 290}, {166, 280, 566, 312}},
      {ScenePrologue, 11, 0.8, -1, 0, {}, {}},
      {ScenePrologue, 0, 0.8, -1, 0, {}, {}},
      {SceneEncounter, 1, 0.625, 0, 2, {166, 258, 566, 290}, {166, 280, 246, 312}},
      {SceneEncounter, 3, 0.9, -1, 0, {}, {}},
      {SceneEncounter, 4, 0.75, 2, 2, {166, 258, 646, 290}, {166, 280, 326, 312}},
      {SceneEncounter, 6, 1.0, 4, 2, {166, 258, 806, 290}, {166, 280, 486, 312}},
      {SceneEnding, 0, 0.625, 0, 2, {172, 258, 572, 290}, {172, 282, 252, 314}},
      {SceneEnding, 1, 0.625, 1, 2, {302, 20, 702, 52}, {302, 44, 382, 76}},
      {SceneEnding, 2, 0.25, 2, 1, {172, 258, 332, 290}, {}},
      {SceneEnding, 3, 1.625, 3, 2, {302, 20, 1342, 52}, {302, 44, 1022, 76}},
      {SceneEnding, 4, 0.6, -1, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << " step " << c.step << " timer "
                                    << c.timer);
    SetStep(c.scene, c.step, c.timer);
    Draw();
    // Pages are not steps: prologue step 5 shows page 4, but step 12 shows page 10, because the
    // silent step 11 has no page. The encounter skips one likewise after step 3, while in the
    // ending page and step are equal.
    const char* const* line1 = c.scene == ScenePrologue    ? prologueLine1
                               : c.scene == SceneEncounter ? encounterLine1
                                                           : endingLine1;
    const char* const* line2 = c.scene == ScenePrologue    ? prologueLine2
                               : c.scene == SceneEncounter ? encounterLine2
                                                           : endingLine2;
    // Page -1 must not index the tables. Its placeholder is never compared, since those cases
    // expect no lines.
    const ShownLine expected[2] = {
        {c.page >= 0 ? line1[c.page] : "", c.rect1},
        {c.page >= 0 ? line2[c.page] : "", c.rect2},
    };
    ExpectLines(expected, c.lines);
  }
}

// The group's first shout stands in its balloon high up; its second line is
// empty and draws nothing at all.
TEST_F(Balloons, EncounterShoutFollowsTheGroup) {
  // The single expected line below rests on this entry of the text table, so a changed text is
  // reported here rather than as a wrong count.
  ASSERT_STREQ(encounterLine2[1], "");
  struct Case {
    double groupY, timer;
    RECT rect;
  };
  // The text top is the group's y less 62, cut to a whole pixel: 170.9 - 62 = 108.9 gives 108. At
  // 0.5625 the second line's window is already open, yet one line is expected.
  const Case cases[] = {
      {160, 0.375, {166, 98, 406, 130}},
      {160, 0.5625, {166, 98, 526, 130}},
      {170.9, 0.25, {166, 108, 326, 140}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groupY);
    opponent.y = c.groupY;
    SetStep(SceneEncounter, 2, c.timer);
    Draw();
    const ShownLine expected[1] = {{encounterLine1[1], c.rect}};
    ExpectLines(expected, 1);
    int count = 0;
    const SpriteDrawRecord* b = OnlyBalloon(328, &count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(b->position.x, 152);
    // Unlike the text, the balloon keeps the fraction: 170.9 - 76 stays at 94.9.
    EXPECT_EQ(b->position.y, static_cast<float>(c.groupY - 76));
  }
}

// Figures first, the balloon over them, the lines last.
TEST_F(Balloons, BalloonLiesOverTheFiguresAndUnderItsLines) {
  // At 0.9 both line windows are open, so the two lines expected below are due.
  SetStep(ScenePrologue, 3, 0.9);
  Draw();
  int count = 0;
  const SpriteDrawRecord* b = OnlyBalloon(328, &count);
  ASSERT_EQ(count, 1);
  // Equal addresses mean the balloon is the very last sprite submitted, after every figure. Texts
  // are kept in a record of their own and are checked by their count.
  EXPECT_EQ(b, &RecordedSpriteDraw(RecordedSpriteDrawCount() - 1));
  EXPECT_EQ(RecordedTextDrawCount(), 2);
}

// A commentary event with all four lines; the reporter stands at (548, 424).
class Commentary : public Balloons {
 protected:
  void SetUp() override {
    // Must come first: the base zeroes commentEvent and places the reporter elsewhere, which would
    // undo the values set below.
    Balloons::SetUp();
    currentScene = SceneMatch;
    reporter.x = 548;
    reporter.y = 424;
    // Exactly 1 shows the commentary; the first test below has both 0 and 2 draw nothing.
    commentShown = 1;
    commentEvent = CommentOpponentIntro;
  }
};

TEST_F(Commentary, BalloonTurnsToTheMistressAtOneAndAQuarter) {
  struct Case {
    int32_t scene, mode;
    uint8_t shown;
    double timer;
    int32_t balloon;  // atlas top, kNone for none
  };
  // The change at 1.25 belongs to the mistress: 1.2499 still gives the reporter's balloon. The
  // pause screen keeps the commentary on view, while the title and the ending draw none even with
  // an event set and shown.
  const Case cases[] = {
      {SceneMatch, ModeNormal, 1, 0.0, kReporterBalloon},
      {SceneMatch, ModeNormal, 1, 1.2499, kReporterBalloon},
      {SceneMatch, ModeNormal, 1, 1.25, kMistressBalloon},
      {SceneMatch, ModeNormal, 1, 2.5, kMistressBalloon},
      {ScenePause, ModeNormal, 1, 0.6, kReporterBalloon},
      {ScenePause, ModeNormal, 1, 2.0, kMistressBalloon},
      {SceneMatch, ModeNormal, 0, 0.6, kNone},
      {SceneMatch, ModeNormal, 2, 0.6, kNone},
      {SceneMatch, ModeHidden, 1, 0.6, kNone},
      {ScenePause, ModeHidden, 1, 1.6, kNone},
      {SceneTitle, ModeNormal, 1, 0.6, kNone},
      {SceneEnding, ModeNormal, 1, 0.6, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << " mode " << c.mode << " shown "
                                    << int(c.shown) << " timer " << c.timer);
    currentScene = c.scene;
    playMode = c.mode;
    commentShown = c.shown;
    commentTimer = c.timer;
    // Past the ending's last page, so the ending case brings no cut-scene balloon or page of its
    // own.
    endingStep = 4;
    Draw();
    int count = 0;
    const SpriteDrawRecord* b = OnlyBalloon(332, &count);
    if (c.balloon == kNone) {
      EXPECT_EQ(count, 0);
      // The text count is checked in the match and the pause only; the other scenes are asked
      // about the balloon alone.
      if (c.scene == SceneMatch || c.scene == ScenePause) {
        EXPECT_EQ(RecordedTextDrawCount(), 0);
      }
      continue;
    }
    ASSERT_EQ(count, 1);
    EXPECT_EQ(b->source.left, 604);
    EXPECT_EQ(b->source.top, c.balloon);
    // The balloon ends where the reporter begins, 548 - 332 = 216, and starts 32 above his top,
    // 424 - 32 = 392.
    EXPECT_EQ(b->position.x, 216);
    EXPECT_EQ(b->position.y, 392);
  }
}

// The reporter's lines, then the mistress's, each strictly inside its window
// and uncovered from the window's start.
TEST_F(Commentary, LinesAreRevealedInTheirWindows) {
  struct Case {
    double t;
    int lines;
    // Zeros fill the unused places and are not read, because the loop stops at the line count.
    int which[2];  // 1 to 4
  };
  const Case cases[] = {
      {0.0, 1, {1, 0}},  {0.3, 1, {1, 0}},  {0.6, 1, {1, 0}},   {0.9, 2, {1, 2}},
      {1.19, 2, {1, 2}}, {1.2, 0, {0, 0}},  {1.25, 0, {0, 0}},  {1.3, 0, {0, 0}},
      {1.6, 1, {3, 0}},  {1.9, 1, {3, 0}},  {2.25, 2, {3, 4}},  {2.4999, 2, {3, 4}},
      {2.5, 0, {0, 0}},  {3.0, 0, {0, 0}},
  };
  // The empty entry 0 lets the line numbers 1 to 4 index this table and the starts directly.
  const char* const* texts[5] = {nullptr, commentLine1, commentLine2, commentLine3, commentLine4};
  const double starts[5] = {0, 0.0, 0.6, 1.3, 1.9};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    commentTimer = c.t;
    Draw();
    ShownLine expected[2] = {};
    for (int i = 0; i < c.lines; ++i) {
      const int w = c.which[i];
      const int32_t top = (w == 1 || w == 3) ? 404 : 428;
      const auto right = static_cast<int32_t>(226 + 640 * (c.t - starts[w]));
      expected[i] = {texts[w][commentEvent], {226, top, right, top + 32}};
    }
    ExpectLines(expected, c.lines);
  }
}

TEST_F(Commentary, LinesStandBesideWhereverTheReporterIs) {
  // Fractions show the rounding: 500.7 - 322 = 178.7 and 300.9 - 20 = 280.9 become 178 and 280 for
  // the text, while the balloon below keeps 168.7 and 268.9.
  reporter.x = 500.7;
  reporter.y = 300.9;
  commentTimer = 0.9;
  Draw();
  const ShownLine expected[2] = {
      {commentLine1[commentEvent], {178, 280, 178 + 576, 312}},
      {commentLine2[commentEvent], {178, 304, 178 + 192, 336}},
  };
  ExpectLines(expected, 2);
  int count = 0;
  const SpriteDrawRecord* b = OnlyBalloon(332, &count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(b->position.x, static_cast<float>(500.7 - 332));
  EXPECT_EQ(b->position.y, static_cast<float>(300.9 - 32));
}

// An event of the reporter alone: the mistress's balloon still comes at
// 1.25, empty.
TEST_F(Commentary, EmptyLinesDrawNothing) {
  // The checks below pin the two table entries this test depends on.
  commentEvent = 5;
  ASSERT_STREQ(commentLine3[5], "");
  ASSERT_STREQ(commentLine4[5], "");
  const double times[] = {1.6, 2.2};
  for (double t : times) {
    commentTimer = t;
    Draw();
    EXPECT_EQ(RecordedTextDrawCount(), 0) << t;
    int count = 0;
    const SpriteDrawRecord* b = OnlyBalloon(332, &count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(b->source.top, kMistressBalloon);
  }
}

TEST_F(Commentary, BalloonFadesWithTheScene) {
  // Fractions are cut, 128.6 to 128 and 3.2 to 3. At 0 the balloon is still submitted, so the
  // count stays 1.
  const double fades[] = {255, 128.6, 3.2, 0};
  for (double fade : fades) {
    fadeLevel = fade;
    commentTimer = 0.4;
    Draw();
    int count = 0;
    const SpriteDrawRecord* b = OnlyBalloon(332, &count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(AlphaOf(*b), static_cast<uint32_t>(fade)) << fade;
  }
}

TEST_F(Balloons, EveryBalloonIsCutFromADrawnCell) {
  struct Case {
    int32_t scene;
    int32_t steps;
  };
  // The step counts run one or more past the last talking step, so silent steps are checked as
  // well.
  const Case cases[] = {{ScenePrologue, 14}, {SceneEncounter, 8}, {SceneEnding, 5}};
  for (const Case& c : cases) {
    for (int32_t step = 0; step < c.steps; ++step) {
      SetStep(c.scene, step, 0.9);
      Draw();
      EXPECT_TRUE(AllDrawsInsideAtlasCells()) << c.scene << " step " << step;
    }
  }
  // In a match only the balloon is drawn here: the field and the actors are
  // checked with their own drawing.
  const double times[] = {0.5, 1.5};
  // Half a unit and one and a half pick the reporter's and then the mistress's balloon.
  for (double t : times) {
    currentScene = SceneMatch;
    commentShown = 1;
    commentTimer = t;
    ClearGraphicsRecord();
    BeginTestFrame();
    DrawCommentaryBalloon();
    EndTestFrame();
    // Without this count the cell check would also pass on a frame that drew nothing.
    EXPECT_EQ(RecordedSpriteDrawCount(), 1);
    EXPECT_TRUE(AllDrawsInsideAtlasCells()) << t;
  }
}

}  // namespace
