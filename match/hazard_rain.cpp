// The umbrella ghost's rain: a hundred drops falling at 45 degrees, every
// tenth one red and harmful.
#include "flow/clock.h"
#include "match/hazards.h"
#include "match/random.h"
#include "match/rules.h"

static bool IsRedDrop(int k) { return k % 10 == 5; }

// A fresh place above the top edge; two draws, in this order.
static void PlaceDrop(Raindrop& d) {
  int32_t a = RandomInt(1, 38);
  double b = 32.0 * RandomInt(1, 6);
  d.x = 32.0 * a - 450 + b;
  d.y = -b;
}

// How many in ten drops the lower tiers leave out.
static int32_t ThinnedOutOfTen() {
  switch (CurrentTier()) {
    case TierLow: return 5;
    case TierMiddle: return 3;
    default: return 0;
  }
}

void StartRain() {
  int32_t thinned = ThinnedOutOfTen();
  for (int k = 0; k < kRaindropCount; ++k) {
    Raindrop& d = raindrops[k];
    d.state = IsRedDrop(k) ? RaindropRed : RaindropPlain;
    if (thinned > 0 && RandomInt(1, 10) <= thinned) d.state = RaindropOff;
    // placed also when left out, so the draws come in the same number
    PlaceDrop(d);
  }
}

// The drop's centre strictly inside the player's middle.
static bool DropTouches(const Raindrop& d) {
  double cx = d.x + 8;
  double cy = d.y + 8;
  return player.x + 8 < cx && cx < player.x + 24 && player.y < cy && cy < player.y + player.h;
}

void UpdateRaindrops() {
  for (int k = 0; k < kRaindropCount; ++k) {
    Raindrop& d = raindrops[k];
    if (d.state == RaindropOff) continue;
    double step = (2.0 * k + 50) * frameDt;
    d.x += step;
    d.y += step;
    // red drops pass through the player and fall on
    if (d.state == RaindropRed && DropTouches(d)) TouchPlayer(-250, 56);
    if (d.y > 480) {
      if (roamingHazard.state == 2) {
        PlaceDrop(d);
      } else {
        d.state = RaindropOff;
      }
    }
  }
}
