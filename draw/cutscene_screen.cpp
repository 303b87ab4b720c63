#include "draw/cutscene_screen.h"

// The cut-scene pictures come with the cut-scene drawing.
void DrawCutsceneScreen() {}
