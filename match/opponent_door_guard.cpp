// The door guard: she cannot be hurt, and keeps the player from the door by
// charging along the floor, shooting from the middle ledge and hopping along
// the top level.
#include "flow/clock.h"
#include "flow/commentary.h"
#include "match/opponent_behaviours.h"
#include "match/rules.h"
#include "match/state.h"

namespace {

enum DoorGuardState : int32_t {
  GuardDescend = 1,
  GuardWait = 2,
  GuardCharge = 3,
  GuardRebound = 4,
  GuardJump = 5,
  GuardShoot = 6,
  GuardRise = 7,
  GuardWaitOnTop = 8,
  GuardHop = 9,
};

constexpr double kFloorY = 336;  // her top on the lower level
constexpr double kLedgeY = 240;  // on the middle ledge
constexpr double kTopY = 48;     // on the top level
constexpr double kShotSpeed = 180;

}  // namespace

static void Fly(double dt) {
  opponent.x += opponent.vx * dt;
  opponent.y += opponent.vy * dt;
  opponent.vy += opponent.param2 * dt;
}

static void Descend(double dt) {
  if (opponent.y + opponent.vy * dt > kFloorY) {
    opponent.state = GuardWait;
    opponent.y = kFloorY;
    opponent.timer = 0;
    return;
  }
  opponent.y += opponent.vy * dt;
  opponent.vy += opponent.param2 * dt;
}

// Charges while the player is low or she stands in the middle; from a side,
// with the player up, she jumps for the middle ledge.
static void WaitBelow(double dt) {
  opponent.timer += dt;
  if (opponent.timer <= 0.5) return;
  bool playerLow = player.y + player.h > 304;
  bool inMiddle = opponent.x >= 160 && opponent.x <= 480;
  if (playerLow || inMiddle) {
    opponent.state = GuardCharge;
    if (opponent.x > player.x) {
      opponent.facing = FacingLeft;
      opponent.vx = -256;
    } else {
      opponent.facing = FacingRight;
      opponent.vx = 256;
    }
    RaiseComment(20);
    return;
  }
  opponent.state = GuardJump;
  if (opponent.x > 480) {
    opponent.facing = FacingLeft;
    opponent.vx = -213.33333333333334;
  } else if (opponent.x < 160) {
    opponent.facing = FacingRight;
    opponent.vx = 186.66666666666669;
  }
  opponent.vy = -550;
  opponent.param2 = 800;
}

// Only a wall stops the charge; she bounces back off it.
static void Charge(double dt) {
  bool right = opponent.facing == FacingRight;
  double lead = opponent.x + (right ? 24 : 8) + opponent.vx * dt;
  if (TileAtPoint(lead, opponent.y + opponent.h / 2) != TileWall) {
    opponent.x += opponent.vx * dt;
    return;
  }
  double cellX = static_cast<int32_t>(opponent.x / 32) * 32.0;
  opponent.x = cellX + (right ? 8 : 24);
  opponent.vx *= -0.3;
  opponent.vy = -200;
  opponent.param2 = 800;
  opponent.state = GuardRebound;
}

static void Rebound(double dt) {
  Fly(dt);
  if (opponent.y > kFloorY) {
    opponent.state = GuardWait;
    opponent.y = kFloorY;
    opponent.timer = 0;
  }
}

static void JumpToLedge(double dt) {
  Fly(dt);
  if (opponent.vy > 0 && opponent.y > kLedgeY) {
    opponent.state = GuardShoot;
    opponent.y = kLedgeY;
    opponent.timer = 0;
    opponent.facing = FacingTowardPlayer(opponent.x);
  }
}

// Fires at the player whenever her shot is free; once the player is up on
// the top level she goes up after her.
static void Shoot(double dt) {
  opponent.timer += dt;
  if (opponent.timer <= 0.5) return;
  if (player.y <= 64) {
    opponent.state = GuardRise;
    opponent.vy = -600;
    return;
  }
  Actor& shot = objects[0];
  if (shot.state != 0) return;
  shot.state = 1;
  shot.x = opponent.facing == FacingLeft ? opponent.x - 8 : opponent.x + 24;
  shot.y = opponent.y + 8;
  LaunchAimed(shot, opponent.x, opponent.y, kShotSpeed);
  RaiseComment(22);
}

static void Rise(double dt) {
  opponent.y += opponent.vy * dt;
  opponent.vy += opponent.param2 * dt;
  if (opponent.vy > 0 && opponent.y + opponent.vy * dt > kTopY) {
    opponent.y = kTopY;
    opponent.state = GuardWaitOnTop;
    opponent.timer = 0;
  }
}

static void WaitOnTop(double dt) {
  opponent.timer += dt;
  if (opponent.timer <= 0.5) return;
  opponent.state = GuardHop;
  opponent.facing = FacingTowardPlayer(opponent.x);
  opponent.vx = 200;
  opponent.vy = -260;
  RaiseComment(24);
}

// Hops to and fro along the top level, turning at walls, until the player
// has gone down below the middle ledge.
static void Hop(double dt) {
  double step = opponent.vx * dt;
  double probeY = opponent.y + 32;
  if (opponent.facing == FacingRight) {
    if (TileAtPoint(opponent.x + 0.75 * opponent.w + step, probeY) >= TileWall) {
      opponent.facing = FacingLeft;
      opponent.x = opponent.x - step + 2;
    } else {
      opponent.x += step;
    }
  } else {
    if (TileAtPoint(opponent.x + 0.25 * opponent.w - step, probeY) >= TileWall) {
      opponent.facing = FacingRight;
      opponent.x = opponent.x + step + 2;
    } else {
      opponent.x -= step;
    }
  }

  if (opponent.vy > 0 && opponent.y + opponent.vy * dt > kTopY) {
    opponent.y = kTopY;
    if (player.y > 240) {
      opponent.state = GuardDescend;
      opponent.vy = 100;
      opponent.param2 = 700;
      RaiseComment(26);
      // Going back down arms her shot and her hops to be announced again.
      commentUnseen[22] = 1;
      commentUnseen[24] = 1;
    } else {
      opponent.vy = -260;
    }
    return;
  }
  opponent.y += opponent.vy * dt;
  opponent.vy += opponent.param2 * dt;
  if (opponent.vy >= 400) opponent.vy = 400;
}

void UpdateDoorGuard() {
  double dt = frameDt;
  switch (opponent.state) {
    case GuardDescend: Descend(dt); break;
    case GuardWait: WaitBelow(dt); break;
    case GuardCharge: Charge(dt); break;
    case GuardRebound: Rebound(dt); break;
    case GuardJump: JumpToLedge(dt); break;
    case GuardShoot: Shoot(dt); break;
    case GuardRise: Rise(dt); break;
    case GuardWaitOnTop: WaitOnTop(dt); break;
    case GuardHop: Hop(dt); break;
    default: break;
  }
}
