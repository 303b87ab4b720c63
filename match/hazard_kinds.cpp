// What each roaming hazard does on its way across the arena.
#include "flow/clock.h"
#include "flow/commentary.h"
#include "match/hazards.h"
#include "match/object_kinds.h"
#include "match/random.h"
#include "match/rules.h"

// The frost's three floor rows.
static const int kFrozenRows[] = {4, 8, 12};

bool IsHazardKind(int32_t kind) {
  return kind == KindDarkness || kind == KindFrost || kind == KindInsect ||
         kind == KindMisfortuneGod || kind == KindBucketGhost || kind == KindUmbrellaGhost;
}

static void Leave(Actor& h) {
  if (BeyondScreen(h)) h.state = 0;
}

static void Drift(Actor& h) {
  h.x += h.vx * frameDt;
  h.y += h.vy * frameDt;
}

// Drifts on under its own vertical pull.
static void Glide(Actor& h) {
  Drift(h);
  h.vy += h.param2 * frameDt;
}

// Glides in; true in the frame it comes over the middle and stops there.
static bool ArrivesOverTheMiddle(Actor& h) {
  Glide(h);
  if (!((h.vx > 0 && h.x > 304) || (h.vx < 0 && h.x < 304))) return false;
  h.state = 2;
  h.timer = 0;
  h.timer2 = 0;
  return true;
}

static void GlideAway(Actor& h) {
  Glide(h);
  Leave(h);
}

// Sways up and down across the band from 160 to 240, swelling and shrinking.
static void UpdateDarkness(Actor& h) {
  double dt = frameDt;
  Glide(h);
  if (h.vy < -60) h.vy = -60;
  if (h.vy > 60) h.vy = 60;
  if (h.y < 160 && h.vy < 0) {
    h.param2 = 40.0 * RandomInt(1, 3);
  } else if (h.y > 240 && h.vy > 0) {
    h.param2 = -40.0 * RandomInt(1, 3);
  }
  if (h.timer == 0) {
    h.timer2 += 1.5 * dt;
    if (h.timer2 > 15) h.timer = 1;
  } else if (h.timer == 1) {
    h.timer2 -= 1.5 * dt;
    if (h.timer2 < 3) h.timer = 0;
  }
  Leave(h);
}

static void FreezeFloors() {
  for (int row : kFrozenRows) {
    for (int c = 1; c <= 18; ++c) WriteTile(c, row, TileIce);
  }
}

// Flies to the middle, waits two seconds and turns three floor rows to ice.
static void UpdateFrost(Actor& h) {
  switch (h.state) {
    case 1:
      ArrivesOverTheMiddle(h);
      break;
    case 2:
      h.timer += frameDt;
      if (h.timer >= 2.0) {
        h.timer = 0;
        h.state = 3;
        FreezeFloors();
      }
      break;
    case 3:
      GlideAway(h);
      break;
    default: break;
  }
}

// Bobs just above the top edge at the given lift-off speed.
static void Hop(Actor& h, double bounceVy) {
  Glide(h);
  if (h.y > 0) {
    h.y = 0;
    h.vy = bounceVy;
  }
}

// Hops along the top until it is past the player, drops straight through
// every floor to the bottom, climbs back and hops away.
static void UpdateBucketGhost(Actor& h) {
  switch (h.state) {
    case 1:
      Hop(h, -70);
      if ((h.facing == FacingRight && h.x > player.x) || (h.facing == FacingLeft && h.x < player.x)) {
        h.state = 2;
        h.vy = 250;
        if (player.hp != 0) RaiseComment(51);
      }
      break;
    case 2:
      h.y += h.vy * frameDt;
      if (h.y > 448) {
        h.state = 3;
        h.y = 448;
        h.vy = -h.vy;
      }
      break;
    case 3:
      h.y += h.vy * frameDt;
      if (h.y < 0) {
        h.state = 4;
        h.y = 0;
        h.vy = -90;
      }
      break;
    case 4:
      Hop(h, -90);
      Leave(h);
      break;
    default: break;
  }
}

// Rains for matchIndex + 4 seconds over the middle, 9 in the hidden mode.
static void UpdateUmbrellaGhost(Actor& h) {
  switch (h.state) {
    case 1:
      if (ArrivesOverTheMiddle(h)) StartRain();
      break;
    case 2: {
      h.timer += 9 * frameDt;
      if (h.timer >= 6) h.timer -= 6;
      h.timer2 += 10 * frameDt;
      double end = playMode == ModeHidden ? 90 : 10.0 * matchIndex + 40;
      if (h.timer2 > end) {
        h.state = 3;
        h.timer = 0;
      }
      break;
    }
    case 3:
      GlideAway(h);
      break;
    default: break;
  }
}

void UpdateHazard(Actor& h) {
  switch (h.kind) {
    case KindDarkness: UpdateDarkness(h); break;
    case KindFrost: UpdateFrost(h); break;
    case KindInsect:
    case KindMisfortuneGod:
      if (h.state == 1) {
        Drift(h);
        Leave(h);
      }
      break;
    case KindBucketGhost: UpdateBucketGhost(h); break;
    case KindUmbrellaGhost: UpdateUmbrellaGhost(h); break;
    default: break;
  }
}
