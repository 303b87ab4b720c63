// The arenas of the hider, the strong opponent and the cloud-fist opponent.
// Each is drawn up for the top tier; the lower tiers take parts away.
#include <initializer_list>

#include "match/hiding_spots.h"
#include "match/layout_grid.h"
#include "match/layouts.h"
#include "match/random.h"
#include "match/rules.h"
#include "match/state.h"

namespace {

struct SlotAt {
  int slot;
  double x, y;
};

struct PickupRow {
  int32_t kind;
  double x, y;
};

struct TurretRow {
  int slot;
  int32_t kind;
  double x, y;
};

struct LiftRow {
  double x, y;
};

}  // namespace

// ---- Shared pieces of the three layouts -------------------------------------

static void PlacePlayer(double x, double y, int32_t facing) {
  player.kind = 0;
  player.state = PlayerStand;
  player.x = x;
  player.y = y;
  player.facing = facing;
}

static void SetUpOpponent(int32_t kind, double w, double h) {
  opponent.kind = kind;
  opponent.state = 1;
  opponent.hp = 3;
  opponent.blink = 1.0;
  opponent.w = w;
  opponent.h = h;
  opponent.timer = 0;
  opponent.timer2 = 0;
  opponent.timer3 = 0;
}

// A fixed dropper with its one rock, the first of which falls 1.5 s in.
static void PlaceRockDropper(const SlotAt& at) {
  Actor& o = objects[at.slot];
  o.kind = KindRockDropper;
  o.state = 1;
  o.x = at.x;
  o.y = at.y;
  o.w = 32;
  o.h = 32;
  o.hp = HpUnhittable;
  o.facing = FacingRight;
  o.timer = 0;
  o.param1 = 0;
  o.param2 = 0;
}

template <int N>
static void PlacePickups(const PickupRow (&rows)[N]) {
  static_assert(N <= kPickupCount, "more pickups than records");
  for (int i = 0; i < N; ++i) {
    pickups[i].state = PickupLive;
    pickups[i].kind = rows[i].kind;
    pickups[i].x = rows[i].x;
    pickups[i].y = rows[i].y;
  }
}

static void RemoveObjects(std::initializer_list<int> slots) {
  for (int slot : slots) objects[slot].state = 0;
}

static void SetPickupKinds(std::initializer_list<int> which, int32_t kind) {
  for (int i : which) pickups[i].kind = kind;
}

static void RemovePickups(std::initializer_list<int> which) {
  for (int i : which) pickups[i].state = PickupGone;
}

// ---- The hider ---------------------------------------------------------------

// The four breakable corners hold the cannon turrets.
static const char* const kHiderTiles[12] = {
    "B#..............#B",  // row 1
    "##..............##",  // row 2
    "....#.##..##.#....",  // row 3
    "...##........##...",  // row 4
    "#...#........#...#",  // row 5
    "........SS........",  // row 6
    "..S............S..",  // row 7
    ".#.##.##..##.##.#.",  // row 8
    "..................",  // row 9
    "..................",  // row 10
    "S#.##S.####.S##.#S",  // row 11
    "B#..............#B",  // row 12
};

static const SlotAt kHiderDroppers[] = {
    {0, 32, 160},
    {1, 576, 160},
};

static const SlotAt kHiderOrbs[] = {
    {3, 180, 72},
    {4, 468, 72},
    {5, 308, 168},
    {6, 180, 328},
    {7, 468, 328},
};

// Each turret fires the shot four slots further on: 10 fires 14, and so on.
static const TurretRow kHiderTurrets[] = {
    {10, KindTurretTopLeft, 36, 32},
    {11, KindTurretTopRight, 580, 32},
    {12, KindTurretBottomLeft, 36, 392},
    {13, KindTurretBottomRight, 580, 392},
};
constexpr int kFirstTurretShotSlot = 14;
constexpr int kLastTurretShotSlot = 17;

static const PickupRow kHiderPickups[] = {
    {PickupLarge, 192, 96},   // 0
    {PickupLarge, 416, 96},   // 1
    {PickupLarge, 96, 256},   // 2
    {PickupLarge, 512, 256},  // 3
    {PickupSmall, 32, 128},   // 4
    {PickupSmall, 576, 128},  // 5
    {PickupSmall, 160, 384},  // 6
    {PickupSmall, 448, 384},  // 7
    {PickupSmall, 304, 32},   // 8
};

static void SetOrbSpeed(double speed) {
  for (const SlotAt& at : kHiderOrbs) {
    objects[at.slot].vx = speed;
    objects[at.slot].vy = speed;
  }
}

// Slots 2, 8, 9 and 19 stay free for the misfortune god and its orbs.
static void PlaceHiderObjects() {
  for (const SlotAt& at : kHiderDroppers) PlaceRockDropper(at);
  for (const SlotAt& at : kHiderOrbs) {
    Actor& o = objects[at.slot];
    o.kind = KindOrb;
    o.state = 1;
    o.x = at.x;
    o.y = at.y;
    o.w = 24;
    o.h = 24;
    o.hp = HpImmune;
    o.facing = FacingRight;
    o.timer = 1.0;
  }
  SetOrbSpeed(60);
  // asleep until the hider wakes them
  for (const TurretRow& t : kHiderTurrets) {
    Actor& o = objects[t.slot];
    o.kind = t.kind;
    o.state = 0;
    o.x = t.x;
    o.y = t.y;
    o.w = 24;
    o.h = 24;
    o.hp = HpUnhittable;
    o.vx = 0;
    o.vy = 0;
    o.timer = 0;
  }
  for (int slot = kFirstTurretShotSlot; slot <= kLastTurretShotSlot; ++slot) {
    Actor& o = objects[slot];
    o.kind = KindTurretShot;
    o.state = 0;
    o.w = 16;
    o.h = 16;
    o.hp = HpUnhittable;
  }
}

void LayoutHider() {
  LoadTileGrid(kHiderTiles);
  PlacePlayer(304, 304, FacingLeft);
  SetUpOpponent(OpponentHider, 32, 44);
  blockBreakRequest = 0;
  hidingSpot = RandomInt(1, kHidingSpotCount);
  opponent.x = hidingSpots[hidingSpot].x;
  opponent.y = hidingSpots[hidingSpot].y;
  opponent.facing = opponent.x >= player.x ? FacingLeft : FacingRight;
  PlaceHiderObjects();
  PlacePickups(kHiderPickups);

  switch (CurrentTier()) {
    case TierMiddle:
      opponent.hp = 2;
      RemoveObjects({5});
      SetOrbSpeed(45);
      SetPickupKinds({0, 1}, PickupSmall);
      RemovePickups({6, 7});
      break;
    case TierLow:
      opponent.hp = 1;
      RemoveObjects({0, 1, 5});
      SetOrbSpeed(30);
      SetPickupKinds({0, 1}, PickupSmall);
      RemovePickups({2, 3, 6, 7});
      break;
    default: break;
  }
}

// ---- The strong opponent -----------------------------------------------------

// Two short ledges, a raised floor, spikes at both ends of the pit.
static const char* const kStrongTiles[12] = {
    "..................",  // row 1
    "..................",  // row 2
    "..###........###..",  // row 3
    "..................",  // row 4
    "..................",  // row 5
    "..................",  // row 6
    "..................",  // row 7
    "..................",  // row 8
    "..................",  // row 9
    "..................",  // row 10
    "...############...",  // row 11
    "^^^############^^^",  // row 12
};

// Vertical lifts: a positive speed moves them down first.
struct VerticalLiftRow {
  double x, y, min, max, speed;
};
static const VerticalLiftRow kStrongLifts[] = {
    {64, 160, 96, 352, 48},   // 0
    {544, 160, 96, 352, 48},  // 1
};

constexpr int kLastStormSlot = 14;

static const SlotAt kStrongDroppers[] = {
    {17, 96, 96},
    {18, 512, 96},
};

static const PickupRow kStrongPickups[] = {
    {PickupLarge, 32, 32},    // 0
    {PickupLarge, 576, 32},   // 1
    {PickupLarge, 224, 128},  // 2
    {PickupLarge, 384, 128},  // 3
    {PickupSmall, 96, 224},   // 4
    {PickupSmall, 192, 224},  // 5
    {PickupSmall, 288, 224},  // 6
    {PickupSmall, 320, 224},  // 7
    {PickupSmall, 416, 224},  // 8
    {PickupSmall, 512, 224},  // 9
};

void LayoutStrong() {
  LoadTileGrid(kStrongTiles);
  PlacePlayer(176, 304, FacingRight);

  SetUpOpponent(OpponentStrong, 32, 52);
  opponent.x = 432;
  opponent.y = 300;
  opponent.facing = FacingLeft;
  opponent.vx = -16;
  opponent.vy = 20;

  // she brings it down herself, and pushes it at 24 px/s
  boulder.state = 0;
  boulder.w = 96;
  boulder.h = 96;
  boulder.vx = 24;

  for (int i = 0; i < 2; ++i) {
    const VerticalLiftRow& row = kStrongLifts[i];
    lifts[i].state = LiftVertical;
    lifts[i].x = row.x;
    lifts[i].y = row.y;
    lifts[i].min = row.min;
    lifts[i].max = row.max;
    lifts[i].speed = row.speed;
  }

  // the storm: launched by the opponent once her boulder has landed
  for (int slot = 0; slot <= kLastStormSlot; ++slot) {
    Actor& o = objects[slot];
    o.kind = KindStormShot;
    o.state = 0;
    o.w = 40;
    o.h = 40;
    o.hp = HpUnhittable;
    o.timer = 0;
  }
  for (const SlotAt& at : kStrongDroppers) PlaceRockDropper(at);
  PlacePickups(kStrongPickups);

  switch (CurrentTier()) {
    case TierMiddle:
      opponent.hp = 2;
      RemoveObjects({17, 18});
      SetPickupKinds({0, 1, 2, 3}, PickupSmall);
      break;
    case TierLow:
      opponent.hp = 1;
      RemoveObjects({17, 18});
      RemovePickups({0, 1, 2, 3});
      break;
    default: break;
  }
}

// ---- The cloud-fist opponent -------------------------------------------------

// Seven cloud lifts over a floor of walls and spikes.
static const char* const kCloudFistTiles[12] = {
    "..................",  // row 1
    "..................",  // row 2
    "..................",  // row 3
    "..................",  // row 4
    "..................",  // row 5
    "..................",  // row 6
    "..................",  // row 7
    "..................",  // row 8
    "..................",  // row 9
    "..................",  // row 10
    "..................",  // row 11
    "^#^#^^##^^##^^#^#^",  // row 12
};

// Each moves right first, at its own random speed.
static const LiftRow kCloudLifts[kLiftCount] = {
    {160, 352},  // 0
    {416, 320},  // 1
    {96, 288},   // 2
    {480, 256},  // 3
    {128, 224},  // 4
    {512, 192},  // 5
    {192, 160},  // 6
};

constexpr int kLastFistSlot = 2;
constexpr int kFirstSmashSlot = 3;
constexpr int kLastSmashSlot = 6;

// The walkers patrol the wall pairs of row 12.
struct WalkerRow {
  int slot;
  double x, y, speed;
  int32_t facing;
};
static const WalkerRow kCloudWalkers[] = {
    {8, 240, 352, 42, FacingRight},
    {9, 368, 352, 56, FacingLeft},
};

static const PickupRow kCloudFistPickups[] = {
    {PickupLarge, 224, 96},   // 0
    {PickupLarge, 384, 96},   // 1
    {PickupSmall, 128, 160},  // 2
    {PickupSmall, 480, 160},  // 3
    {PickupLarge, 32, 224},   // 4
    {PickupLarge, 576, 224},  // 5
    {PickupSmall, 224, 288},  // 6
    {PickupSmall, 384, 288},  // 7
};

// The fists and smashes clang on the sword: a smash in slot 3 must fall
// through to set the clouds moving again after a hit.
static void PlaceFistSlots() {
  for (int slot = 0; slot <= kLastSmashSlot; ++slot) {
    Actor& o = objects[slot];
    o.kind = slot <= kLastFistSlot ? KindFist : KindFistSmash;
    o.state = 0;
    o.w = 56;
    o.h = 56;
    o.hp = HpImmune;
    if (slot >= kFirstSmashSlot) o.vx = 0;
  }
}

// Walls at columns 3 and 16 of the floor row below the top tier.
static void CoverOuterSpikes() {
  WriteTile(3, 12, TileWall);
  WriteTile(16, 12, TileWall);
}

void LayoutCloudFist() {
  // the first hazard comes 23 s in, where the match has one
  hazardCountdown = 23.0;
  LoadTileGrid(kCloudFistTiles);
  PlacePlayer(64, 304, FacingRight);

  // her first fists come 2 s in, from the right
  SetUpOpponent(OpponentCloudFist, 32, 48);
  opponent.x = 304;
  opponent.y = 48;
  opponent.facing = FacingLeft;
  opponent.timer = 3.0;
  opponent.vx = -16;
  opponent.vy = 20;

  PlaceFistSlots();
  for (const WalkerRow& row : kCloudWalkers) {
    Actor& o = objects[row.slot];
    o.kind = KindWalker;
    o.state = 1;
    o.x = row.x;
    o.y = row.y;
    o.w = 32;
    o.h = 32;
    o.hp = 1;
    o.vx = row.speed;
    o.facing = row.facing;
  }
  // the roaming hazard's slot; its spawn sets kind and size again
  roamingHazard.kind = KindUmbrellaGhost;
  roamingHazard.state = 0;
  roamingHazard.w = 48;
  roamingHazard.h = 48;

  for (int i = 0; i < kLiftCount; ++i) {
    lifts[i].state = LiftHorizontal;
    lifts[i].x = kCloudLifts[i].x;
    lifts[i].y = kCloudLifts[i].y;
    lifts[i].min = 32;
    lifts[i].max = 576;
    lifts[i].speed = 4.0 * RandomInt(5, 45);
  }

  PlacePickups(kCloudFistPickups);

  switch (CurrentTier()) {
    case TierMiddle:
      opponent.hp = 2;
      CoverOuterSpikes();
      RemovePickups({2, 3});
      SetPickupKinds({4, 5}, PickupSmall);
      break;
    case TierLow:
      opponent.hp = 1;
      CoverOuterSpikes();
      RemoveObjects({8, 9});
      RemovePickups({0, 1, 2, 3});
      SetPickupKinds({4, 5}, PickupSmall);
      break;
    default: break;
  }
}
