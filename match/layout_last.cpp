// The arenas of the hider, the strong opponent and the cloud-fist opponent.
// Each is drawn up for the top tier; the lower tiers take parts away.
#include "match/hiding_spots.h"
#include "match/layout_grid.h"
#include "match/layout_tables.h"
#include "match/layouts.h"
#include "match/random.h"
#include "match/rules.h"
#include "match/state.h"

// ---- The hider ---------------------------------------------------------------
// She hides in one of six places; the four breakable corners hold the cannon
// turrets.

static const char* const kHiderGrid[kGridRows] = {
    "B#..............#B",
    "##..............##",
    "....#.##..##.#....",
    "...##........##...",
    "#...#........#...#",
    "........SS........",
    "..S............S..",
    ".#.##.##..##.##.#.",
    "..................",
    "..................",
    "S#.##S.####.S##.#S",
    "B#..............#B",
};

static const DropperRow kHiderDroppers[] = {
    {0, 32, 160},
    {1, 576, 160},
};

static const OrbRow kHiderOrbs[] = {
    {3, 180, 72, FacingRight},
    {4, 468, 72, FacingRight},
    {5, 308, 168, FacingRight},
    {6, 180, 328, FacingRight},
    {7, 468, 328, FacingRight},
};

// Each turret fires the shot four slots further on: 10 fires 14, and so on.
struct TurretRow {
  int slot;
  int32_t kind;
  double x, y;
};
static const TurretRow kHiderTurrets[] = {
    {10, KindTurretTopLeft, 36, 32},
    {11, KindTurretTopRight, 580, 32},
    {12, KindTurretBottomLeft, 36, 392},
    {13, KindTurretBottomRight, 580, 392},
};
static const int kHiderTurretShotSlots[] = {14, 15, 16, 17};

static const PickupRow kHiderPickups[] = {
    {PickupLarge, 192, 96},
    {PickupLarge, 416, 96},
    {PickupLarge, 96, 256},
    {PickupLarge, 512, 256},
    {PickupSmall, 32, 128},
    {PickupSmall, 576, 128},
    {PickupSmall, 160, 384},
    {PickupSmall, 448, 384},
    {PickupSmall, 304, 32},
};

static const int kHiderMiddleObjectsOut[] = {5};
static const int kHiderMiddleSmallPickups[] = {0, 1};
static const int kHiderMiddlePickupsOut[] = {6, 7};

static const int kHiderLowObjectsOut[] = {0, 1, 5};
static const int kHiderLowSmallPickups[] = {0, 1};
static const int kHiderLowPickupsOut[] = {2, 3, 6, 7};

static void SetHiderOrbSpeed(double speed) {
  for (const OrbRow& row : kHiderOrbs) {
    objects[row.slot].vx = speed;
    objects[row.slot].vy = speed;
  }
}

// Asleep until the hider wakes them; their shots wait beside them.
static void PlaceTurrets() {
  for (const TurretRow& row : kHiderTurrets) {
    Actor& a = objects[row.slot];
    a.kind = row.kind;
    a.state = 0;
    a.x = row.x;
    a.y = row.y;
    a.w = 24;
    a.h = 24;
    a.hp = HpUnhittable;
    a.vx = 0;
    a.vy = 0;
    a.timer = 0;
  }
  for (int slot : kHiderTurretShotSlots) {
    Actor& a = objects[slot];
    a.kind = KindTurretShot;
    a.state = 0;
    a.w = 16;
    a.h = 16;
    a.hp = HpUnhittable;
  }
}

void LayoutHider() {
  LoadTileGrid(kHiderGrid);
  PlacePlayer(304, 304, FacingLeft);

  blockBreakRequest = 0;
  hidingSpot = RandomInt(1, kHidingSpotCount);
  const HidingSpot& spot = hidingSpots[hidingSpot];
  // she faces the player from wherever she starts
  PlaceOpponent(OpponentHider, 1, 3, spot.x, spot.y, 32, 44,
                spot.x >= player.x ? FacingLeft : FacingRight);

  // slots 2, 8, 9 and 19 stay free for the misfortune god and its orbs
  PlaceDroppers(kHiderDroppers, CountOf(kHiderDroppers));
  PlaceOrbs(kHiderOrbs, CountOf(kHiderOrbs), 60);
  PlaceTurrets();
  PlacePickups(kHiderPickups, CountOf(kHiderPickups));

  switch (CurrentTier()) {
    case TierMiddle:
      opponent.hp = 2;
      RemoveObjects(kHiderMiddleObjectsOut, CountOf(kHiderMiddleObjectsOut));
      SetHiderOrbSpeed(45);
      SetPickupKinds(kHiderMiddleSmallPickups, CountOf(kHiderMiddleSmallPickups), PickupSmall);
      RemovePickups(kHiderMiddlePickupsOut, CountOf(kHiderMiddlePickupsOut));
      break;
    case TierLow:
      opponent.hp = 1;
      RemoveObjects(kHiderLowObjectsOut, CountOf(kHiderLowObjectsOut));
      SetHiderOrbSpeed(30);
      SetPickupKinds(kHiderLowSmallPickups, CountOf(kHiderLowSmallPickups), PickupSmall);
      RemovePickups(kHiderLowPickupsOut, CountOf(kHiderLowPickupsOut));
      break;
    case TierTop:
      break;
  }
}

// ---- The strong opponent -----------------------------------------------------
// Two short ledges, a raised floor, spikes at both ends of the pit.

static const char* const kStrongGrid[kGridRows] = {
    "..................",
    "..................",
    "..###........###..",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "...############...",
    "^^^############^^^",
};

// A positive speed moves a vertical lift down first.
static const LiftRow kStrongLifts[] = {
    {LiftVertical, 64, 160, 96, 352, 48},
    {LiftVertical, 544, 160, 96, 352, 48},
};

static const int kStormSlotCount = 15;  // slots 0 to 14

static const DropperRow kStrongDroppers[] = {
    {17, 96, 96},
    {18, 512, 96},
};

static const PickupRow kStrongPickups[] = {
    {PickupLarge, 32, 32},
    {PickupLarge, 576, 32},
    {PickupLarge, 224, 128},
    {PickupLarge, 384, 128},
    {PickupSmall, 96, 224},
    {PickupSmall, 192, 224},
    {PickupSmall, 288, 224},
    {PickupSmall, 320, 224},
    {PickupSmall, 416, 224},
    {PickupSmall, 512, 224},
};

static const int kStrongDroppersOut[] = {17, 18};
static const int kStrongLargePickups[] = {0, 1, 2, 3};

void LayoutStrong() {
  LoadTileGrid(kStrongGrid);
  PlacePlayer(176, 304, FacingRight);

  PlaceOpponent(OpponentStrong, 1, 3, 432, 300, 32, 52, FacingLeft);
  opponent.vx = -16;
  opponent.vy = 20;

  // she brings it down herself, and pushes it at 24 px/s
  boulder.state = 0;
  boulder.w = 96;
  boulder.h = 96;
  boulder.vx = 24;

  PlaceLifts(kStrongLifts, CountOf(kStrongLifts));

  // the storm: launched by the opponent once her boulder has landed
  for (int slot = 0; slot < kStormSlotCount; ++slot) {
    Actor& a = objects[slot];
    a.kind = KindStormShot;
    a.state = 0;
    a.w = 40;
    a.h = 40;
    a.hp = HpUnhittable;
    a.timer = 0;
  }
  PlaceDroppers(kStrongDroppers, CountOf(kStrongDroppers));
  PlacePickups(kStrongPickups, CountOf(kStrongPickups));

  switch (CurrentTier()) {
    case TierMiddle:
      opponent.hp = 2;
      RemoveObjects(kStrongDroppersOut, CountOf(kStrongDroppersOut));
      SetPickupKinds(kStrongLargePickups, CountOf(kStrongLargePickups), PickupSmall);
      break;
    case TierLow:
      opponent.hp = 1;
      RemoveObjects(kStrongDroppersOut, CountOf(kStrongDroppersOut));
      RemovePickups(kStrongLargePickups, CountOf(kStrongLargePickups));
      break;
    case TierTop:
      break;
  }
}

// ---- The cloud-fist opponent -------------------------------------------------
// The player crosses on seven moving cloud lifts above a floor of walls and
// spikes.

static const char* const kCloudFistGrid[kGridRows] = {
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "^#^#^^##^^##^^#^#^",
};

// Each moves right first, at its own random speed.
struct CloudRow {
  double x, y;
};
static const CloudRow kCloudLifts[kLiftCount] = {
    {160, 352},
    {416, 320},
    {96, 288},
    {480, 256},
    {128, 224},
    {512, 192},
    {192, 160},
};

static const int kFistSlotCount = 3;       // slots 0 to 2
static const int kLastFistSmashSlot = 6;   // smashes in slots 3 to 6

// They patrol the wall pairs at columns 7 and 8 and 11 and 12 of the floor.
static const WalkerRow kCloudWalkers[] = {
    {8, 240, 352, 42, FacingRight},
    {9, 368, 352, 56, FacingLeft},
};

static const PickupRow kCloudFistPickups[] = {
    {PickupLarge, 224, 96},
    {PickupLarge, 384, 96},
    {PickupSmall, 128, 160},
    {PickupSmall, 480, 160},
    {PickupLarge, 32, 224},
    {PickupLarge, 576, 224},
    {PickupSmall, 224, 288},
    {PickupSmall, 384, 288},
};

static const CellRef kCloudLowerTierWalls[] = {{3, 12}, {16, 12}};
static const int kCloudSmallPickups[] = {4, 5};
static const int kCloudMiddlePickupsOut[] = {2, 3};
static const int kCloudLowPickupsOut[] = {0, 1, 2, 3};
static const int kCloudWalkersOut[] = {8, 9};

// The fists and smashes clang on the sword: a smash in slot 3 must fall
// through to set the clouds moving again after a hit.
static void PlaceFistSlots() {
  for (int slot = 0; slot <= kLastFistSmashSlot; ++slot) {
    Actor& a = objects[slot];
    bool fist = slot < kFistSlotCount;
    a.kind = fist ? KindFist : KindFistSmash;
    a.state = 0;
    a.w = 56;
    a.h = 56;
    a.hp = HpImmune;
    if (!fist) a.vx = 0;
  }
}

void LayoutCloudFist() {
  // the first hazard comes 23 s in, where the match has one
  hazardCountdown = 23.0;
  LoadTileGrid(kCloudFistGrid);
  PlacePlayer(64, 304, FacingRight);

  // her first fists come 2 s in, from the right
  PlaceOpponent(OpponentCloudFist, 1, 3, 304, 48, 32, 48, FacingLeft);
  opponent.timer = 3.0;
  opponent.vx = -16;
  opponent.vy = 20;

  PlaceFistSlots();
  PlaceWalkers(kCloudWalkers, CountOf(kCloudWalkers));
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

  PlacePickups(kCloudFistPickups, CountOf(kCloudFistPickups));

  switch (CurrentTier()) {
    case TierMiddle:
      opponent.hp = 2;
      SetCells(kCloudLowerTierWalls, CountOf(kCloudLowerTierWalls), TileWall);
      RemovePickups(kCloudMiddlePickupsOut, CountOf(kCloudMiddlePickupsOut));
      SetPickupKinds(kCloudSmallPickups, CountOf(kCloudSmallPickups), PickupSmall);
      break;
    case TierLow:
      opponent.hp = 1;
      SetCells(kCloudLowerTierWalls, CountOf(kCloudLowerTierWalls), TileWall);
      RemoveObjects(kCloudWalkersOut, CountOf(kCloudWalkersOut));
      RemovePickups(kCloudLowPickupsOut, CountOf(kCloudLowPickupsOut));
      SetPickupKinds(kCloudSmallPickups, CountOf(kCloudSmallPickups), PickupSmall);
      break;
    case TierTop:
      break;
  }
}
