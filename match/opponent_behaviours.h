// The opponents' behaviours, one file each, run by UpdateOpponent's frame.
#pragma once
#include <cstdint>

// FacingLeft when x lies right of the player's x, else FacingRight.
int32_t FacingTowardPlayer(double x);

void UpdateDoorGuard();
void UpdateDollUser();
void UpdateHistory();
void UpdateStrong();
void UpdateCloudFist();

// The hider moves to another hiding place when she recovers from a hit, and
// opens a corner of the arena.
void RelocateHider();

// The strong opponent's boulder fading out, every frame of her match.
void UpdateBoulder();

// The history opponent's wave moving her block pairs, every frame of her match.
void UpdateHistoryWave();
