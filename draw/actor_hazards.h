// The debris of broken blocks, the roaming hazard and the umbrella ghost's rain.
#pragma once

#include "match/state.h"

void DrawDebris();
// The hazard in slot 19 by its kind; the kinds of other objects draw nothing.
void DrawRoamingHazard(const Actor& hazard);
void DrawRaindrops();
