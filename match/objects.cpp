/*
 * Steps the object slots in index order once a frame, then the rain. A slot in use goes through
 * gates: a dying or held object stops early, a flashing one skips contact, and the rest are tested
 * against the player before their kind's behaviour moves them. State 0 marks a slot as free, and
 * blink rests at 1.0, running down as the hit flash or, at no hit points, as the death fall.
 */
#include "match/objects.h"

#include "flow/clock.h"
#include "match/hazards.h"
#include "match/object_kinds.h"
#include "match/rules.h"
#include "match/state.h"

// The straw dolls start at y -24 or 480 or at x 640, well inside this margin, so none ends on its
// first frame.
bool BeyondScreen(const Actor& o) {
  return o.x < -100 || o.x > 740 || o.y < -100 || o.y > 580;
}

static bool IsDecoy(int32_t kind) { return kind == KindDecoyWalkers || kind == KindDecoyJumpers; }

// The commentary when an object takes the player's last hit point; -1 for
// the kinds that down her without a word.
static int32_t DowningEvent(int32_t kind) {
  switch (kind) {
    case KindWalker: return 13;
    case KindRockDropper: return 15;
    case KindOrb: return 16;
    case KindGuardShot: return 23;
    case KindDecoyWalkers:
    case KindDecoyJumpers: return 33;
    case KindDollWalker:
    case KindDollJumper: return 30;
    case KindHangingDoll: return 31;
    case KindInsect: return 43;
    case KindTurretShot: return 44;
    case KindStormShot: return 62;
    case KindBucketGhost: return 57;
    case KindFist: return 58;
    case KindFistSmash: return 59;
    default: return -1;
  }
}

// Only the player's middle counts: 8 px in from each side.
static bool MeetsPlayerMiddle(double left, double right, double top, double bottom) {
  return right > player.x + 8 && left < player.x + 24 && bottom > player.y &&
         top < player.y + player.h;
}

static bool TouchesPlayer(const Actor& o) {
  // Exact comparison works because the end of the flash assigns 1.0 outright; the dropper's 1.5
  // below is assigned the same way.
  if (o.blink != 1.0 || !PlayerTouchable()) return false;
  switch (o.kind) {
    case KindRockDropper:
      // the dropper never hurts; its rock does while it falls
      return o.timer == 1.5 && MeetsPlayerMiddle(o.x2 + 4, o.x2 + 12, o.y2 + 4, o.y2 + 12);
    case KindDarkness:
    case KindFrost:
    case KindMisfortuneGod:
    case KindUmbrellaGhost:
      return false;
    default: {
      // A strip 8 px wide whatever the object's width: 32 px wide at x 100, it counts from 112 to
      // 120.
      double cx = o.x + o.w * 0.5;
      return MeetsPlayerMiddle(cx - 4, cx + 4, o.y + 4, o.y + o.h - 4);
    }
  }
}

static void RunBehaviour(Actor& o, int slot) {
  if (IsHazardKind(o.kind)) {
    UpdateHazard(o);
    return;
  }
  switch (o.kind) {
    case KindWalker: UpdateWalker(o); break;
    case KindRockDropper: UpdateRockDropper(o); break;
    case KindOrb: UpdateOrb(o); break;
    case KindGuardShot: UpdateGuardShot(o); break;
    case KindDecoyWalkers:
    case KindDecoyJumpers: UpdateDecoy(o); break;
    case KindDollWalker:
    case KindDollJumper: UpdateThrownDoll(o); break;
    case KindHangingDoll: UpdateHangingDoll(o); break;
    case KindStrawDoll: UpdateStrawDoll(o, slot); break;
    case KindTurretTopLeft:
    case KindTurretTopRight:
    case KindTurretBottomLeft:
    case KindTurretBottomRight: UpdateTurret(o, slot); break;
    case KindTurretShot: UpdateTurretShot(o, slot); break;
    case KindMisfortuneOrb: UpdateMisfortuneOrb(o); break;
    case KindStormShot: UpdateStormShot(o); break;
    case KindFist: UpdateFist(o); break;
    case KindFistSmash: UpdateFistSmash(o, slot); break;
    default: break;
  }
}

static void UpdateSlot(int slot) {
  Actor& o = objects[slot];
  if (o.state == 0 || o.kind == KindNone) return;

  bool dying = o.blink != 1.0 && o.hp == 0;
  if (dying || o.timer3 != 0) {
    // A killed object the spirit still holds falls and counts down at once.
    if (dying) {
      o.blink -= frameDt;
      o.vy += 1200 * frameDt;
      o.y += o.vy * frameDt;
      if (o.blink < 0) {
        o.state = 0;
        // The slot number picks the swarm's edge: slot 1 brings dolls from above, another from
        // below.
        if (IsDecoy(o.kind)) StartStrawSwarm(slot);
      }
    }
    // While this runs, the object neither hurts nor behaves, so its own timers stand still too.
    if (o.timer3 != 0) {
      o.timer3 -= frameDt;
      if (o.timer3 <= 0) o.timer3 = 0;
    }
    return;
  }

  // the hit flash: unhittable and harmless until it is back at 1.0
  if (o.blink != 1.0) {
    // Half the rate of the death fall: 0.5 left lasts one second.
    o.blink -= frameDt / 2;
    if (o.blink < 0) o.blink = 1.0;
  }

  if (TouchesPlayer(o)) TouchPlayer(-250, DowningEvent(o.kind));

  RunBehaviour(o, slot);
}

void UpdateObjects() {
  // Rising order lets a turret's shot, four slots on, move in the frame it is fired.
  for (int i = 0; i < kObjectCount; ++i) UpdateSlot(i);
  UpdateRaindrops();
}
