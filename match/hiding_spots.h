// The hider's six places: her top-left corner for hidingSpot 1 to 6.
#pragma once

struct HidingSpot {
  double x, y;
};
constexpr int kHidingSpotCount = 6;

// Indexed by hidingSpot 1 to 6; entry 0 is unused.
extern const HidingSpot hidingSpots[kHidingSpotCount + 1];
