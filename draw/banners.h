// Over the match: the round banners, or the pause overlay.
#pragma once

// The intro banner with the match number, the clear banner and the lost
// banner, each while its timer runs, at the banner's place and alpha; in SceneMatch.
void DrawRoundBanners();
// The dimmed arena, the pause menu with its cursor, and the six opponents'
// faces in the run's order with a blinking mark over the current one; in ScenePause.
void DrawPauseOverlay();
