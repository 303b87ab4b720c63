// The game's one source of chance.
#pragma once
#include <cstdint>

// lo to hi inclusive from the standard generator; 0 when lo exceeds hi.
int32_t RandomInt(int32_t lo, int32_t hi);

// Draws matchOrder, the six opponents' order for the whole program run.
void ShuffleOpponentOrder();
