#include "match/match.h"

#include "flow/clock.h"
#include "flow/commentary.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "host/input.h"
#include "host/sound.h"
#include "match/debris.h"
#include "match/lifts.h"
#include "match/objects.h"
#include "match/opponents.h"
#include "match/player.h"
#include "match/rules.h"
#include "match/state.h"

// The clock runs 0.8 units a second; at 0.099 or below the round is over.
static void RunTimeLimit() {
  if (timeLeft <= 0.099) return;
  timeLeft -= 0.8 * frameDt;
  if (timeLeft > 0.099) return;

  // The time-out downs her whatever she is doing, even when she is down
  // already: her fall starts over from here.
  timeLeft = 0;
  player.hp = 0;
  player.blink = 0.99;
  player.vy = -200;
  if (player.state == PlayerCrouch) player.y -= 16;
  player.x2 = player.x;
  player.y2 = player.y;
  ReleaseLifts();
  PlaySoundSlot(SoundPlayerHit);
  RaiseComment(opponentId == OpponentHider ? 48 : 47);
}

// Button 4 pauses at once, frame after frame while it stays held.
static void CheckPause() {
  if (!heldButton4) return;
  currentScene = ScenePause;
  pauseCursor = 1;
  RaiseComment(CommentPause);
}

static void PlayFrame() {
  UpdatePlayer();
  UpdateOpponent();
  UpdateObjects();
  SpawnRoamingHazard();
  MoveLifts();
  MoveDebris();
  RunTimeLimit();
  CheckPause();
}

// The round's banner drops in and brightens for 0.9 s, stands, then fades.
static void AdvanceIntro() {
  roundIntroTime += frameDt;
  if (roundIntroTime < 1.0) {
    bannerY += 32 * frameDt;
    if (bannerY > 112) bannerY = 112;
    bannerAlpha += 250 * frameDt;
    if (bannerAlpha > 250) bannerAlpha = 250;
  } else if (roundIntroTime > 2.5) {
    bannerAlpha -= 320 * frameDt;
    if (bannerAlpha < 10) {
      bannerAlpha = 0;
      roundIntroTime = 0;
    }
  }
}

// The clear's banner comes up; once it is full the win's total is known. An
// intro banner still running holds the alpha at 250 every frame, so the
// total is taken whenever the banner stands at 250 or more, not only when
// this step brought it there.
static void ClearFadeIn() {
  roundClearTime += frameDt;
  if (bannerAlpha < 250) bannerAlpha += 500 * frameDt;
  if (bannerAlpha >= 250) {
    bannerAlpha = 255;
    clearTarget = static_cast<int32_t>(timeLeft) * 5 + roundBonus;
  }
}

// The time left pours into the bonus; the count ends on the exact figure.
static void ClearTimeIntoBonus() {
  timeLeft -= 100 * frameDt;
  roundBonus += 500 * frameDt;
  if (timeLeft > 0) return;
  roundClearTime = 3.0;
  timeLeft = 0;
  roundBonus = clearTarget;
  clearTarget = score + roundBonus;
}

static void ClearHold() {
  roundClearTime += frameDt;
  if (roundClearTime > 3.9) roundClearTime = 4.0;
}

static void ClearBonusIntoScore() {
  roundBonus -= 1000 * frameDt;
  score += 1000 * frameDt;
  displayScore = score;
  if (roundBonus > 0) return;
  roundClearTime = 5.0;
  roundBonus = 0;
  score = clearTarget;
  displayScore = clearTarget;
}

// The hidden mode ends on the title with its result kept.
static void RecordHiddenClear() {
  RequestScene(SceneTitle);
  RecordResult();
  // Buttons still held from the match must not act on the title.
  latchButton1 = 1;
  latchButton2 = 1;
}

// Once the fade-out runs the clock stands still, so each request is made once
// and a won match moves the run on by exactly one match.
static void ClearLeave() {
  if (fadeState == FadeOut) return;
  roundClearTime += frameDt;
  if (matchIndex <= 4) {
    if (roundClearTime < 7.0) return;
    matchIndex += 1;
    matchAttempt = 0;
    RequestScene(SceneMatch);
    return;
  }
  if (roundClearTime < 7.5) return;
  if (playMode == ModeHidden) {
    RecordHiddenClear();
  } else {
    RequestScene(SceneEnding);
  }
}

static void AdvanceClearTally() {
  double t = roundClearTime;
  if (t <= 1.5) {
    ClearFadeIn();
  } else if (t < 2.0) {
    ClearTimeIntoBonus();
  } else if (t >= 3.0 && t < 4.0) {
    ClearHold();
  } else if (t >= 4.0 && t < 4.9) {
    ClearBonusIntoScore();
  } else if (t >= 5.0) {
    ClearLeave();
  }
}

// The lost banner slides in; four seconds on, the match is tried again.
static void AdvanceLostSequence() {
  roundLostTime += frameDt;
  double t = roundLostTime;
  if (t > 0.5 && t < 1.0) {
    bannerX += 256 * frameDt;
    if (bannerX > 268) bannerX = 268;
    bannerAlpha += 500 * frameDt;
    if (bannerAlpha > 250) bannerAlpha = 250;
  } else if (t > 4.0) {
    roundLostTime = 0;
    RequestScene(SceneMatch);
  }
}

void UpdateMatch() {
  if (roundClearTime == 0) PlayFrame();
  if (roundIntroTime != 0) AdvanceIntro();
  if (roundClearTime != 0) AdvanceClearTally();
  if (roundClearTime == 0 && roundLostTime != 0) AdvanceLostSequence();
}
