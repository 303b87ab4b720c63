#include "draw/match_field.h"

// The arena and HUD come with the match field's drawing.
void DrawMatchField() {}
