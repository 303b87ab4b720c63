// Scenes and the fade between them.
#pragma once
#include <cstdint>

enum SceneId : int32_t {
  SceneTitle = 1,
  SceneEncounter = 3,
  SceneMatch = 4,
  ScenePause = 5,
  SceneEnding = 6,
  ScenePrologue = 8,
};

enum FadeState : int32_t { FadeNone = 0, FadeOut = 1, FadeIn = 2 };

extern int32_t currentScene;
extern int32_t nextScene;
extern int32_t fadeState;
extern double fadeLevel;  // 0 invisible to 255 opaque

// Asks for a change of scene through a fade-out; harmless to repeat.
void RequestScene(int32_t scene);

// The set-up of the scene being entered, run as the fade-out ends; the
// scene it reads as currentScene is still the one being left.
void EnterScene(int32_t scene);
