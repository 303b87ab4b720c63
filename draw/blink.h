// Blink windows of the blink clock, and the alpha rules of objects and opponent.
#pragma once
#include <cstdint>

#include "match/state.h"

// On in the first and third quarter of the blink clock, each bound off.
bool BlinkOn();
// The two-step walk: 1 in the first quarter, 2 in the third, else 0 (standing).
int32_t WalkFrame();

// A dying object (no hit points, blink below normal) fades with its blink,
// a hit one flashes half transparent, else opaque.
int32_t objectAlpha(const Actor& object);
// Half transparent while the opponent flashes or has no hit points left.
int32_t opponentAlpha();
