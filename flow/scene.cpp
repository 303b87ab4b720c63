#include "flow/scene.h"

int32_t currentScene = SceneTitle;
int32_t nextScene = SceneTitle;
int32_t fadeState = FadeNone;
double fadeLevel = 255.0;

void RequestScene(int32_t scene) {
  nextScene = scene;
  fadeState = FadeOut;
}
