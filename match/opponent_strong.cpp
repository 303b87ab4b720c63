// The strong opponent: she flies laps, drops her boulder from the sky and
// pushes it at the player; pushed back over the end of the floor she falls
// onto the spikes.
#include "flow/clock.h"
#include "flow/commentary.h"
#include "host/sound.h"
#include "match/opponent_behaviours.h"
#include "match/random.h"
#include "match/rules.h"
#include "match/state.h"

namespace {

enum StrongState : int32_t {
  StrongStand = 1,
  StrongLaps = 2,
  StrongBoulderFalls = 3,
  StrongPush = 4,
  StrongFall = 5,
  StrongLeapBack = 6,
};

enum BoulderState : int32_t {
  BoulderAbsent = 0,
  BoulderPresent = 1,
  BoulderSinking = 3,
  BoulderFading = 4,
};

constexpr double kFloorTop = 352;

}  // namespace

static void Stand(double dt) {
  opponent.timer += dt;
  if (opponent.timer <= 1.0) return;
  DifficultyTier tier = CurrentTier();
  int32_t most = tier == TierLow ? 2 : tier == TierMiddle ? 3 : 4;
  opponent.state = StrongLaps;
  opponent.facing = FacingTowardPlayer(opponent.x);
  opponent.vx = 380;
  opponent.timer = RandomInt(1, most);
  opponent.w = 44;
  opponent.h = 40;
}

// Once her laps are flown: far enough past the player toward the middle.
static bool FarEnoughToDrop(double b) {
  const Actor& o = opponent;
  if (o.facing == FacingLeft) {
    return (o.x >= player.x && o.x - b < 320) || (o.x <= player.x && o.x + o.w + b < 320);
  }
  return (o.x >= player.x && o.x - b > 320) || (o.x <= player.x && o.x + o.w + b > 320);
}

static void DropBoulder(double b) {
  opponent.state = StrongBoulderFalls;
  opponent.w = 32;
  opponent.h = 52;
  opponent.x = opponent.x > player.x ? 320 + b : 320 - opponent.w - b;
  opponent.facing = FacingTowardPlayer(opponent.x);
  boulder.state = BoulderPresent;
  boulder.angle = 0;
  boulder.x = opponent.facing == FacingLeft ? opponent.x - boulder.w : opponent.x + opponent.w;
  boulder.y = -96;
  boulder.vy = 48;
  boulder.param2 = 296;
  boulder.timer = 120;  // its alpha
  if (player.hp != 0) RaiseComment(52);
}

// She flies straight on, wrapping round the arena's sides.
static void FlyLaps(double dt) {
  if (opponent.facing == FacingLeft) {
    opponent.x -= opponent.vx * dt;
    if (opponent.x + opponent.w < 0) {
      opponent.x += 640 + opponent.w;
      opponent.timer -= 1;
    }
  } else {
    opponent.x += opponent.vx * dt;
    if (opponent.x > 640) {
      opponent.x -= 640 + opponent.w;
      opponent.timer -= 1;
    }
  }
  double b = boulder.w / 2;
  if (opponent.timer <= 0 && FarEnoughToDrop(b)) DropBoulder(b);
}

// Storm shots come down leftwards at 45 degrees from above the top edge.
static void StartStorm() {
  DifficultyTier tier = CurrentTier();
  int last = tier == TierLow ? 4 : tier == TierMiddle ? 9 : 14;
  for (int i = 0; i <= last; ++i) {
    Actor& shot = objects[i];
    if (shot.state != 0) continue;
    shot.state = 1;
    shot.x = 32 * RandomInt(1, 35);
    shot.y = -160 - 16 * RandomInt(1, 4);
    shot.vx = -5 * RandomInt(8, 30);
    shot.vy = -shot.vx;
  }
  if (player.hp != 0) RaiseComment(53);
}

static void BoulderFalls(double dt) {
  boulder.y += boulder.vy * dt;
  boulder.vy += boulder.param2 * dt;
  if (boulder.y + boulder.h < kFloorTop) return;
  boulder.y = kFloorTop - boulder.h;
  opponent.state = StrongPush;
  StartStorm();
}

// The pair ends the push where the floor under either one's leading foot
// gives out: hers, and she falls; the boulder's, and it sinks.
static void Push(double dt) {
  double footY = opponent.y + opponent.h + 16;
  double herPoint, boulderPoint;
  if (opponent.facing == FacingLeft) {
    opponent.x = boulder.x + boulder.w;
    boulder.x -= boulder.vx * dt;
    boulder.angle -= dt;
    herPoint = opponent.x + 2;
    boulderPoint = boulder.x + boulder.w - 2;
  } else {
    opponent.x = boulder.x - opponent.w;
    boulder.x += boulder.vx * dt;
    boulder.angle += dt;
    herPoint = opponent.x + opponent.w - 2;
    boulderPoint = boulder.x - 2;
  }
  // Landed too low, the pair finds no pit in the row under its feet: the
  // border wall stops the boulder's leading point rather than letting both
  // leave the arena.
  const double leftWall = kTileSize;
  const double rightWall = (kMapColumns - 1) * kTileSize - 1;
  if (boulderPoint < leftWall) {
    boulder.x += leftWall - boulderPoint;
    boulderPoint = leftWall;
  }
  if (boulderPoint > rightWall) {
    boulder.x -= boulderPoint - rightWall;
    boulderPoint = rightWall;
  }
  if (TileAtPoint(herPoint, footY) == TileEmpty) {
    opponent.state = StrongFall;
    boulder.state = BoulderFading;
  } else if (TileAtPoint(boulderPoint, footY) == TileEmpty) {
    opponent.state = StrongStand;
    opponent.facing = FacingTowardPlayer(opponent.x);
    boulder.state = BoulderSinking;
  }
}

static void FallIntoPit(double dt) {
  opponent.y += 138 * dt;
  if (opponent.y + opponent.h <= 400) return;
  PlaySoundSlot(SoundHit);
  opponent.hp -= 1;
  opponent.blink = 0.9;
  if (opponent.hp > 0) {
    opponent.state = StrongLeapBack;
    opponent.vx = opponent.facing == FacingLeft ? -134 : 134;
    opponent.vy = -720;
    opponent.param2 = 900;
    if (player.hp != 0) RaiseComment(55);
    return;
  }
  // Knocked out: she flies off up and away from the player.
  opponent.vx = opponent.x > player.x ? 300 : -300;
  opponent.vy = -300;
  if (player.hp != 0) RaiseComment(54);
}

static void LeapBack(double dt) {
  opponent.x += opponent.vx * dt;
  opponent.y += opponent.vy * dt;
  opponent.vy += opponent.param2 * dt;
  if (opponent.vy >= 0 && opponent.y + opponent.h > kFloorTop) {
    opponent.state = StrongStand;
    opponent.y = static_cast<int32_t>(opponent.y / 32) * 32.0 + 12;  // feet on the floor row
    opponent.facing = FacingTowardPlayer(opponent.x);
    opponent.timer = 0;
  }
}

void UpdateStrong() {
  double dt = frameDt;
  switch (opponent.state) {
    case StrongStand: Stand(dt); break;
    case StrongLaps: FlyLaps(dt); break;
    case StrongBoulderFalls: BoulderFalls(dt); break;
    case StrongPush: Push(dt); break;
    case StrongFall: FallIntoPit(dt); break;
    case StrongLeapBack: LeapBack(dt); break;
    default: break;
  }
}

void UpdateBoulder() {
  double dt = frameDt;
  if (boulder.state == BoulderSinking) {
    boulder.y += 128 * dt;
    boulder.timer -= 140 * dt;
    if (boulder.timer < 5) boulder.state = BoulderAbsent;
  } else if (boulder.state == BoulderFading) {
    boulder.timer -= 140 * dt;
    if (boulder.timer < 5) boulder.state = BoulderAbsent;
  }
}
