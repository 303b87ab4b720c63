// The roaming hazards' behaviours and the umbrella ghost's rain, run inside
// the stage objects' update.
#pragma once

#include "match/state.h"

// True for the six roaming hazard kinds.
bool IsHazardKind(int32_t kind);

// One frame of the hazard in slot 19, after the steps every object shares.
void UpdateHazard(Actor& h);

// The umbrella ghost has come over the middle: a hundred drops in place.
void StartRain();

// Moves every live drop; red ones hurt the player.
void UpdateRaindrops();
