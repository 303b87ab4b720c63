/*
 * Chooses by currentScene what lies under the texts and, in a separate pass, the texts themselves.
 * DrawFrame runs the balloon pass first in the same batch, so the lines land on top; a scene
 * without a case adds nothing.
 */
#include "draw/speech_balloons.h"

#include "draw/commentary_balloon.h"
#include "draw/cutscene_pages.h"
#include "draw/title_screen.h"
#include "flow/scene.h"

void DrawSpeechBalloons() {
  switch (currentScene) {
    case SceneTitle:
      DrawTitleStrips();
      break;
    case ScenePrologue:
    case SceneEncounter:
    case SceneEnding:
      DrawCutsceneBalloon();
      break;
    case SceneMatch:
    case ScenePause:
      DrawCommentaryBalloon();
      break;
    default:
      break;
  }
}

void DrawSceneTexts() {
  switch (currentScene) {
    case SceneTitle:
      DrawTitleTexts();
      break;
    case ScenePrologue:
    case SceneEncounter:
    case SceneEnding:
      DrawCutsceneLines();
      break;
    case SceneMatch:
    case ScenePause:
      DrawCommentaryLines();
      break;
    default:
      break;
  }
}
