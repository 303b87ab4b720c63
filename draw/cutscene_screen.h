// The prologue, encounter and ending scenes: backdrop and figures.
#pragma once

// First pass of ScenePrologue, SceneEncounter and SceneEnding.
void DrawCutsceneScreen();
