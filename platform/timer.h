// The millisecond counter and sleeping.
#pragma once
#include <cstdint>

// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t timeGetTime();

// Sleeps the thread for the given milliseconds.
void Sleep(uint32_t ms);

// Tests set the counter by hand: while set, timeGetTime returns `tick`.
void SetManualTick(bool manual, uint32_t tick);
