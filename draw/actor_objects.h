// The stage objects of a match, drawn by kind.
#pragma once

#include "match/state.h"

// One live stage object; the roaming hazard kinds draw nothing here.
void DrawStageObject(const Actor& object);
// Every live object from the highest slot down, so a lower slot lies on top.
void DrawStageObjects();
