// The arenas: each opponent's tiles, player start, opponent record, objects,
// lifts, pickups, gaps, door and keys, with the difficulty tier applied.
#pragma once
#include <cstdint>

void LayoutDoorGuard();
void LayoutDollUser();
void LayoutHistory();
void LayoutHider();
void LayoutStrong();
void LayoutCloudFist();

// Runs the layout of the given opponent.
void LayoutArena(int32_t opponent);
