// The title menu and the pause menu: cursor moves, choices, captures, the
// screen-mode toggle, quitting, and the pause's resume and abandon.
#include <gtest/gtest.h>

#include <cstdio>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "flow/game.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "host/input.h"
#include "host/window.h"
#include "match/state.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "tests/support/clear_input.h"
#include "tests/support/scratch_folder.h"

namespace {

// Posted messages stay in the thread's queue across tests, so a WM_CLOSE left by one test could be
// read by the next.
void DrainMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

// The menus run in a temporary folder: the screen-mode item saves the files.
class Menus : public ::testing::Test {
 protected:
  ScratchFolder folder;

  void SetUp() override {
    ASSERT_TRUE(folder.Enter());

    ClearInput();
    DrainMessages();
    // 1/64 s is exact in binary, so sums of many frames carry no rounding error. It also lies
    // below the frame step's 0.05 s limit, so scene updates run.
    frameDt = 1.0 / 64;
    currentScene = SceneTitle;
    nextScene = SceneTitle;
    fadeState = FadeNone;
    fadeLevel = 255;
    titleCursor = 0;
    titleLeaving = 0;
    restartNotice = 0;
    rankingScroll = 0;
    pauseCursor = 1;
    keyConfigPos = 0;
    padConfigPos = 0;
    captureLatch = 0;
    blinkPhase = 0;
    fullscreenSetting = 0;
    clearedFlags[0] = clearedFlags[1] = 0;
    playMode = ModeNormal;
    // The match index, score and clear target start non-zero, so that a new run's reset to 0 can
    // be seen.
    matchIndex = 3;
    score = 1234;
    clearTarget = 99;
    joystickDevice = nullptr;
  }
  // The fake controller pointer must not outlive its test, and the queue is emptied of any close
  // request the menu posted.
  void TearDown() override {
    joystickDevice = nullptr;
    DrainMessages();
    folder.Leave();
  }

  // A fresh press of one action: its held flag set, its latch clear.
  void PressAlone(uint8_t& held, uint8_t& latch) {
    // The arguments refer to the global flags that ClearInput resets, so the clearing has to come
    // first or it would wipe the new press. A set latch marks a press as already used; the menus
    // act on a held flag whose latch is clear.
    ClearInput();
    held = 1;
    latch = 0;
  }
};

TEST_F(Menus, TitleCursorMovesWithinItsFiveItems) {
  struct Case {
    int32_t from;
    bool up, down, button1Held;
    int32_t to;
    bool latchedUp, latchedDown;
  };
  // With both directions pressed the cursor goes 2 to 1 and back to 2 in one update, and both
  // presses are used up. A move refused at either end leaves its latch clear.
  const Case cases[] = {
      {2, true, false, false, 1, true, false},
      {2, false, true, false, 3, false, true},
      {0, true, false, false, 0, false, false},  // no wrap, no latch
      {4, false, true, false, 4, false, false},
      {2, true, true, false, 2, true, true},     // up first, then down
      {2, true, false, true, 2, false, false},   // button 1 held blocks moves
      {3, false, true, true, 3, false, false},
  };
  for (const Case& c : cases) {
    ClearInput();
    titleCursor = c.from;
    restartNotice = 1;
    heldUp = c.up;
    heldDown = c.down;
    heldButton1 = c.button1Held;
    // Without the latch this would be a new press and would choose the item under the cursor.
    latchButton1 = c.button1Held;  // held from before: no new press
    UpdateTitle();
    EXPECT_EQ(titleCursor, c.to) << c.from;
    EXPECT_EQ(latchUp, c.latchedUp) << c.from;
    EXPECT_EQ(latchDown, c.latchedDown) << c.from;
    // The condition covers both latches: the restart note goes away when the cursor really moved,
    // and stays when the move was refused or blocked.
    EXPECT_EQ(restartNotice, c.latchedUp || c.latchedDown ? 0 : 1) << c.from;
  }
}

TEST_F(Menus, AHeldDirectionMovesOnce) {
  titleCursor = 1;
  heldDown = 1;
  UpdateTitle();
  // The second update finds the latch set by the first, so the cursor stops at 2 instead of going
  // on to 3.
  UpdateTitle();
  EXPECT_EQ(titleCursor, 2);
}

TEST_F(Menus, StartBeginsANormalRunThroughThePrologue) {
  heldButton1 = 1;
  heldButton2 = 1;  // pressed together: button 1 wins
  // With the normal mode cleared, button 2 alone would open the hidden mode here, so this really
  // tests which button goes first.
  clearedFlags[0] = 1;
  UpdateTitle();
  EXPECT_EQ(titleLeaving, 1);
  EXPECT_EQ(fadeState, FadeOut);
  EXPECT_EQ(nextScene, ScenePrologue);
  EXPECT_EQ(playMode, ModeNormal);
  EXPECT_EQ(matchIndex, 0);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(clearTarget, 0);
  EXPECT_EQ(latchButton1, 1);
  EXPECT_EQ(latchButton2, 0);

  // While the title is being left the menu takes nothing.
  PressAlone(heldDown, latchDown);
  UpdateTitle();
  EXPECT_EQ(titleCursor, 0);
  EXPECT_EQ(latchDown, 0);
}

TEST_F(Menus, ButtonTwoOpensTheHiddenModeOnlyOnStartOnceCleared) {
  struct Case {
    int32_t cleared;
    int32_t cursor;
    bool starts;
  };
  const Case cases[] = {{0, 0, false}, {1, 1, false}, {1, 4, false}, {1, 0, true}};
  for (const Case& c : cases) {
    PressAlone(heldButton2, latchButton2);
    clearedFlags[0] = c.cleared;
    titleCursor = c.cursor;
    titleLeaving = 0;
    fadeState = FadeNone;
    playMode = ModeNormal;
    UpdateTitle();
    // The press is used up even when it is refused, so holding button 2 while moving to the start
    // item cannot open the hidden mode.
    EXPECT_EQ(latchButton2, 1);
    EXPECT_EQ(titleLeaving, c.starts ? 1 : 0) << c.cursor;
    EXPECT_EQ(fadeState, c.starts ? FadeOut : FadeNone) << c.cursor;
    if (c.starts) {
      // The hidden mode goes straight to the match, without the prologue and encounter scenes.
      EXPECT_EQ(nextScene, SceneMatch);
      EXPECT_EQ(playMode, ModeHidden);
      EXPECT_EQ(matchIndex, 0);
      EXPECT_EQ(score, 0);
    }
  }
}

TEST_F(Menus, KeyboardCaptureStartsAndBlocksTheMenu) {
  titleCursor = 1;
  heldButton1 = 1;
  UpdateTitle();
  EXPECT_EQ(captureLatch, 1);
  EXPECT_EQ(keyConfigPos, 1);
  EXPECT_EQ(padConfigPos, 0);
  EXPECT_EQ(blinkPhase, 0.5);

  // A fresh press during a capture neither moves the cursor nor sets its latch.
  PressAlone(heldUp, latchUp);
  UpdateTitle();
  EXPECT_EQ(titleCursor, 1);
  EXPECT_EQ(latchUp, 0);
  EXPECT_GT(rankingScroll, 0) << "the ranking scrolls on during a capture";
}

TEST_F(Menus, JoystickCaptureNeedsAController) {
  titleCursor = 2;
  heldButton1 = 1;
  UpdateTitle();
  // The refused press is still latched, so a controller appearing while the button is held does
  // not start a capture.
  EXPECT_EQ(latchButton1, 1);
  EXPECT_EQ(padConfigPos, 0) << "no controller: the item is refused";
  EXPECT_EQ(captureLatch, 0);

  // Any device will do: the menu only asks whether there is one.
  static int someController;
  // Only the address matters, and nothing may be called through it. The int is static, so the
  // address stays valid until TearDown clears the pointer.
  joystickDevice = reinterpret_cast<IDirectInputDevice8A*>(&someController);
  PressAlone(heldButton1, latchButton1);
  UpdateTitle();
  EXPECT_EQ(padConfigPos, 1);
  EXPECT_EQ(captureLatch, 1);
  EXPECT_EQ(blinkPhase, 0.5);
}

// The window file's one byte, or -1 when it is missing.
int WindowFileByte() {
  // The path is relative and so lands in the scratch folder. An empty file gives EOF, which is
  // negative too, so it cannot pass for a stored 0 or 1.
  FILE* f = fopen("game/data_window.dat", "rb");
  if (f == nullptr) return -1;
  int c = fgetc(f);
  fclose(f);
  return c;
}

TEST_F(Menus, ScreenModeTogglesSavesAndShowsTheNoteUntilTheCursorMoves) {
  titleCursor = 3;
  // Two presses go to fullscreen and back. The file is read after each one, so the save must
  // happen with the toggle and not later.
  for (int32_t expected : {1, 0}) {
    PressAlone(heldButton1, latchButton1);
    UpdateTitle();
    EXPECT_EQ(fullscreenSetting, expected);
    EXPECT_EQ(restartNotice, 1);
    EXPECT_EQ(WindowFileByte(), expected);
  }
  PressAlone(heldDown, latchDown);
  UpdateTitle();
  EXPECT_EQ(titleCursor, 4);
  EXPECT_EQ(restartNotice, 0);
}

TEST_F(Menus, QuitPostsCloseToTheMainWindow) {
  titleCursor = 4;
  heldButton1 = 1;
  UpdateTitle();
  MSG msg;
  // SetUp emptied the queue, so the first message found is the menu's own, and the last check
  // shows that it was posted once.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CLOSE);
  EXPECT_EQ(msg.hwnd, hMainWnd);
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_EQ(msg.lParam, 0);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Menus, RankingScrollsInOverFiveSecondsAndStays) {
  titleLeaving = 1;
  // 332 frames are 5.1875 s and the scroll is still short of 260; frame 333 brings it to 261,
  // where it stays. The title is being left meanwhile, which does not stop the ranking.
  for (int i = 0; i < 332; ++i) UpdateTitle();
  EXPECT_LT(rankingScroll, 260);
  UpdateTitle();  // 5.203 s
  EXPECT_EQ(rankingScroll, 261);
  for (int i = 0; i < 100; ++i) UpdateTitle();
  EXPECT_EQ(rankingScroll, 261);
}

TEST_F(Menus, PauseCursorMovesEvenWithButtonOneHeld) {
  struct Case {
    int32_t from;
    bool up, down;
    int32_t to;
  };
  // The cursor has two places, 1 and 2, and does not wrap. Unlike in the title menu, a held button
  // 1 does not block it; the latch is set so that the held button chooses nothing.
  const Case cases[] = {{1, false, true, 2}, {2, true, false, 1}, {1, true, false, 1},
                        {2, false, true, 2}};
  for (const Case& c : cases) {
    ClearInput();
    pauseCursor = c.from;
    heldUp = c.up;
    heldDown = c.down;
    heldButton1 = 1;
    latchButton1 = 1;
    UpdatePause();
    EXPECT_EQ(pauseCursor, c.to) << c.from;
    EXPECT_EQ(latchUp || latchDown, c.to != c.from) << c.from;
  }
}

TEST_F(Menus, PauseResumesAtOnceOrFadesToTheTitle) {
  currentScene = ScenePause;
  PressAlone(heldButton2, latchButton2);
  UpdatePause();
  EXPECT_EQ(currentScene, ScenePause);
  EXPECT_EQ(latchButton2, 0) << "button 2 does nothing in the pause menu";

  PressAlone(heldButton1, latchButton1);
  commentShown = 0;
  UpdatePause();
  // Resuming changes the scene directly, with no fade, whereas abandoning keeps the pause up while
  // the fade-out runs.
  EXPECT_EQ(currentScene, SceneMatch);
  EXPECT_EQ(fadeState, FadeNone);
  EXPECT_EQ(commentEvent, CommentResume);
  EXPECT_EQ(commentShown, 1);

  currentScene = ScenePause;
  pauseCursor = 2;
  PressAlone(heldButton1, latchButton1);
  UpdatePause();
  EXPECT_EQ(currentScene, ScenePause);
  EXPECT_EQ(fadeState, FadeOut);
  EXPECT_EQ(nextScene, SceneTitle);
}

// Through the frame step: resuming during the fade-out toward the title plays
// the match on until the fade-out ends.
TEST_F(Menus, ResumeDuringTheFadeToTheTitleLastsUntilItEnds) {
  uint32_t tick = 5000;
  SetManualTick(true, tick);
  // Without this the first measured step would span from an earlier test's tick and could be long
  // enough to skip the scene update.
  lastTick = tick;
  frameDt = 1.0 / 64;
  windowActive = 1;
  currentScene = ScenePause;
  pauseCursor = 2;
  PressAlone(heldButton1, latchButton1);
  UpdateFrame();  // the fade-out starts
  pauseCursor = 1;
  PressAlone(heldButton1, latchButton1);
  tick += 16;
  SetManualTick(true, tick);
  UpdateFrame();
  EXPECT_EQ(currentScene, SceneMatch);
  // Leaving the match, the fade falls by 17.6 per 16 ms frame, so 255 takes about 15 frames. The
  // limit of 30 leaves room and keeps a stuck fade from looping forever.
  for (int i = 0; i < 30 && currentScene == SceneMatch; ++i) {
    tick += 16;
    SetManualTick(true, tick);
    UpdateFrame();
  }
  EXPECT_EQ(currentScene, SceneTitle);
  EXPECT_EQ(titleLeaving, 0);
  // This fixture's TearDown does not release the manual counter, so the test does it itself.
  SetManualTick(false, 0);
}

}  // namespace
