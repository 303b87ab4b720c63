#include "draw/banners.h"

// The banners and the pause menu come with their own drawing.
void DrawRoundBanners() {}
void DrawPauseOverlay() {}
