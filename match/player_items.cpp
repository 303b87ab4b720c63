#include "flow/commentary.h"
#include "host/sound.h"
#include "match/player_steps.h"
#include "match/state.h"

// An item's bottom middle on her foot line, within 2 px; a crouching player
// is tested at 48 too, so she has to stand to go through a door or a gap.
static bool AtFootLine(double x, double y) {
  double bx = x + 16;
  double by = y + 32;
  return player.x + 7 < bx && bx < player.x + 25 && player.y + 46 < by && by < player.y + 50;
}

// An item's middle anywhere within her body.
static bool WithinReach(double x, double y) {
  double mx = x + 16;
  double my = y + 16;
  return player.x + 6 < mx && mx < player.x + 26 && player.y + 8 < my && my < player.y + 48;
}

static void ReachDoor() {
  if (door.state != DoorOpen || !AtFootLine(door.x, door.y)) return;
  roundClearTime = 0.1;
  bannerX = 168;
  bannerY = 112;
  bannerAlpha = 0;
  PlaySoundSlot(SoundClear);
  RaiseComment(29);
}

// Each key takes one lock off the door; the last one opens it.
static void TakeKeys() {
  for (int i = 0; i < kDoorKeyCount; ++i) {
    KeyItem& key = doorKeys[i];
    if (key.state == 0 || !WithinReach(key.x, key.y)) continue;
    key.state = 0;
    door.state -= 1;
    if (door.state == 0) door.state = DoorOpen;
    PlaySoundSlot(SoundPickup);
    RaiseComment(door.state == DoorOneKey ? 27 : 28);
  }
}

// A spent pickup, left from an earlier attempt, vanishes silently.
static void TakePickups() {
  for (int i = 0; i < kPickupCount; ++i) {
    Pickup& pickup = pickups[i];
    if (pickup.state == PickupGone || !WithinReach(pickup.x, pickup.y)) continue;
    if (pickup.state == PickupLive) {
      score += pickup.kind == PickupLarge ? 500 : 100;
      PlaySoundSlot(SoundPickup);
    }
    pickup.state = PickupGone;
  }
}

// In the doll user's arena gap 0 wakes the upper decoy and gap 2 the doll
// user herself.
static void EnterGaps() {
  for (int i = 0; i < kGapCount; ++i) {
    const Gap& gap = gaps[i];
    if (gap.state != GapOpen || gap.kind != GapEntrance || !AtFootLine(gap.x, gap.y)) continue;
    player.blink = 3.0;
    lastGap = i;
    PlaySoundSlot(SoundGap);
    if (opponentId == OpponentDollUser) {
      if (i == 0) objects[0].state = 2;
      if (i == 2) opponent.state = 2;
    }
  }
}

void TakeItems() {
  ReachDoor();
  TakeKeys();
  TakePickups();
  EnterGaps();
}
