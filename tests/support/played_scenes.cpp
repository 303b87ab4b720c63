#include "tests/support/played_scenes.h"

#include "draw/frame.h"
#include "flow/commentary.h"
#include "flow/cutscenes.h"
#include "flow/game.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "host/input.h"
#include "host/input_devices.h"
#include "match/hazards.h"
#include "match/state.h"
#include "platform/timer.h"

namespace {

constexpr uint32_t kFrameMs = 16;

PlayedScene played = PlayedTitle;
int32_t playedOpponent = 0;
uint32_t tick = 90000;

void Step() {
  tick += kFrameMs;
  SetManualTick(true, tick);
  UpdateFrame();
}

// The fade has run out: the next frame step makes the scene's entry.
void SwitchToScene(int32_t scene) {
  nextScene = scene;
  fadeState = FadeOut;
  fadeLevel = 0;
  Step();
}

bool RainFalling() {
  for (const Raindrop& d : raindrops) {
    if (d.state != RaindropOff) return true;
  }
  return false;
}

// Held in turn: run right jumping, run left swinging, crouch and throw.
void HoldScripted(int32_t frame) {
  const int32_t phase = (frame / 30) % 4;
  const bool tap = frame % 8 < 4;
  heldRight = phase == 0 || phase == 1;
  heldLeft = phase == 2;
  heldButton1 = phase == 1 && tap;
  heldButton2 = phase == 2 && tap;
  heldDown = phase == 3 && frame % 30 < 15;
  heldButton3 = phase == 3 && frame % 30 == 20;
  heldUp = heldButton4 = 0;
  // the menus move on up and down only: nothing is chosen
  if (played == PlayedTitle || played == PlayedPause) {
    heldRight = heldLeft = heldButton1 = heldButton2 = heldButton3 = 0;
    heldDown = frame % 40 == 0;
    heldUp = frame % 40 == 20;
  }
  if (played == PlayedCutscene) heldRight = heldLeft = heldButton1 = heldButton2 = heldDown = 0;
  ReleaseLatches();
}

// A busy round keeps its rain, its roaming hazards and its commentary going.
void KeepMatchBusy() {
  if (!RainFalling()) StartRain();
  if (roamingHazard.state == 0 && hazardCountdown > 0.5) hazardCountdown = 0.5;
  if (commentShown == 0 && playMode == ModeNormal) RaiseComment(CommentOpponentIntro + opponentId);
}

}  // namespace

void StartPlayedScene(PlayedScene scene, int32_t opponent) {
  played = scene;
  playedOpponent = opponent;
  currentScene = SceneTitle;
  if (scene == PlayedTitle) {
    SwitchToScene(SceneTitle);
    return;
  }
  if (scene == PlayedCutscene) {
    SwitchToScene(ScenePrologue);
    // past the walk-in, at the first page
    prologueStep = 1;
    prologueTimer = 0;
    player.x = 480;
    player.state = FigureStand;
    return;
  }
  playMode = ModeNormal;
  matchIndex = 5;
  matchOrder[matchIndex] = opponent;
  SwitchToScene(SceneMatch);
  hazardCountdown = 0.01;
  StartRain();
  RaiseComment(CommentOpponentIntro + opponentId);
  if (scene == PlayedPause) {
    // the hazard in, then the pause button
    for (int i = 0; i < 30; ++i) Step();
    currentScene = ScenePause;
    pauseCursor = 1;
    fadeLevel = 255;
    fadeState = FadeNone;
  }
}

void PlayFrame(int32_t frame) {
  if (frame > 0 && frame % PlayedSceneFrames(played) == 0) StartPlayedScene(played, playedOpponent);
  if (played == PlayedMatch && currentScene == SceneMatch) KeepMatchBusy();
  HoldScripted(frame);
  Step();
  DrawFrame();
}
