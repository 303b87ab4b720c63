// The rows of the arenas' tables: each row writes just the fields its table
// gives, so whatever else a record holds is left as it was.
#pragma once
#include <cstdint>

template <typename T, int N>
constexpr int CountOf(const T (&)[N]) {
  return N;
}

// The player's start: standing, 1 hit point, at (x, y).
void PlacePlayer(double x, double y, int32_t facing);

// The opponent: normal and hittable, her timers at 0.
void PlaceOpponent(int32_t kind, int32_t state, int32_t hp, double x, double y, double w, double h,
                   int32_t facing);

// A walker: state 1, 32 x 32, hp 1; vx is the size of its speed.
struct WalkerRow {
  int slot;
  double x, y;
  double vx;
  int32_t facing;
};
void PlaceWalkers(const WalkerRow* rows, int count);

// A rock dropper: state 1, 32 x 32, unhittable, facing right, its first
// rock 1.5 s away.
struct DropperRow {
  int slot;
  double x, y;
};
void PlaceDroppers(const DropperRow* rows, int count);

// A crawling orb: state 1, 24 x 24, immune, its surface on its right-hand
// side, crawling at `speed` along both axes.
struct OrbRow {
  int slot;
  double x, y;
  int32_t facing;
};
void PlaceOrbs(const OrbRow* rows, int count, double speed);

// Lift i is row i.
struct LiftRow {
  int32_t state;
  double x, y;
  double min, max;
  double speed;
};
void PlaceLifts(const LiftRow* rows, int count);

// Pickup i is row i; every one is laid out live.
struct PickupRow {
  int32_t kind;
  double x, y;
};
void PlacePickups(const PickupRow* rows, int count);

struct CellRef {
  int column, row;
};

// The lower tiers' changes.
void RemoveObjects(const int* slots, int count);
void RemovePickups(const int* indices, int count);
void SetPickupKinds(const int* indices, int count, int32_t kind);
void SetCells(const CellRef* cells, int count, int32_t code);
