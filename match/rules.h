// Small rules that every part of the match shares: reading the arena,
// aiming at the player and downing her by a touch.
#pragma once
#include <cstdint>

#include "match/state.h"

// The tile of a cell; any cell outside the 20 x 14 map reads as wall,
// so no computed position, however far off, reads outside the array.
int32_t ReadTile(int32_t column, int32_t row);

// The tile under a point: its coordinates truncated and divided by 32.
int32_t TileAtPoint(double x, double y);

// Writes a cell; cells outside the map are left alone.
void WriteTile(int32_t column, int32_t row, int32_t code);

// The current match's difficulty, from the mode and the match position.
DifficultyTier CurrentTier();

// Gives `a` the speed s toward the player's top-left corner from (x0, y0).
// Standing right on it, the launch goes straight down.
void LaunchAimed(Actor& a, double x0, double y0, double s);

// The player leaves whatever lift she rode: no lift carries her any more.
void ReleaseLifts();

// A touch by an object, a raindrop, the opponent or her boulder. Needs the
// player hittable (hp not 0, blink exactly 1.0); returns true when it landed.
// The last hit point lost sets vy to downVy and raises downEvent (a negative
// event raises nothing).
bool TouchPlayer(double downVy, int32_t downEvent);

// Whether the player is hittable by a touch now.
bool PlayerTouchable();
