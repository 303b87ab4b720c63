#include "flow/cutscenes.h"

#include "flow/clock.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "host/input.h"
#include "match/state.h"

int32_t prologueStep = 0;
double prologueTimer = 0;
int32_t encounterStep = 0;
double encounterTimer = 0;
int32_t endingStep = 0;
double endingTimer = 0;

// A page's time runs at 0.3 a second, at 0.8 while button 1 is held.
static void RunPageTimer(double& timer) {
  timer += 0.3 * frameDt;
  if (heldButton1 != 0) timer += 0.5 * frameDt;
}

// True once the page is past its limit: the step then moves on with a fresh timer.
static bool NextPage(int32_t& step, double& timer, double limit) {
  RunPageTimer(timer);
  if (timer <= limit) return false;
  step += 1;
  timer = 0;
  return true;
}

// The opening scenes' walks go twice as far while button 1 is held.
static double OpeningWalk(double speed) {
  double distance = speed * frameDt;
  return heldButton1 != 0 ? 2 * distance : distance;
}

// Button 2 skips a scene, but not while a fade runs: the press is then left
// unlatched and counts once the fade is over.
static bool SkipPressed() {
  if (heldButton2 == 0 || latchButton2 != 0 || fadeState != FadeNone) return false;
  latchButton2 = 1;
  return true;
}

void UpdatePrologue() {
  if (prologueStep == 0) {
    player.x -= OpeningWalk(player.vx);
    if (player.x < 480) {
      player.x = 480;
      player.state = FigureStand;
      prologueStep = 1;
    }
  } else if (prologueStep <= 10) {
    if (NextPage(prologueStep, prologueTimer, 1.2) && prologueStep == 11) {
      player.facing = FacingRight;
      player.state = FigureWalk;
    }
  } else if (prologueStep == 11) {
    player.x += OpeningWalk(player.vx);
    if (player.x > 640) prologueStep = 12;
  } else {
    // The last page stays up through the fade-out.
    RunPageTimer(prologueTimer);
    if (prologueTimer > 1.5) RequestScene(SceneEncounter);
  }
  if (SkipPressed()) RequestScene(SceneEncounter);
}

void UpdateEncounter() {
  switch (encounterStep) {
    case 0:
      player.x += OpeningWalk(player.vx);
      if (player.x > 128) {
        player.x = 128;
        player.state = FigureStand;
        encounterStep = 1;
      }
      break;
    case 1:
      NextPage(encounterStep, encounterTimer, 1.2);
      break;
    case 2:
      // The bosses come down to meet her.
      if (NextPage(encounterStep, encounterTimer, 0.6)) {
        opponent.vx = 128;
        opponent.vy = 128;
        opponent.facing = FacingLeft;
      }
      break;
    case 3:
      opponent.x -= OpeningWalk(opponent.vx);
      opponent.y += OpeningWalk(opponent.vy);
      if (opponent.x < 480) {
        opponent.x = 480;
        opponent.y = 320;
        encounterStep = 4;
      }
      break;
    case 4:
    case 5:
      NextPage(encounterStep, encounterTimer, 1.2);
      break;
    default:
      RunPageTimer(encounterTimer);
      if (encounterTimer > 1.2) RequestScene(SceneMatch);
      break;
  }
  if (SkipPressed()) RequestScene(SceneMatch);
}

// The ending's only fade-out is the one toward the title that ends the run.
static bool RunEnded() { return fadeState == FadeOut; }

// The run is over: the normal mode is marked cleared, the best score raised,
// and both saved before the fade to the title. Once only: a page that runs
// out during a skip's fade-out must not record the run again.
static void EndRun() {
  if (RunEnded()) return;
  RequestScene(SceneTitle);
  RecordResult();
  // Buttons still held must not act on the title.
  latchButton1 = 1;
  latchButton2 = 1;
}

// A skip keeps the page on screen and its time running through the fade-out;
// the scripted end moves on to step 4, which shows nothing.
void UpdateEnding() {
  if (endingStep >= 4) return;
  double limit = endingStep == 3 ? 1.7 : 1.2;
  if (NextPage(endingStep, endingTimer, limit) && endingStep == 4) {
    EndRun();
    return;
  }
  if (endingStep == 2 && reporter.state != FigureHidden) {
    reporter.x += reporter.vx * frameDt;
    if (reporter.x > 640) reporter.state = FigureHidden;
  }
  if (endingStep == 3 && opponent.x > 610) {
    opponent.x -= opponent.vx * frameDt;
    if (opponent.x < 610) opponent.x = 610;
  }
  if (SkipPressed()) EndRun();
}
