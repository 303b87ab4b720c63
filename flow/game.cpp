/*
 * Runs one game step per frame. The current scene moves first and may request another; the fade
 * then carries out that change once the picture is gone. The clock is read near the end, so a
 * scene moves by the time measured in the frame before. While the window is inactive nothing runs,
 * the clock included, so the whole gap lands in one later frameDt.
 */
#include "flow/game.h"

#include "flow/clock.h"
#include "flow/commentary.h"
#include "flow/cutscenes.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "flow/texts.h"
#include "host/sound.h"
#include "host/window.h"
#include "match/match.h"
#include "match/random.h"
#include "match/round.h"
#include "match/state.h"
#include "platform/timer.h"

// Sets the title directly, without a fade or EnterScene, so it must start the title music itself.
void InitGame() {
  currentScene = SceneTitle;
  PlaySoundSlot(SoundTitleMusic);
  ShuffleOpponentOrder();
  playMode = ModeNormal;
  matchIndex = 0;
  ResetRound();
  InitTexts();
}

static void UpdateScene() {
  switch (currentScene) {
    case SceneTitle: UpdateTitle(); break;
    case ScenePrologue: UpdatePrologue(); break;
    case SceneEncounter: UpdateEncounter(); break;
    case SceneMatch: UpdateMatch(); break;
    case ScenePause: UpdatePause(); break;
    case SceneEnding: UpdateEnding(); break;
    default: break;
  }
}

static void UpdateFade() {
  if (fadeState == FadeOut) {
    double rate = currentScene == ScenePrologue ? 500 : 1100;
    // From 255 at 1100 a second, a fade-out takes about 0.23 s; leaving the prologue, at 500,
    // about 0.51 s.
    fadeLevel -= rate * frameDt;
    if (fadeLevel <= 0) {
      EnterScene(nextScene);
      fadeLevel = 0;
      currentScene = nextScene;
      fadeState = FadeIn;
    }
  } else if (fadeState == FadeIn) {
    fadeLevel += 350 * frameDt;
    if (fadeLevel >= 255) {
      fadeLevel = 255;
      fadeState = FadeNone;
    }
  }
}

static void RollUpScore() {
  if (score > displayScore) {
    // The 10 added to the gap keeps the speed above 100 points a second, so the last points don't
    // crawl.
    displayScore += (score - displayScore + 10) * 10 * frameDt;
    if (displayScore > score) displayScore = score + 0.5;
  }
}

static void ReadClock() {
  nowTick = timeGetTime();
  // Signed, so the step stays right across the counter's wrap-around.
  int32_t elapsed = static_cast<int32_t>(nowTick - lastTick);
  frameDt = elapsed * 0.001;
  lastTick = nowTick;
}

static void PaceFrames() {
  frameCount += 1;
  fpsClock += frameDt;
  if (fpsClock >= 1.0) {
    fpsClock -= 1.0;
    measuredFps = frameCount;
    frameCount = 0;
    // Nudges the sleep by 1 ms a count towards 60 frames, within 5 to 50 ms.
    if (measuredFps > 60 && sleepMs < 50) sleepMs += 1;
    if (measuredFps < 60 && sleepMs > 5) sleepMs -= 1;
  }
}

void UpdateFrame() {
  if (windowActive == 0) return;
  // A slow frame stands the game still; fades and timers go on.
  if (frameDt < 0.05) UpdateScene();
  UpdateFade();
  UpdateCommentary();
  RollUpScore();
  ReadClock();
  PaceFrames();
  blinkPhase += 1.5 * frameDt;
  if (blinkPhase >= 1.0) blinkPhase -= 1.0;
}
