// Making the graphics objects every frame is drawn with, once at start-up.
#pragma once

#include "platform/result.h"

extern const char kAtlasPath[];  // "game/bitmap.png"

// The device for hMainWnd, windowed or full screen by fullscreenSetting,
// its viewport, the atlas, the sprite batch and the text font. 0 on
// success; the general failure code, or the font's own code when only the
// font fails. Nothing made before a failure is released.
HRESULT InitGraphics();
