#include "match/player.h"

// The player's movement and actions come with the match phases.
void UpdatePlayer() {}
