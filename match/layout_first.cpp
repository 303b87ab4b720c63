#include "match/layouts.h"

#include "match/layout_grid.h"
#include "match/layout_tables.h"
#include "match/random.h"
#include "match/rules.h"
#include "match/state.h"

// ---- The door guard ---------------------------------------------------------
// Won at the door; the two openings in row 3 lead up through the wall below it.

static const char* const kDoorGuardGrid[kGridRows] = {
    "..................",
    "..................",
    "=#=#=##o##o##=#=#=",
    "......#....#..B...",
    "......#.#..#..B.B.",
    "#=#=#.#.##.#=#=#=S",
    "......#..#.#...B..",
    "......#....#.B.B..",
    ".#===#..##..S=====",
    "..................",
    "..................",
    "###.###.##.###.##S",
};

static const WalkerRow kDoorGuardWalkers[] = {
    {1, 64, 352, 32, FacingRight},
    {2, 544, 352, 36, FacingLeft},
    {3, 64, 256, 72, FacingLeft},
    {4, 64, 160, 64, FacingRight},
    {5, 288, 64, 32, FacingRight},
};

static const DropperRow kDoorGuardDroppers[] = {
    {6, 448, 192},
    {7, 544, 96},
};

static const LiftRow kDoorGuardLifts[] = {
    {LiftVertical, 32, 112, 96, 192, 24},
    {LiftVertical, 192, 208, 192, 288, 20},
    {LiftVertical, 32, 304, 288, 384, 16},
};

static const PickupRow kDoorGuardPickups[] = {
    {PickupSmall, 128, 384},
    {PickupSmall, 480, 384},
    {PickupSmall, 96, 96},
    {PickupSmall, 512, 96},
    {PickupLarge, 256, 192},
    {PickupLarge, 352, 192},
};

static const KeyItem kDoorGuardKeys[kDoorKeyCount] = {
    {1, 288, 256},
    {1, 320, 160},
};

static const int kDoorGuardMiddleObjectsOut[] = {1, 2, 5};
static const int kDoorGuardMiddlePickupsOut[] = {4};
static const CellRef kDoorGuardMiddleWalls[] = {{8, 3}};

static const int kDoorGuardLowObjectsOut[] = {1, 2, 4, 5, 7};
static const int kDoorGuardLowPickupsOut[] = {4, 5};
static const CellRef kDoorGuardLowWalls[] = {{8, 3}, {11, 3}};

void LayoutDoorGuard() {
  LoadTileGrid(kDoorGuardGrid);
  PlacePlayer(304, 336, FacingRight);

  // Her first descent from the top level, speeding up as she comes.
  PlaceOpponent(OpponentDoorGuard, 1, HpImmune, 304, 48, 32, 48, FacingLeft);
  opponent.vy = 100;
  opponent.param2 = 100;

  door.state = DoorTwoKeys;
  door.x = 304;
  door.y = 64;
  for (int i = 0; i < kDoorKeyCount; ++i) doorKeys[i] = kDoorGuardKeys[i];

  // Her shot waits in slot 0 until she fires it.
  Actor& shot = objects[0];
  shot.kind = KindGuardShot;
  shot.state = 0;
  shot.w = 20;
  shot.h = 20;
  shot.hp = HpImmune;
  shot.timer = 0;
  shot.timer2 = 0;
  shot.timer3 = 0;
  PlaceWalkers(kDoorGuardWalkers, CountOf(kDoorGuardWalkers));
  PlaceDroppers(kDoorGuardDroppers, CountOf(kDoorGuardDroppers));

  PlaceLifts(kDoorGuardLifts, CountOf(kDoorGuardLifts));
  PlacePickups(kDoorGuardPickups, CountOf(kDoorGuardPickups));

  switch (CurrentTier()) {
    case TierMiddle:
      door.state = DoorOneKey;
      doorKeys[0].state = 0;
      RemovePickups(kDoorGuardMiddlePickupsOut, CountOf(kDoorGuardMiddlePickupsOut));
      SetCells(kDoorGuardMiddleWalls, CountOf(kDoorGuardMiddleWalls), TileWall);
      RemoveObjects(kDoorGuardMiddleObjectsOut, CountOf(kDoorGuardMiddleObjectsOut));
      break;
    case TierLow:
      door.state = DoorOpen;
      doorKeys[0].state = 0;
      doorKeys[1].state = 0;
      RemovePickups(kDoorGuardLowPickupsOut, CountOf(kDoorGuardLowPickupsOut));
      SetCells(kDoorGuardLowWalls, CountOf(kDoorGuardLowWalls), TileWall);
      RemoveObjects(kDoorGuardLowObjectsOut, CountOf(kDoorGuardLowObjectsOut));
      break;
    case TierTop:
      break;
  }
}

// ---- The doll user ----------------------------------------------------------
// Three floors, one above the other, joined only by two pairs of gaps.

static const char* const kDollUserGrid[kGridRows] = {
    "..................",
    "..................",
    "..................",
    "##################",
    "..................",
    "..................",
    "..................",
    "##################",
    "..................",
    "..................",
    "..................",
    "##################",
};

// The hanging dolls hang from the ceiling of each floor.
static const int kHangingDollSlots[] = {7, 8, 9};
static const double kHangingDollY[] = {32, 160, 288};

static const int kDollSlots[] = {3, 4, 5, 6};
static const int kStrawDollSlots[] = {10, 11, 12, 13};

static const OrbRow kDollUserOrbs[] = {
    {14, 308, 104, FacingRight},
    {15, 308, 160, FacingLeft},
    {16, 308, 232, FacingRight},
};

static const Gap kDollUserGaps[] = {
    {GapClosed, GapEntrance, 32, 352},  // bottom floor, left, to gap 1
    {GapClosed, GapExit, 576, 96},      // top floor, right
    {GapClosed, GapEntrance, 32, 96},   // top floor, left, to gap 3
    {GapClosed, GapExit, 576, 224},     // middle floor, right
};

static const PickupRow kDollUserPickups[] = {
    {PickupSmall, 192, 32},
    {PickupSmall, 416, 32},
    {PickupLarge, 192, 160},
    {PickupLarge, 416, 160},
    {PickupSmall, 192, 288},
    {PickupSmall, 416, 288},
};

static const int kDollUserMiddleObjectsOut[] = {1, 7, 9, 16};
static const int kDollUserMiddlePickupsOut[] = {4, 5};
static const int kDollUserMiddleSmall[] = {3};

static const int kDollUserLowObjectsOut[] = {0, 1, 7, 8, 9, 14, 16};
static const int kDollUserLowPickupsOut[] = {0, 1, 4, 5};
static const int kDollUserLowSmall[] = {2, 3};

static void PlaceDecoy(Actor& a, int32_t kind, int32_t state, double y, double timer) {
  a.kind = kind;
  a.state = state;
  a.x = 64;
  a.y = y;
  a.w = 32;
  a.h = 48;
  a.hp = 1;
  a.blink = 1.0;
  a.facing = FacingRight;
  a.timer = timer;
  a.timer2 = 0;
  a.timer3 = 0;
}

void LayoutDollUser() {
  LoadTileGrid(kDollUserGrid);
  PlacePlayer(544, 336, FacingLeft);

  // Asleep until the player enters gap 2.
  PlaceOpponent(OpponentDollUser, 1, 3, 64, 208, 32, 48, FacingRight);

  // The top decoy waits for the player to enter gap 0; the bottom one throws.
  PlaceDecoy(objects[0], KindDecoyJumpers, 1, 80, 0);
  PlaceDecoy(objects[1], KindDecoyWalkers, 2, 336, 1.0);

  for (int slot : kDollSlots) {
    Actor& a = objects[slot];
    a.kind = KindNone;
    a.state = 0;
    a.w = 24;
    a.h = 24;
    a.hp = HpImmune;
    a.timer2 = 0;
  }

  // A hanging doll starts with its string drawn up into the ceiling. Its
  // place is drawn in every tier, also where the tier takes it away.
  for (int i = 0; i < CountOf(kHangingDollSlots); ++i) {
    Actor& a = objects[kHangingDollSlots[i]];
    a.kind = KindHangingDoll;
    a.state = 1;
    a.x = RandomInt(4, 15) * 32 + 4;
    a.y = kHangingDollY[i];
    a.w = 24;
    a.h = 0;
    a.hp = 1;
    a.blink = 1.0;
    a.timer = 0;
    a.timer2 = 0;
    a.timer3 = 0;
  }

  for (int slot : kStrawDollSlots) {
    Actor& a = objects[slot];
    a.kind = KindStrawDoll;
    a.state = 0;
    a.w = 24;
    a.h = 24;
  }

  PlaceOrbs(kDollUserOrbs, CountOf(kDollUserOrbs), 120);

  roamingHazard.kind = KindFrost;
  roamingHazard.state = 0;
  roamingHazard.w = 32;
  roamingHazard.h = 32;

  for (int i = 0; i < CountOf(kDollUserGaps); ++i) gaps[i] = kDollUserGaps[i];
  PlacePickups(kDollUserPickups, CountOf(kDollUserPickups));

  switch (CurrentTier()) {
    case TierMiddle:
      opponent.hp = 2;
      PlacePlayer(544, 80, FacingLeft);
      // One decoy only, throwing walkers on the top floor from the start.
      objects[0].kind = KindDecoyWalkers;
      objects[0].state = 2;
      RemoveObjects(kDollUserMiddleObjectsOut, CountOf(kDollUserMiddleObjectsOut));
      RemovePickups(kDollUserMiddlePickupsOut, CountOf(kDollUserMiddlePickupsOut));
      SetPickupKinds(kDollUserMiddleSmall, CountOf(kDollUserMiddleSmall), PickupSmall);
      break;
    case TierLow:
      // No decoy: she throws from the start, on the player's floor.
      opponent.state = 2;
      opponent.hp = 1;
      PlacePlayer(544, 208, FacingLeft);
      RemoveObjects(kDollUserLowObjectsOut, CountOf(kDollUserLowObjectsOut));
      RemovePickups(kDollUserLowPickupsOut, CountOf(kDollUserLowPickupsOut));
      SetPickupKinds(kDollUserLowSmall, CountOf(kDollUserLowSmall), PickupSmall);
      break;
    case TierTop:
      break;
  }
}

// ---- The history opponent ---------------------------------------------------
// Five block pairs in row 8, each with its walker; a floor of walls and spikes.

static const char* const kHistoryGrid[kGridRows] = {
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..................",
    "..##.##.##.##.##..",
    "..................",
    "..................",
    "..................",
    "#^##^##^##^##^##^#",
};

// Walker c stands on block pair c: her waves carry it along.
static const WalkerRow kHistoryWalkers[] = {
    {1, 112, 224, 24, FacingRight},
    {2, 208, 224, 56, FacingLeft},
    {3, 304, 224, 72, FacingRight},
    {4, 400, 224, 64, FacingLeft},
    {5, 496, 224, 32, FacingRight},
};

// In the top border row.
static const DropperRow kHistoryDroppers[] = {
    {6, 32, 0},
    {7, 576, 0},
};

static const PickupRow kHistoryPickups[] = {
    {PickupLarge, 32, 32},
    {PickupLarge, 576, 32},
    {PickupSmall, 112, 192},
    {PickupSmall, 208, 192},
    {PickupSmall, 304, 192},
    {PickupSmall, 400, 192},
    {PickupSmall, 496, 192},
    {PickupSmall, 32, 352},
    {PickupSmall, 576, 352},
};

static const CellRef kHistoryMiddleWalls[] = {{5, 12}, {14, 12}};
static const int kHistoryMiddleSmall[] = {0, 1};
static const int kHistoryMiddlePickupsOut[] = {3, 5, 6, 7};

static const CellRef kHistoryLowWalls[] = {{5, 12}, {8, 12}, {11, 12}, {14, 12}};
static const int kHistoryLowObjectsOut[] = {2, 4};
static const int kHistoryLowPickupsOut[] = {0, 1, 6, 7};

void LayoutHistory() {
  LoadTileGrid(kHistoryGrid);
  PlacePlayer(288, 272, FacingRight);

  PlaceOpponent(OpponentHistory, 1, 3, 304, 48, 32, 48, FacingLeft);
  opponent.vy = 30;
  opponent.param2 = 40;  // the height she hovers about

  PlaceWalkers(kHistoryWalkers, CountOf(kHistoryWalkers));
  PlaceDroppers(kHistoryDroppers, CountOf(kHistoryDroppers));
  PlacePickups(kHistoryPickups, CountOf(kHistoryPickups));

  switch (CurrentTier()) {
    case TierMiddle:
      opponent.hp = 2;
      SetCells(kHistoryMiddleWalls, CountOf(kHistoryMiddleWalls), TileWall);
      SetPickupKinds(kHistoryMiddleSmall, CountOf(kHistoryMiddleSmall), PickupSmall);
      RemovePickups(kHistoryMiddlePickupsOut, CountOf(kHistoryMiddlePickupsOut));
      break;
    case TierLow:
      opponent.hp = 1;
      SetCells(kHistoryLowWalls, CountOf(kHistoryLowWalls), TileWall);
      RemoveObjects(kHistoryLowObjectsOut, CountOf(kHistoryLowObjectsOut));
      RemovePickups(kHistoryLowPickupsOut, CountOf(kHistoryLowPickupsOut));
      break;
    case TierTop:
      break;
  }
}
