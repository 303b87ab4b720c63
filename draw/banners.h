// Over the match: the round banners, or the pause menu.
#pragma once

// The intro, clear and lost banners, in SceneMatch.
void DrawRoundBanners();
// The dimmed field with the pause menu, in ScenePause.
void DrawPauseOverlay();
