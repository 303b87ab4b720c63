#include "match/hiding_spots.h"

const HidingSpot hidingSpots[kHidingSpotCount + 1] = {
    {0, 0},
    {240, 52},   // upper left, on the blocks of row 3
    {368, 52},   // upper right, on the blocks of row 3
    {96, 180},   // middle left, on the spring (3, 7)
    {512, 180},  // middle right, on the spring (16, 7)
    {32, 308},   // lower left, on the spring (1, 11)
    {576, 308},  // lower right, on the spring (18, 11)
};
