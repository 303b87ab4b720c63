// The game put into its first scene for a test that runs whole frames: no
// key down, the millisecond counter held by hand at tick, the window active.
#pragma once
#include <cstdint>

void StartGameAtTick(uint32_t tick);
