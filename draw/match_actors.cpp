#include "draw/match_actors.h"

// The figures come with the match actors' drawing.
void DrawMatchActors() {}
