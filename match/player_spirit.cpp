#include "flow/clock.h"
#include "match/player_steps.h"
#include "match/rules.h"
#include "match/state.h"

static constexpr double kSpiritGravity = 96;
static constexpr double kSpiritSpring = 500;

static void FaceAlongFlight() { spirit.facing = spirit.vx > 0 ? FacingRight : FacingLeft; }

// Free, it drops gently; with a target point it springs around that point.
static void MoveSpirit() {
  bool free = spirit.x2 == 0 && spirit.y2 == 0;
  spirit.x += spirit.vx * frameDt;
  spirit.y += spirit.vy * frameDt;
  if (free) {
    spirit.vy += kSpiritGravity * frameDt;
    return;
  }
  spirit.vx += (spirit.x > spirit.x2 ? -kSpiritSpring : kSpiritSpring) * frameDt;
  spirit.vy += (spirit.y > spirit.y2 ? -kSpiritSpring : kSpiritSpring) * frameDt;
  FaceAlongFlight();
}

static void Bounce(double vanishIn) {
  spirit.vx = -spirit.vx;
  FaceAlongFlight();
  spirit.timer = vanishIn;
}

static void Catch(Actor& target) {
  spirit.x2 = target.x;
  spirit.y2 = target.y;
  spirit.timer = 5.0;
  target.timer3 = 5.0;
}

static bool Inside(const Actor& box, double px, double py) {
  return box.x < px && px < box.x + box.w && box.y < py && py < box.y + box.h;
}

static bool Touches(const Actor& target) {
  return Inside(target, spirit.x + 4, spirit.y) || Inside(target, spirit.x + 12, spirit.y) ||
         Inside(target, spirit.x + 4, spirit.y + 16) || Inside(target, spirit.x + 12, spirit.y + 16);
}

static bool Catchable(const Actor& target) {
  return target.state != 0 && target.hp != 0 && target.blink == 1.0 && target.timer3 == 0 &&
         Touches(target);
}

// Rocks, shots, decoys and every roaming hazard turn the spirit away.
static bool TurnsSpiritAway(int32_t kind) {
  switch (kind) {
    case KindRockDropper:
    case KindGuardShot:
    case KindDecoyWalkers:
    case KindDecoyJumpers:
    case KindDarkness:
    case KindFrost:
    case KindInsect:
    case KindMisfortuneGod:
    case KindBucketGhost:
    case KindUmbrellaGhost:
      return true;
    default:
      return false;
  }
}

// Free flight: every test runs, whatever the ones before it changed. Slot 0
// is never looked at, so the spirit passes through it.
static void LookForTargets() {
  if (spirit.x < 0 || spirit.x > 640 || spirit.y < 0 || spirit.y > 480) spirit.state = 0;
  if (TileAtPoint(spirit.x + 8, spirit.y + 8) >= TileWall) Bounce(0.3);
  for (int i = 1; i < kObjectCount; ++i) {
    Actor& target = objects[i];
    if (!Catchable(target)) continue;
    if (TurnsSpiritAway(target.kind)) {
      Bounce(0.5);
    } else {
      Catch(target);
    }
  }
  if (Catchable(opponent)) {
    if (opponent.kind == OpponentHider) {
      Catch(opponent);
    } else {
      Bounce(0.5);
    }
  }
}

// After a wall, a bounce or a catch it passes through everything until it
// vanishes.
void UpdateSpirit() {
  if (spirit.state != 1) return;
  MoveSpirit();
  if (spirit.timer == 0) {
    LookForTargets();
    return;
  }
  spirit.timer -= frameDt;
  if (spirit.timer <= 0) {
    spirit.timer = 0;
    spirit.state = 0;
  }
}
