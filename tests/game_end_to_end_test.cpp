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
#include "host/input_devices.h"
#include "host/window.h"
#include "match/state.h"
#include "platform/timer.h"
#include "tests/support/clear_input.h"
#include "tests/support/game_start.h"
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
  ReleaseLatches();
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
    srand(20100305);
    StartGameAtTick(tick);
  }
  void TearDown() override {
    SetManualTick(false, 0);
    folder.Leave();
  }

  // One pass of the main loop's game step, with the counter 16 ms on. Every
  // change of scene is logged: a fade's switch leaves the level at 0 with
  // the fade-in to come, and only pausing and resuming switch without one.
  void Frame(const Pad& pad = Pad()) {
    Hold(pad);
    int32_t before = currentScene;
    tick += kFrameMs;
    SetManualTick(true, tick);
    UpdateFrame();
    bool faded = fadeState == FadeIn && fadeLevel == 0;
    if (!faded && currentScene == before) return;
    if (!faded) {
      bool pausing = before == SceneMatch && currentScene == ScenePause;
      bool resuming = before == ScenePause && currentScene == SceneMatch;
      EXPECT_TRUE(pausing || resuming) << before << " to " << currentScene;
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
  // One frame with the pad, then one with nothing held.
  void Tap(const Pad& pad) {
    Frame(pad);
    Frame();
  }

  // Frames until the next logged change of scene; false past the cap.
  bool RunUntilNextChange(const Pad& pad = Pad(), int cap = 5000) {
    size_t logged = entries.size();
    for (int i = 0; i < cap && entries.size() == logged; ++i) Frame(pad);
    return entries.size() > logged;
  }

  // Every match entry sets up a fresh round for its place in the order.
  void ExpectFreshRound(int32_t index, int32_t attempt) {
    EXPECT_EQ(currentScene, SceneMatch);
    EXPECT_EQ(matchIndex, index);
    EXPECT_EQ(matchAttempt, attempt);
    EXPECT_EQ(opponentId, matchOrder[index]);
    EXPECT_EQ(timeLeft, 100.1);
    EXPECT_EQ(roundIntroTime, 0.1);
    EXPECT_EQ(roundClearTime, 0);
    EXPECT_EQ(roundLostTime, 0);
  }

  // The round is won at once, as reaching the door would; the clear tally
  // then counts the time and the bonus into the score and moves on.
  void WinThisMatch() {
    roundClearTime = 0.1;
    bannerX = 168;
    bannerY = 112;
    bannerAlpha = 0;
    double before = score;
    ASSERT_TRUE(RunUntilNextChange());
    EXPECT_GT(score, before);
    EXPECT_EQ(score, clearTarget);
  }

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
  ExpectFreshRound(0, 1);
  EXPECT_EQ(commentEvent, CommentOpening);

  // The first match is lost on time and retried.
  timeLeft = 0.1;
  Frame();
  EXPECT_EQ(timeLeft, 0);
  EXPECT_EQ(player.hp, 0);
  EXPECT_EQ(commentEvent, opponentId == OpponentHider ? 48 : 47);
  ASSERT_TRUE(RunUntilNextChange());
  ExpectFreshRound(0, 2);
  EXPECT_EQ(commentEvent, CommentNextAttempt);
  WinThisMatch();
  ExpectFreshRound(1, 1);

  // The second match is paused in play and resumed where it stood.
  ASSERT_TRUE(RunUntilFadeDone());
  Frame(Only(&Pad::button4));
  ASSERT_EQ(currentScene, ScenePause);
  EXPECT_EQ(pauseCursor, 1);
  EXPECT_EQ(commentEvent, CommentPause);
  double frozenTime = timeLeft;
  double frozenX = player.x;
  Tap(Only(&Pad::down));
  EXPECT_EQ(pauseCursor, 2);
  Tap(Only(&Pad::up));
  EXPECT_EQ(pauseCursor, 1);
  EXPECT_EQ(timeLeft, frozenTime);
  EXPECT_EQ(player.x, frozenX);
  EXPECT_GT(commentTimer, 0) << "the commentary runs on in the pause";
  Frame(Only(&Pad::button1));
  ASSERT_EQ(currentScene, SceneMatch);
  EXPECT_EQ(fadeState, FadeNone);
  EXPECT_EQ(commentEvent, CommentResume);
  Frame();
  EXPECT_LT(timeLeft, frozenTime);
  WinThisMatch();

  for (int32_t index = 2; index < kOpponentCount; ++index) {
    ExpectFreshRound(index, 1);
    WinThisMatch();
  }

  // The ending, sped up with button 1 through its first page, then skipped
  // with button 2 on the second: the run is recorded and saved at once, and
  // that page stays up through the fade-out, which saves nothing more.
  ASSERT_EQ(currentScene, SceneEnding);
  int32_t finalScore = static_cast<int32_t>(score);
  EXPECT_GT(finalScore, 0);
  for (int i = 0; i < 1000 && endingStep == 0; ++i) Frame(Only(&Pad::button1));
  ASSERT_EQ(endingStep, 1);
  EXPECT_EQ(clearedFlags[ModeNormal], 0);
  Pad speedAndSkip;
  speedAndSkip.button1 = speedAndSkip.button2 = true;
  Frame(speedAndSkip);
  EXPECT_EQ(fadeState, FadeOut);
  EXPECT_EQ(clearedFlags[ModeNormal], 1);
  EXPECT_EQ(bestScores[ModeNormal], finalScore);
  std::vector<unsigned char> expected = {1, static_cast<unsigned char>(finalScore / 256),
                                         static_cast<unsigned char>(finalScore % 256), 0, 0, 0};
  EXPECT_EQ(SaveFile(), expected);
  ASSERT_EQ(std::remove("game/data_save.dat"), 0);
  const double skippedAt = endingTimer;
  ASSERT_TRUE(RunUntilScene(SceneTitle, speedAndSkip));
  EXPECT_EQ(endingStep, 1);
  EXPECT_GT(endingTimer, skippedAt);
  EXPECT_TRUE(SaveFile().empty()) << "the run is saved once";

  // Button 1 still held from the ending does not start another run.
  for (int i = 0; i < 60; ++i) Frame(Only(&Pad::button1));
  EXPECT_EQ(currentScene, SceneTitle);
  EXPECT_EQ(titleLeaving, 0);
  EXPECT_EQ(titleCursor, 0);

  // Button 2 on the start item now opens the hidden mode, straight into a match.
  Frame();
  Frame(Only(&Pad::button2));
  EXPECT_EQ(titleLeaving, 1);
  ASSERT_TRUE(RunUntilScene(SceneMatch));
  EXPECT_EQ(playMode, ModeHidden);
  EXPECT_EQ(score, 0);
  ExpectFreshRound(0, 1);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(commentShown, 1) << "no commentary is timed in the hidden mode";
  EXPECT_EQ(commentTimer, 0);
  for (int32_t index = 0; index < kOpponentCount; ++index) {
    if (index > 0) ExpectFreshRound(index, 1);
    WinThisMatch();
  }

  // Its last win goes back to the title, recorded and saved.
  EXPECT_EQ(currentScene, SceneTitle);
  int32_t hiddenScore = static_cast<int32_t>(score);
  EXPECT_EQ(clearedFlags[ModeHidden], 1);
  EXPECT_EQ(bestScores[ModeHidden], hiddenScore);
  expected[3] = 1;
  expected[4] = static_cast<unsigned char>(hiddenScore / 256);
  expected[5] = static_cast<unsigned char>(hiddenScore % 256);
  EXPECT_EQ(SaveFile(), expected);

  // Every change of scene, in order, each match against the opponent its
  // place in the drawn order names.
  struct Change {
    int32_t from, to, matchIndex, attempt, mode;
  };
  std::vector<Change> script = {
      {SceneTitle, ScenePrologue, 0, 1, ModeNormal},
      {ScenePrologue, SceneEncounter, 0, 1, ModeNormal},
      {SceneEncounter, SceneMatch, 0, 1, ModeNormal},
      {SceneMatch, SceneMatch, 0, 2, ModeNormal},
      {SceneMatch, SceneMatch, 1, 1, ModeNormal},
      {SceneMatch, ScenePause, 1, 1, ModeNormal},
      {ScenePause, SceneMatch, 1, 1, ModeNormal},
  };
  for (int32_t index = 2; index < kOpponentCount; ++index) {
    script.push_back({SceneMatch, SceneMatch, index, 1, ModeNormal});
  }
  script.push_back({SceneMatch, SceneEnding, 5, 0, ModeNormal});
  script.push_back({SceneEnding, SceneTitle, 5, 0, ModeNormal});
  script.push_back({SceneTitle, SceneMatch, 0, 1, ModeHidden});
  for (int32_t index = 1; index < kOpponentCount; ++index) {
    script.push_back({SceneMatch, SceneMatch, index, 1, ModeHidden});
  }
  script.push_back({SceneMatch, SceneTitle, 5, 0, ModeHidden});
  ASSERT_EQ(entries.size(), script.size());
  for (size_t i = 0; i < script.size(); ++i) {
    EXPECT_EQ(entries[i].from, script[i].from) << i;
    EXPECT_EQ(entries[i].to, script[i].to) << i;
    EXPECT_EQ(entries[i].matchIndex, script[i].matchIndex) << i;
    EXPECT_EQ(entries[i].mode, script[i].mode) << i;
    if (entries[i].to == SceneMatch) {
      EXPECT_EQ(entries[i].attempt, script[i].attempt) << i;
      EXPECT_EQ(entries[i].opponent, matchOrder[script[i].matchIndex]) << i;
    }
  }
}

}  // namespace
