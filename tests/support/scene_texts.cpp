/*
 * Makes the texts, then sets the fade, mode and commentary globals to their resting values.
 */
#include "tests/support/scene_texts.h"

#include "flow/commentary.h"
#include "flow/scene.h"
#include "flow/texts.h"
#include "match/state.h"

void ShowTextsSteady() {
  InitTexts();
  fadeState = FadeNone;
  fadeLevel = 255;
  playMode = ModeNormal;
  commentShown = 0;
}
