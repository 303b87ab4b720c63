#include "draw/actor_player.h"

#include "draw/actor_pictures.h"
#include "draw/blink.h"
#include "draw/pictures.h"
#include "flow/clock.h"
#include "flow/scene.h"
#include "host/input.h"
#include "match/state.h"

static bool Hidden() { return playMode == ModeHidden; }
static bool FacesLeft(const Actor& a) { return a.facing == FacingLeft; }

int32_t PlayerAlpha() {
  const double b = player.blink;
  double a = 0;  // below 0 or above 3: not seen at all
  if (b >= 2.0 && b <= 3.0) {
    a = 255 * (b - 2);  // through a gap: out of sight, then back
  } else if (b >= 1.0 && b < 2.0) {
    a = 255 * (2 - b);
  } else if (b >= 0 && b < 1.0) {
    a = player.hp != 0 ? 150 * (1 - b) + 100 : 255 * b;
  }
  // the throw pose shows her half seen
  if (b >= 1.0 && player.timer3 != 0) a = 128;
  return Truncated(a);
}

// Her stride steps through the blink clock's off windows; she stands still
// while she is not steered, the round is won or the game paused.
static int32_t WalkColumn() {
  if (!heldLeft && !heldRight) return 0;
  if (roundClearTime != 0 || currentScene == ScenePause) return 0;
  if (BlinkOn()) return 0;
  if (blinkPhase > 0.25 && blinkPhase < 0.5) return 32;
  return 64;
}

// Every figure picture sits 1 px below her box.
static void DrawFigure(int32_t left, int32_t top, int32_t w, int32_t h, double x, double y,
                       D3DCOLOR colour) {
  DrawPicture(left, top, w, h, x, y + 1, colour);
}

static int32_t SwingColumn(double t) {
  if (t <= 0.15) return 160;
  if (t <= 0.2) return 224;
  if (t <= 0.25) return 288;
  return 352;
}

void DrawPlayer() {
  const Actor& p = player;
  const D3DCOLOR colour = SpriteColour(PlayerAlpha());
  const bool left = FacesLeft(p);
  const int32_t row = (left ? 48 : 0) + (Hidden() ? 96 : 0);
  if (p.hp == 0) {
    DrawFigure(128, row, 32, 48, p.x2, p.y2, colour);
  } else if (p.timer != 0) {
    DrawFigure(SwingColumn(p.timer) + (left ? 256 : 0), Hidden() ? 96 : 0, 64, 64, p.x - 16,
               p.y - 16, colour);
  } else if (p.timer2 != 0) {
    const int32_t column = (p.timer2 <= 0.15 ? 240 : 296) + (left ? 112 : 0);
    DrawFigure(column, Hidden() ? 160 : 64, 56, 32, left ? p.x - 24 : p.x, p.y, colour);
  } else if (p.state == PlayerCrouch) {
    DrawFigure(left ? 200 : 160, Hidden() ? 160 : 64, 40, 32, p.x - 4, p.y, colour);
  } else if (p.state == PlayerStand) {
    DrawFigure(WalkColumn(), row, 32, 48, p.x, p.y, colour);
  } else {
    DrawFigure(96, row, 32, 48, p.x, p.y, colour);
  }
}

static int32_t SpiritColumn() {
  if (spirit.vy <= -50) return 672;  // rising
  if (spirit.vy >= 704) return 704;  // falling fast
  return 688;
}

void DrawSpirit() {
  if (spirit.state == 0) return;
  const int32_t left = SpiritColumn() + (FacesLeft(spirit) ? 48 : 0);
  // it fades over the last second of its countdown
  const bool fading = spirit.timer > 0 && spirit.timer < 1.0;
  const D3DCOLOR colour = fading ? SpriteColour(255 * spirit.timer) : kOpaque;
  DrawPicture(left, Hidden() ? 88 : 72, 16, 16, spirit.x, spirit.y, colour);
}
