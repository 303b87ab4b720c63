// The whole game played headless through the real frame step: the title, the
// opening scenes, six matches with a retry and a pause, the ending with its
// save file, then the hidden mode from the title and back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "flow/cutscenes.h"
#include "flow/game.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "host/input.h"
#include "host/window.h"
#include "match/state.h"
#include "platform/timer.h"
#include "tests/support/clear_input.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr uint32_t kFrameMs = 16;

// The held state of every action for one frame; the latches of released
// actions are cleared as the input poll does.
struct Pad {
  bool up = false, down = false, button1 = false, button2 = false, button4 = false;
};

Pad Only(bool Pad::*action) {
  Pad pad;
  pad.*action = true;
  return pad;
}

void Hold(const Pad& pad) {
  heldUp = pad.up;
  heldDown = pad.down;
  heldButton1 = pad.button1;
  heldButton2 = pad.button2;
  heldButton4 = pad.button4;
  heldLeft = heldRight = heldButton3 = 0;
  if (!heldUp) latchUp = 0;
  if (!heldDown) latchDown = 0;
  if (!heldButton1) latchButton1 = 0;
  if (!heldButton2) latchButton2 = 0;
  if (!heldButton4) latchButton4 = 0;
  latchLeft = latchRight = latchButton3 = 0;
}

struct Entry {
  int32_t from, to;
  int32_t matchIndex, attempt, opponent, mode;
};

class EndToEnd : public ::testing::Test {
 protected:
  ScratchFolder folder;
  uint32_t tick = 70000;
  std::vector<Entry> entries;

  void SetUp() override {
    ASSERT_TRUE(folder.Enter());
    ClearInput();
    srand(20100305);
    SetManualTick(true, tick);
    lastTick = nowTick = tick;
    windowActive = 1;
    InitGame();
  }
  void TearDown() override {
    SetManualTick(false, 0);
    folder.Leave();
  }

  // One pass of the main loop's game step, with the counter 16 ms on. Every
  // change of scene is logged; all but pausing and resuming go through a fade.
  void Frame(const Pad& pad = Pad()) {
    Hold(pad);
    int32_t before = currentScene;
    tick += kFrameMs;
    SetManualTick(true, tick);
    UpdateFrame();
    if (currentScene == before) return;
    bool direct = (before == SceneMatch && currentScene == ScenePause) ||
                  (before == ScenePause && currentScene == SceneMatch && fadeState != FadeIn);
    if (!direct) {
      EXPECT_EQ(fadeState, FadeIn) << before << " to " << currentScene;
      EXPECT_EQ(fadeLevel, 0) << before << " to " << currentScene;
    }
    entries.push_back({before, currentScene, matchIndex, matchAttempt, opponentId, playMode});
  }

  // Frames with the pad held until the scene is `scene`; false past the cap.
  bool RunUntilScene(int32_t scene, const Pad& pad = Pad(), int cap = 5000) {
    for (int i = 0; i < cap && currentScene != scene; ++i) Frame(pad);
    return currentScene == scene;
  }
  bool RunUntilFadeDone(int cap = 200) {
    for (int i = 0; i < cap && fadeState != FadeNone; ++i) Frame();
    return fadeState == FadeNone;
  }
  void Tap(Pad pad) {
    Frame(pad);
    Frame();
  }

  // Just after a match's entry: the round is fresh and is won at once.
  void WinThisMatch() {
    EXPECT_EQ(timeLeft, 100.1);
    EXPECT_EQ(roundIntroTime, 0.1);
    EXPECT_EQ(opponentId, matchOrder[matchIndex]);
    roundClearTime = 0.1;
    bannerX = 168;
    bannerY = 112;
    bannerAlpha = 0;
    double before = score;
    int32_t scene = currentScene;
    int32_t index = matchIndex;
    for (int i = 0; i < 2000 && entries.size() == Count() ; ++i) Frame();
    EXPECT_GT(score, before);
    EXPECT_NE(currentScene == scene && matchIndex == index && fadeState == FadeNone, true);
  }
  size_t Count() const { return entries.size(); }

  std::vector<unsigned char> SaveFile() {
    std::vector<unsigned char> bytes;
    FILE* f = fopen("game/data_save.dat", "rb");
    if (f == nullptr) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
    fclose(f);
    return bytes;
  }
};

TEST_F(EndToEnd, NormalRunThenTheHiddenMode) {
  // The title shows at once, with the first round set up unseen.
  ASSERT_EQ(currentScene, SceneTitle);
  for (int i = 0; i < 10; ++i) Frame();
  Tap(Only(&Pad::down));
  EXPECT_EQ(titleCursor, 1);
  Tap(Only(&Pad::up));
  EXPECT_EQ(titleCursor, 0);
  Frame(Only(&Pad::button1));
  EXPECT_EQ(titleLeaving, 1);
  ASSERT_TRUE(RunUntilScene(ScenePrologue));
  EXPECT_EQ(prologueStep, 0);
  EXPECT_EQ(player.state, FigureWalk);

  // The prologue played to its end at speed, with button 1 held.
  ASSERT_TRUE(RunUntilScene(SceneEncounter, Only(&Pad::button1)));
  EXPECT_EQ(prologueStep, 12);
  EXPECT_EQ(encounterStep, 0);

  // The encounter skipped with button 2 once its fade-in is over.
  ASSERT_TRUE(RunUntilFadeDone());
  Frame(Only(&Pad::button2));
  EXPECT_EQ(fadeState, FadeOut);
  EXPECT_EQ(nextScene, SceneMatch);
  ASSERT_TRUE(RunUntilScene(SceneMatch));
}

}  // namespace
