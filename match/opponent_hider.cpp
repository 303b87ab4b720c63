// The hider: she stays at her hiding place between hits; each hit sends her
// elsewhere, speeds up the orbs and opens a corner with its turrets.
#include "host/sound.h"
#include "match/hiding_spots.h"
#include "match/opponent_behaviours.h"
#include "match/random.h"
#include "match/rules.h"
#include "match/state.h"

static const int kOrbSlots[] = {3, 4, 5, 6, 7};

// The left-hand corner opens now; the match opens the right-hand one of the
// same row once these pieces have faded.
static void OpenCorner(int turretA, int turretB, int32_t request, int row, double debrisY) {
  objects[turretA].state = 1;
  objects[turretB].state = 1;
  blockBreakRequest = request;
  WriteTile(1, row, TileEmpty);
  PlaySoundSlot(SoundBlockBreak);
  for (int i = 0; i < kDebrisCount; ++i) {
    debris[i].x = 32;
    debris[i].y = debrisY;
    debris[i].state = 1;
    debris[i].timer = 255;
  }
}

void RelocateHider() {
  // Never the place she is at now.
  hidingSpot += RandomInt(1, 5);
  if (hidingSpot >= 7) hidingSpot -= 6;
  opponent.x = hidingSpots[hidingSpot].x;
  opponent.y = hidingSpots[hidingSpot].y;
  opponent.facing = opponent.x >= player.x ? FacingLeft : FacingRight;

  for (int slot : kOrbSlots) {
    objects[slot].vx += 30;
    objects[slot].vy += 30;
  }

  if (opponent.hp == 2) OpenCorner(10, 11, 2, 1, 32);
  if (opponent.hp == 1) OpenCorner(12, 13, 1, 12, 384);
}
