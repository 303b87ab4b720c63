/*
 * A millisecond clock that tests can hold at a chosen value.
 */
#include "platform/timer.h"

#include <chrono>
#include <thread>

static bool manualTick = false;
static uint32_t manualValue = 0;

uint32_t timeGetTime() {
  if (manualTick) return manualValue;
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // The cast makes the wrap: a count of 2^32 + 5 comes back as 5.
  return static_cast<uint32_t>(ms);
}

void Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void SetManualTick(bool manual, uint32_t tick) {
  manualTick = manual;
  manualValue = tick;
}
