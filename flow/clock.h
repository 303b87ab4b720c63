// The frame clock: the time step, the pacing of the frames, the blink clock.
#pragma once
#include <cstdint>

extern double frameDt;       // seconds; every rate is multiplied by it
extern uint32_t lastTick;    // ms, previous counter reading
extern uint32_t nowTick;     // ms, latest counter reading
extern uint32_t sleepMs;     // pause before each frame, 5 to 50
extern int32_t frameCount;   // frames in the current measuring second
extern int32_t measuredFps;  // frames in the last full measuring second
extern double fpsClock;      // summed steps toward the next measuring second
extern double blinkPhase;    // 0 up to below 1, at 1.5 units per second
