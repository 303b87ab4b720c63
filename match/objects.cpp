#include "match/objects.h"

// The stage objects come with the last arenas; until then nothing moves.
void UpdateObjects() {}
void SpawnRoamingHazard() {}
