/*
 * Copies the layouts' constant tables into the shared player, opponent, objects, lifts and pickups
 * records. Objects go to the slot their row names, while lifts and pickups are filled in row
 * order. The tier changes at the end address those same slots and indices, so they must run after
 * the placing calls, which would otherwise set the records live again.
 */
#include "match/layout_tables.h"

#include "match/rules.h"
#include "match/state.h"

void PlacePlayer(double x, double y, int32_t facing) {
  player.kind = 0;
  player.state = PlayerStand;
  player.hp = 1;
  player.x = x;
  player.y = y;
  player.facing = facing;
}

// Zeroes the timers, so a layout sets its own afterwards, as LayoutCloudFist does with 3.0.
void PlaceOpponent(int32_t kind, int32_t state, int32_t hp, double x, double y, double w, double h,
                   int32_t facing) {
  opponent.kind = kind;
  opponent.state = state;
  opponent.hp = hp;
  opponent.blink = 1.0;
  opponent.x = x;
  opponent.y = y;
  opponent.w = w;
  opponent.h = h;
  opponent.facing = facing;
  opponent.timer = 0;
  opponent.timer2 = 0;
  opponent.timer3 = 0;
}

void PlaceWalkers(const WalkerRow* rows, int count) {
  for (int i = 0; i < count; ++i) {
    Actor& a = objects[rows[i].slot];
    a.kind = KindWalker;
    a.state = 1;
    a.x = rows[i].x;
    a.y = rows[i].y;
    a.w = 32;
    a.h = 32;
    a.hp = 1;
    a.vx = rows[i].vx;
    a.facing = rows[i].facing;
  }
}

void PlaceDroppers(const DropperRow* rows, int count) {
  for (int i = 0; i < count; ++i) {
    Actor& a = objects[rows[i].slot];
    a.kind = KindRockDropper;
    a.state = 1;
    a.x = rows[i].x;
    a.y = rows[i].y;
    a.w = 32;
    a.h = 32;
    a.hp = HpUnhittable;
    a.facing = FacingRight;
    a.timer = 0;
    a.param1 = 0;
    a.param2 = 0;
  }
}

void PlaceOrbs(const OrbRow* rows, int count, double speed) {
  for (int i = 0; i < count; ++i) {
    Actor& a = objects[rows[i].slot];
    a.kind = KindOrb;
    a.state = 1;
    a.x = rows[i].x;
    a.y = rows[i].y;
    a.w = 24;
    a.h = 24;
    a.hp = HpImmune;
    a.facing = rows[i].facing;
    a.vx = speed;
    a.vy = speed;
    a.timer = 1.0;
  }
}

void PlaceLifts(const LiftRow* rows, int count) {
  // Rows beyond kLiftCount are dropped; with three rows, lifts 3 and up keep their old contents.
  for (int i = 0; i < count && i < kLiftCount; ++i) {
    lifts[i].state = rows[i].state;
    lifts[i].x = rows[i].x;
    lifts[i].y = rows[i].y;
    lifts[i].min = rows[i].min;
    lifts[i].max = rows[i].max;
    lifts[i].speed = rows[i].speed;
  }
}

void PlacePickups(const PickupRow* rows, int count) {
  for (int i = 0; i < count && i < kPickupCount; ++i) {
    pickups[i].state = PickupLive;
    pickups[i].kind = rows[i].kind;
    pickups[i].x = rows[i].x;
    pickups[i].y = rows[i].y;
  }
}

void RemoveObjects(const int* slots, int count) {
  // Only state is cleared; kind, place and size stay in the record.
  for (int i = 0; i < count; ++i) objects[slots[i]].state = 0;
}

void RemovePickups(const int* indices, int count) {
  for (int i = 0; i < count; ++i) pickups[indices[i]].state = PickupGone;
}

void SetPickupKinds(const int* indices, int count, int32_t kind) {
  // Leaves state alone, so a removed pickup stays removed whichever call comes first.
  for (int i = 0; i < count; ++i) pickups[indices[i]].kind = kind;
}

void SetCells(const CellRef* cells, int count, int32_t code) {
  // Cells count from 1, unlike the grid text: {8, 3} is character 7 of string 2, an opening in
  // kDoorGuardGrid.
  for (int i = 0; i < count; ++i) WriteTile(cells[i].column, cells[i].row, code);
}
