/*
 * Starting values of the frame clock; both ticks are read during static initialisation.
 */
#include "flow/clock.h"

#include "platform/timer.h"

double frameDt = 0.0;
uint32_t lastTick = timeGetTime();
uint32_t nowTick = timeGetTime();
uint32_t sleepMs = 30;
int32_t frameCount = 0;
int32_t measuredFps = 0;
double fpsClock = 0.0;
double blinkPhase = 0.0;
