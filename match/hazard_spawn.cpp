// Sends the current opponent's roaming hazard in once its countdown has run
// out, from the side away from the player.
#include "flow/clock.h"
#include "flow/commentary.h"
#include "match/objects.h"
#include "match/random.h"
#include "match/rules.h"
#include "match/state.h"

// The misfortune god's three orbs.
static const int kMisfortuneOrbSlots[] = {2, 8, 9};

static bool MatchHasHazard() {
  return matchIndex == 1 || matchIndex == 3 || matchIndex == 5 || playMode == ModeHidden;
}

// Scattered in a 192 px square about the god. They pass the sword by like
// their god, and a slot reused within the round starts unflashed and free.
static void PlaceMisfortuneOrbs() {
  for (int slot : kMisfortuneOrbSlots) {
    Actor& orb = objects[slot];
    orb.state = 1;
    orb.kind = KindMisfortuneOrb;
    orb.w = 16;
    orb.h = 16;
    orb.x = roamingHazard.x - 48 + 16.0 * RandomInt(1, 12);
    orb.y = roamingHazard.y - 48 + 16.0 * RandomInt(1, 12);
    orb.vx = 0;
    orb.vy = 0;
    orb.hp = HpUnhittable;
    orb.blink = 1.0;
    orb.timer3 = 0;
  }
}

// Each hazard's own entry and the period until the next one.
static void SetUpOwnHazard(Actor& h, bool fromLeft) {
  switch (opponentId) {
    case OpponentDoorGuard:
      hazardCountdown = 35;
      h.x += fromLeft ? -64 : 64;
      h.vx *= 0.4;
      h.vy *= 0.2;
      h.param2 = 40;
      h.timer2 = 5;
      break;
    case OpponentDollUser:
      hazardCountdown = 999;
      h.vx = fromLeft ? 200 : -180;
      h.vy = 200;
      break;
    case OpponentHistory:
      // aimed once, at where the player is now
      hazardCountdown = 15;
      LaunchAimed(h, h.x, h.y, 350);
      break;
    case OpponentHider:
      hazardCountdown = 25;
      h.vx = fromLeft ? 40 : -40;
      h.vy = 30;
      PlaceMisfortuneOrbs();
      break;
    case OpponentStrong:
      hazardCountdown = 20;
      h.vx = fromLeft ? 68 : -68;
      h.vy = -70;
      h.param2 = 200;
      break;
    case OpponentCloudFist:
      hazardCountdown = 50;
      h.vy = 200;
      h.param2 = -125;
      break;
    default: break;
  }
}

void SpawnRoamingHazard() {
  if (!MatchHasHazard()) return;
  hazardCountdown -= frameDt;
  // a live hazard is never overwritten: the next one waits for its slot
  if (hazardCountdown > 0 || roamingHazard.state != 0) return;

  Actor& h = roamingHazard;
  h.state = 1;
  h.hp = HpUnhittable;
  h.blink = 1.0;
  h.w = 32;
  h.h = 32;
  h.kind = HazardKindOf(opponentId);
  bool fromLeft = player.x + 0.5 * player.w > 320;
  h.facing = fromLeft ? FacingRight : FacingLeft;
  h.x = fromLeft ? -32 : 640;
  h.vx = fromLeft ? 160 : -160;
  h.y = 0;
  h.vy = 160;
  h.param2 = -95;
  h.timer = 0;
  h.timer2 = 0;
  h.timer3 = 0;

  if (player.hp != 0) RaiseComment(CommentHazardIntro + opponentId);

  SetUpOwnHazard(h, fromLeft);
}
