// Shots and punches: the door guard's shot, the hider's turrets and their
// shots, the misfortune orbs, the storm, the cloud fists and their smashes.
#include "flow/clock.h"
#include "match/object_kinds.h"
#include "match/random.h"
#include "match/rules.h"

// A turret's shot is the object four slots further on.
constexpr int kTurretShotOffset = 4;

static void Fly(Actor& o) {
  o.x += o.vx * frameDt;
  o.y += o.vy * frameDt;
}

static bool OutsideScreen(const Actor& o) { return o.x < 0 || o.x > 640 || o.y < 0 || o.y > 480; }

// Ends at any edge of the screen, top and bottom too, so that a shot fired
// straight down does not keep the guard waiting for the rest of the round.
void UpdateGuardShot(Actor& o) {
  Fly(o);
  if (OutsideScreen(o)) {
    o.state = 0;
    opponent.timer = 0;
  }
}

void UpdateTurret(Actor& o, int slot) {
  if (o.state != 1) return;
  o.timer += frameDt;
  if (o.timer <= 2.0) return;
  o.state = 2;
  int shotSlot = slot + kTurretShotOffset;
  if (shotSlot >= kObjectCount) return;
  Actor& shot = objects[shotSlot];
  shot.state = 1;
  shot.x = o.x + 4;
  shot.y = o.y + 4;
  LaunchAimed(shot, shot.x, shot.y, 70);
}

// Once the shot has left the screen its turret loads again.
void UpdateTurretShot(Actor& o, int slot) {
  Fly(o);
  if (!OutsideScreen(o)) return;
  o.state = 0;
  int turretSlot = slot - kTurretShotOffset;
  if (turretSlot < 0) return;
  objects[turretSlot].state = 1;
  objects[turretSlot].timer = 0;
}

// Pulled toward the hazard slot's position, also after the god has gone.
static double PullToward(double v, double pos, double centre) {
  return pos > centre ? v - 94 * frameDt : v + 94 * frameDt;
}

void UpdateMisfortuneOrb(Actor& o) {
  Fly(o);
  o.vx = PullToward(o.vx, o.x, roamingHazard.x);
  o.vy = PullToward(o.vy, o.y, roamingHazard.y);
}

// While the strong opponent pushes her boulder the storm keeps coming back
// from above the upper right.
void UpdateStormShot(Actor& o) {
  Fly(o);
  if (o.y <= 480) return;
  if (opponent.state != 4) {
    o.state = 0;
    return;
  }
  o.x = 32.0 * RandomInt(1, 30);
  o.y = -32.0 * RandomInt(1, 7) - 160;
  o.vx = -30.0 * RandomInt(1, 5) - 30;
  o.vy = -o.vx;
}

void UpdateFist(Actor& o) {
  double dt = frameDt;
  bool right = o.facing == FacingRight;
  o.x += right ? o.vx * dt : -o.vx * dt;
  if (o.vx < 256) o.vx += o.param1 * dt;
  if ((right && o.x > 672) || (!right && o.x < -88)) o.state = 0;
}

// Once the first smash is well below the screen the clouds move again, and
// a second later the first pair of smash slots is free for the next hit.
void UpdateFistSmash(Actor& o, int slot) {
  double dt = frameDt;
  o.y += o.vy * dt;
  if (o.vy < 320) o.vy += o.param2 * dt;
  if (slot != 3 || o.y <= 640) return;
  for (int i = 0; i < kLiftCount; ++i) lifts[i].state = LiftHorizontal;
  o.timer += 2 * dt;
  if (o.timer > 1.0) {
    o.timer = 0;
    objects[3].state = 0;
    objects[4].state = 0;
  }
}
