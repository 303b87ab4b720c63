// Small fixtures for match tests: an empty arena, a standing player and
// records cleared to nothing.
#pragma once

// Every held flag and latch of the eight actions released.
void ReleaseAllInput();

// The wall ring around empty cells, with a wall row at floorRow (none when
// it is outside 1 to 12).
void BuildEmptyArena(int floorRow);

// The player standing hittable at (x, y), 32 x 48, walking speed 150, one hit
// point, facing right, no pose.
void PlacePlayerStanding(double x, double y);

// Opponent, spirit, boulder, objects, debris, lifts, gaps, pickups, keys,
// door and raindrops all absent; no lift ridden.
void ClearMatchRecords();
