// Drawing one frame of whatever scene is current.
#pragma once

// Clears, draws the scene's pictures, the pictures under the texts and the
// texts in one sprite batch, and presents; only the shown numbers' clamps
// write game state.
void DrawFrame();

// The first pass of SceneMatch and ScenePause.
void DrawMatchScreen();
