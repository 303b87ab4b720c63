#include "draw/speech_balloons.h"

#include "draw/title_screen.h"
#include "flow/scene.h"

// The cut-scene and commentary balloons come with the cut-scene drawing.
void DrawSpeechBalloons() {
  if (currentScene == SceneTitle) DrawTitleStrips();
}

// The cut-scene and commentary lines come with the cut-scene drawing.
void DrawSceneTexts() {
  if (currentScene == SceneTitle) DrawTitleTexts();
}
