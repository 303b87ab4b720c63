// The player figure in all her poses and her companion spirit; in the hidden
// mode the mistress plays, with her own rows of the same pictures.
#pragma once
#include <cstdint>

// The figure's alpha by her blink: gap travel, hit flash, death fall, the throw.
int32_t PlayerAlpha();

void DrawPlayer();
void DrawSpirit();
