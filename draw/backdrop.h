// The tiled backdrop behind the title and the cut-scenes.
#pragma once

// 20 x 16 tiles over the whole screen, opaque: it does not fade.
void DrawBackdrop();
