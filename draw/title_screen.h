// The title screen: backdrop, logo, menu, configuration panels and ranking.
#pragma once

// First pass of SceneTitle.
void DrawTitleScreen();
// The title's part of the second pass: the strips under its texts.
void DrawTitleStrips();
// The title's part of the text pass.
void DrawTitleTexts();
