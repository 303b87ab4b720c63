#include "match/layouts.h"

#include "match/state.h"

// Until its arena is drawn up, an opponent fights on the bare floor.
static void BareArena() {
  player.kind = 0;
  player.state = PlayerStand;
  player.x = 64;
  player.y = 368;
  player.facing = FacingRight;
}

void LayoutDoorGuard() { BareArena(); }

void LayoutDollUser() { BareArena(); }

void LayoutHistory() { BareArena(); }
