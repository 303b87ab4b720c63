/*
 * Keeps the scene and fade state and sets up each scene as it is entered. RequestScene only notes
 * the target and starts the fade-out; when that ends, UpdateFade calls EnterScene and then makes
 * the target current. The figures' places and speeds set here are the starting points the cutscene
 * updates move from.
 */
#include "flow/scene.h"

#include "flow/cutscenes.h"
#include "flow/menus.h"
#include "host/input.h"
#include "host/sound.h"
#include "match/round.h"
#include "match/state.h"

int32_t currentScene = SceneTitle;
int32_t nextScene = SceneTitle;
int32_t fadeState = FadeNone;
double fadeLevel = 255.0;

// fadeLevel is left alone, so a request during a fade-in darkens from the level reached. During a
// fade-out the latest target wins.
void RequestScene(int32_t scene) {
  nextScene = scene;
  fadeState = FadeOut;
}

// Speeds are not touched; a scene that moves the figure sets them separately.
static void PlaceFigure(Actor& a, int32_t state, double x, double y, int32_t facing) {
  a.state = state;
  a.w = 32;
  a.h = 32;
  a.x = x;
  a.y = y;
  a.facing = facing;
}

void EnterScene(int32_t scene) {
  switch (scene) {
    case SceneTitle:
      titleLeaving = 0;
      keyConfigPos = 0;
      padConfigPos = 0;
      rankingScroll = 0;
      // Coming from the ending, its music is the title music already.
      if (currentScene != SceneEnding) PlaySoundSlot(SoundTitleMusic);
      break;
    case ScenePrologue:
      prologueStep = 0;
      prologueTimer = 0;
      PlaceFigure(player, FigureWalk, 640, 320, FacingLeft);
      player.vx = 100;
      PlaceFigure(mistress, FigureStand, 128, 320, FacingRight);
      opponent.state = FigureHidden;
      reporter.state = FigureHidden;
      break;
    case SceneEncounter:
      encounterStep = 0;
      encounterTimer = 0;
      PlaceFigure(player, FigureWalk, -32, 320, FacingRight);
      player.vx = 100;
      opponent.state = FigureStand;
      // From here to 480, 320 is 160 px each way, so at 128 a second both axes arrive together
      // after 1.25 s.
      opponent.x = 640;
      opponent.y = 160;
      mistress.state = FigureHidden;
      reporter.state = FigureHidden;
      break;
    case SceneMatch:
      // Match to match keeps the music and counts the attempt, which stops at 21; from any other
      // scene it starts at 1.
      if (currentScene != SceneMatch) {
        PlaySoundSlot(SoundMatchMusic);
        matchAttempt = 1;
      } else if (matchAttempt <= 20) {
        matchAttempt += 1;
      }
      ResetRound();
      break;
    case SceneEnding:
      PlaySoundSlot(SoundTitleMusic);
      endingStep = 0;
      endingTimer = 0;
      PlaceFigure(player, FigureStand, 480, 320, FacingLeft);
      player.vx = 100;
      PlaceFigure(mistress, FigureStand, 128, 320, FacingRight);
      mistress.vx = 100;
      PlaceFigure(opponent, FigureStand, 640, 80, FacingLeft);
      opponent.vx = 32;
      PlaceFigure(reporter, FigureStand, 620, 80, FacingLeft);
      reporter.vx = 32;
      break;
    default:
      break;
  }
}
