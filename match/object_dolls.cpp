// The doll user's cast: decoys that throw dolls, the thrown dolls, the
// dolls hanging from the ceilings and the straw-doll swarm.
#include <cmath>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "match/object_kinds.h"
#include "match/random.h"
#include "match/rules.h"

constexpr int kFirstDollSlot = 3;
constexpr int kLastDollSlot = 6;
constexpr int kFirstStrawSlot = 10;
constexpr int kLastStrawSlot = 13;

static bool SolidAt(double x, double y) { return TileAtPoint(x, y) >= TileJumpThrough; }

int FreeDollSlot() {
  for (int i = kFirstDollSlot; i <= kLastDollSlot; ++i) {
    if (objects[i].state == 0) return i;
  }
  return -1;
}

void SendDoll(Actor& d, const Actor& thrower, int32_t kind) {
  d.state = 2;
  d.kind = kind;
  d.x = thrower.x + 24;
  d.y = thrower.y - 12;
  d.facing = FacingRight;
  d.timer = 255;  // its alpha
  d.vx = 96;
  d.vy = -128;
}

static void ThrowDoll(const Actor& decoy) {
  int slot = FreeDollSlot();
  if (slot < 0) return;
  // size and hit points stay those of the doll slot
  SendDoll(objects[slot], decoy, decoy.kind == KindDecoyWalkers ? KindDollWalker : KindDollJumper);
}

// A throw every 2 s while awake; state 1 waits for the player's gap.
void UpdateDecoy(Actor& o) {
  double dt = frameDt;
  switch (o.state) {
    case 2:
      o.timer += dt;
      if (o.timer > 1.0) o.state = 3;
      break;
    case 3:
      o.timer += dt;
      if (o.timer > 1.5) {
        o.state = 4;
        ThrowDoll(o);
      }
      break;
    case 4:
      o.timer += dt;
      if (o.timer > 2.0) {
        o.state = 2;
        o.timer = 0;
      }
      break;
    default: break;
  }
}

void StartStrawSwarm(int decoySlot) {
  Actor* swarm = &objects[kFirstStrawSlot];
  double fromY = decoySlot == 1 ? -24 : 480;
  swarm[0].x = 32.0 * RandomInt(1, 9);
  swarm[0].y = fromY;
  swarm[1].x = 32.0 * RandomInt(10, 18);
  swarm[1].y = fromY;
  swarm[2].x = 640;
  swarm[2].y = 32.0 * RandomInt(1, 5);
  swarm[3].x = 640;
  swarm[3].y = 32.0 * RandomInt(6, 10);
  for (int i = 0; i <= kLastStrawSlot - kFirstStrawSlot; ++i) {
    Actor& s = swarm[i];
    s.state = 1;
    s.hp = HpImmune;
    s.angle = 0;
    LaunchAimed(s, s.x, s.y, 300);
  }
  RaiseComment(32);
}

// Dolls land at 96 px/s, and faster once the doll user is down to her last
// hit point above the lowest tier.
static double DollSpeed(const Actor& o) {
  double speed = o.facing == FacingRight ? 96 : -96;
  if (CurrentTier() != TierLow && opponent.hp == 1) speed *= 1.5;
  return speed;
}

void UpdateThrownDoll(Actor& o) {
  double dt = frameDt;
  if (o.state == 1) {
    if (o.kind == KindDollWalker) {
      o.x += o.vx * dt;
    } else {
      o.state = 2;
      o.vx = DollSpeed(o);
      o.vy = -192;
    }
  } else if (o.state == 2) {
    o.x += o.vx * dt;
    double step = o.vy * dt;
    if (o.vy < 0) {
      if (SolidAt(o.x + 4, o.y + 4 + step) || SolidAt(o.x + o.w - 4, o.y + 4 + step)) {
        o.vy = 0;
        o.y = kTileSize * std::trunc((o.y + 12) / kTileSize) - 4;
      }
    } else if (o.vy > 0) {
      if (SolidAt(o.x + 4, o.y + o.h + step) || SolidAt(o.x + o.w - 4, o.y + o.h + step)) {
        o.state = 1;
        o.vx = DollSpeed(o);
        o.vy = 0;
        o.y = kTileSize * std::trunc((o.y + 12) / kTileSize) + 8;
      }
    }
    // a third of the player's gravity
    o.y += o.vy * dt;
    o.vy += 1250 * dt / 3;
    if (o.vy > 500) o.vy = 500;
  }
  // past x 512 a doll fades out, and keeps fading once started
  if (o.x > 512 || o.timer != 255) {
    o.timer -= 384 * dt;
    if (o.timer <= 30) o.state = 0;
  }
}

void UpdateHangingDoll(Actor& o) {
  bool triggered = o.x + o.w + 24 > player.x && o.y < player.y && o.y + 112 > player.y;
  // once started the drop runs on to its full length
  if (triggered || (o.h > 0 && o.h < 64)) {
    o.h += 256 * frameDt;
    if (o.h > 64) o.h = 64;
  }
}

// The last of the swarm to leave opens the gaps between the floors.
static void OpenSwarmGaps() {
  if (opponent.hp == 2) gaps[0].state = GapOpen;
  gaps[1].state = GapOpen;
  if (opponent.hp == 1) gaps[2].state = GapOpen;
  gaps[3].state = GapOpen;
  RaiseComment(36);
}

void UpdateStrawDoll(Actor& o, int slot) {
  double dt = frameDt;
  o.angle += 3 * dt;
  if (o.angle > 6.28) o.angle -= 6.28;
  o.x += o.vx * dt;
  o.y += o.vy * dt;
  if (BeyondScreen(o)) {
    o.state = 0;
    if (slot == kLastStrawSlot) OpenSwarmGaps();
  }
}
