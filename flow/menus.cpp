/*
 * Turns button presses into choices on the title and pause screens. A press counts when the button
 * is held and its latch is clear; the handler then sets the latch, so holding on does not repeat
 * the action. A choice either starts a fade through RequestScene, opens a key or button capture,
 * or acts at once. The title ignores input while it is being left or a capture is open.
 */
#include "flow/menus.h"

#include "flow/clock.h"
#include "flow/commentary.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "host/input.h"
#include "host/window.h"
#include "match/state.h"
#include "platform/window.h"

int32_t titleCursor = 0;
int32_t titleLeaving = 0;
int32_t restartNotice = 0;
double rankingScroll = 0;
int32_t pauseCursor = 1;

enum TitleItem : int32_t {
  ItemStart = 0,
  ItemKeys = 1,
  ItemJoystick = 2,
  ItemScreenMode = 3,
  ItemQuit = 4,
};

static bool Pressed(uint8_t held, uint8_t latch) { return held != 0 && latch == 0; }

// The title keeps updating during the fade-out, so titleLeaving blocks a second choice until
// EnterScene sets up the title again.
static void StartRun(int32_t mode, int32_t firstScene) {
  titleLeaving = 1;
  RequestScene(firstScene);
  playMode = mode;
  matchIndex = 0;
  score = 0;
  clearTarget = 0;
}

// A position other than 0 marks the capture as open, which makes UpdateTitle return before it
// reads the menu buttons.
static void StartCapture(int32_t& position) {
  captureLatch = 1;
  position = 1;
  blinkPhase = 0.5;
}

static void ChooseTitleItem() {
  switch (titleCursor) {
    case ItemStart:
      StartRun(ModeNormal, ScenePrologue);
      break;
    case ItemKeys:
      StartCapture(keyConfigPos);
      break;
    case ItemJoystick:
      // Without a controller no button could ever be captured, and the title
      // would wait for one for good.
      if (joystickDevice != nullptr) StartCapture(padConfigPos);
      break;
    case ItemScreenMode:
      restartNotice = 1;
      fullscreenSetting = fullscreenSetting == 0 ? 1 : 0;
      SaveDataFiles();
      break;
    case ItemQuit:
      // Posted, not sent: the current frame finishes before the main loop takes the message.
      PostMessageA(hMainWnd, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

void UpdateTitle() {
  if (rankingScroll < 260) rankingScroll += 50 * frameDt;
  // Pinned to 261 after about 5.2 s, so the end position does not depend on how far the last step
  // overshot.
  if (rankingScroll >= 260) rankingScroll = 261;

  if (titleLeaving != 0 || keyConfigPos != 0 || padConfigPos != 0) return;

  // The cursor stops at both ends instead of wrapping, and stays put while button 1 is held.
  if (Pressed(heldUp, latchUp) && heldButton1 == 0 && titleCursor > ItemStart) {
    latchUp = 1;
    titleCursor -= 1;
    restartNotice = 0;
  }
  if (Pressed(heldDown, latchDown) && heldButton1 == 0 && titleCursor < ItemQuit) {
    latchDown = 1;
    titleCursor += 1;
    restartNotice = 0;
  }

  if (Pressed(heldButton1, latchButton1)) {
    latchButton1 = 1;
    ChooseTitleItem();
  } else if (Pressed(heldButton2, latchButton2)) {
    latchButton2 = 1;
    // Once the normal mode is cleared, the cancel button on start opens the
    // hidden mode, straight into its first match.
    if (clearedFlags[ModeNormal] == 1 && titleCursor == ItemStart) {
      StartRun(ModeHidden, SceneMatch);
    }
  }
}

void UpdatePause() {
  if (Pressed(heldUp, latchUp) && pauseCursor == 2) {
    latchUp = 1;
    pauseCursor = 1;
  }
  if (Pressed(heldDown, latchDown) && pauseCursor == 1) {
    latchDown = 1;
    pauseCursor = 2;
  }
  if (Pressed(heldButton1, latchButton1)) {
    latchButton1 = 1;
    if (pauseCursor == 1) {
      // Straight back into the round where it stopped.
      currentScene = SceneMatch;
      RaiseComment(CommentResume);
    } else {
      RequestScene(SceneTitle);
    }
  }
}
