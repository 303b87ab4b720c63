#include "draw/actor_hazards.h"

#include "draw/actor_pictures.h"
#include "draw/pictures.h"
#include "flow/clock.h"

void DrawDebris() {
  for (int i = 0; i < kDebrisCount; ++i) {
    const Actor& d = debris[i];
    if (d.state != 1) continue;
    DrawPicture(672 + 32 * i, 160, 32, 32, d.x, d.y, SpriteColour(Truncated(d.timer)));
  }
}

// Eight frames round the blink clock, each ending on its eighth inclusive.
static int32_t MisfortuneFrame() {
  if (blinkPhase < 0.125) return 0;
  for (int32_t k = 1; k <= 6; ++k) {
    if (blinkPhase <= (k + 1) / 8.0) return k;
  }
  return 7;
}

static void DrawFacing(int32_t rightLeft, int32_t leftLeft, int32_t top, const Actor& h,
                       D3DCOLOR colour) {
  DrawPicture(h.facing == FacingLeft ? leftLeft : rightLeft, top, 32, 32, h.x, h.y, colour);
}

static void DrawDarkness(const Actor& h) {
  // the cloud swells and shrinks about the hazard's box; a scale of nothing
  // would put the picture nowhere
  if (h.timer2 > 0) DrawScaledSprite(352, 192, h.x, h.y, h.timer2, kOpaque);
  DrawFacing(292, 324, 192, h, SpriteColour(0x80));
}

void DrawRoamingHazard(const Actor& h) {
  switch (h.kind) {
    case KindDarkness: DrawDarkness(h); break;
    case KindFrost: DrawFacing(432, 464, 192, h, kOpaque); break;
    case KindInsect: DrawFacing(496, 528, 192, h, kOpaque); break;
    case KindMisfortuneGod:
      DrawPicture(624 + 32 * MisfortuneFrame(), 192, 32, 32, h.x, h.y, kOpaque);
      break;
    case KindBucketGhost: DrawFacing(560, 592, 192, h, kOpaque); break;
    case KindUmbrellaGhost:
      // six frames while it rains, its timer running round 0 to 6
      DrawPicture(352 + 56 * Truncated(h.timer), 280, 56, 56, h.x, h.y, kOpaque);
      break;
    default: break;
  }
}

void DrawRaindrops() {
  for (int i = 0; i < kRaindropCount; ++i) {
    const Raindrop& d = raindrops[i];
    if (d.state == RaindropOff) continue;
    const int32_t top = d.state == RaindropRed ? 296 : 280;
    DrawPicture(688, top, 16, 16, d.x, d.y, SpriteColour(0x80));
  }
}
