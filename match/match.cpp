#include "match/match.h"

// The match phases come with the player; until then a match stands still.
void UpdateMatch() {}
