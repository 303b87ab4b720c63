#include "draw/banners.h"

#include "draw/blink.h"
#include "draw/pictures.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "match/state.h"

// The match number stands after the banner's lettering, clear of it.
constexpr double kMatchGlyphOffset = 172;

void DrawRoundBanners() {
  // Each banner has its own timer: a clear reached while the intro still
  // shows draws both, one over the other.
  const D3DCOLOR colour = SpriteColour(bannerAlpha);
  if (roundIntroTime != 0.0) {
    DrawPicture(512, 608, 144, 32, bannerX, bannerY, colour);
    DrawPicture(544 + 32 * matchIndex, 640, 32, 32, bannerX + kMatchGlyphOffset, bannerY, colour);
  }
  if (roundClearTime != 0.0) DrawPicture(512, 672, 304, 32, bannerX, bannerY, colour);
  if (roundLostTime != 0.0) DrawPicture(660, 608, 108, 32, bannerX, bannerY, colour);
}

// Three faces left of the pause title, three right of it, in the run's order.
static double FaceX(int32_t i) { return i < 3 ? 136 + 28 * i : 420 + 28 * (i - 3); }

static void DrawDimming() {
  const D3DCOLOR dim = SpriteColour(0x60);
  for (int32_t i = 0; i < 18; ++i) {
    for (int32_t j = 0; j < 12; ++j) DrawPicture(804, 28, 32, 32, 32 + 32 * i, 32 + 32 * j, dim);
  }
}

void DrawPauseOverlay() {
  // Only the arena inside its walls is dimmed; the HUD stays readable.
  DrawDimming();
  DrawPicture(408, 540, 144, 40, 248, 128, kOpaque);
  DrawPicture(552, 540, 104, 32, 256, 192, kOpaque);
  DrawPicture(552, 572, 156, 32, 256, 232, kOpaque);
  DrawPicture(728, 340, 32, 32, 216, 192 + 40 * (pauseCursor - 1), kOpaque);
  // The faces and the mark fade out with a return to the title; the menu stays.
  const D3DCOLOR faded = SpriteColour(fadeLevel);
  for (int32_t i = 0; i < kOpponentCount; ++i) {
    DrawPicture(876 + 24 * matchOrder[i], 588, 24, 40, FaceX(i), 128, faded);
  }
  if (BlinkOn()) DrawPicture(856, 588, 16, 16, FaceX(matchIndex) + 4, 108, faded);
}
