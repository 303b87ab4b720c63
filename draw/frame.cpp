#include "draw/frame.h"

#include "draw/banners.h"
#include "draw/cutscene_screen.h"
#include "draw/drawing_state.h"
#include "draw/match_actors.h"
#include "draw/match_field.h"
#include "draw/speech_balloons.h"
#include "draw/title_screen.h"
#include "flow/scene.h"
#include "host/graphics.h"

constexpr D3DCOLOR kClearColour = 0xFF0000FFu;

void DrawMatchScreen() {
  DrawMatchField();
  DrawMatchActors();
  if (currentScene == SceneMatch) DrawRoundBanners();
  else DrawPauseOverlay();
}

static void DrawScenePictures() {
  switch (currentScene) {
    case SceneTitle:
      DrawTitleScreen();
      break;
    case ScenePrologue:
    case SceneEncounter:
    case SceneEnding:
      DrawCutsceneScreen();
      break;
    case SceneMatch:
    case ScenePause:
      DrawMatchScreen();
      break;
    default:
      break;
  }
}

void DrawFrame() {
  ClearDrawingState();
  d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, kClearColour, 1.0f, 0);
  // A scene that cannot begin (a lost device among others) shows nothing
  // new, but the frame is still presented; the main loop sees to the device.
  if (SUCCEEDED(d3dDevice->BeginScene())) {
    // One batch holds every picture and every line, drawn in the order given.
    sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_DONOTSAVESTATE);
    DrawScenePictures();
    DrawSpeechBalloons();
    DrawSceneTexts();
    sprite->End();
    d3dDevice->EndScene();
  }
  d3dDevice->Present(nullptr, nullptr, nullptr, nullptr);
}
