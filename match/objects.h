// The stage objects, the roaming hazard and the rain.
#pragma once

void UpdateObjects();

// Counts down to the next roaming hazard and sends it in.
void SpawnRoamingHazard();
