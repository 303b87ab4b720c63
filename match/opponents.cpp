#include "match/opponents.h"

// The opponents come with their arenas; until then they stand still.
void UpdateOpponent() {}
