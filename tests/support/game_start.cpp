/*
 * Settles input, clock and window state before InitGame runs, with lastTick equal to nowTick so no
 * time has yet passed.
 */
#include "tests/support/game_start.h"

#include "flow/clock.h"
#include "flow/game.h"
#include "host/window.h"
#include "platform/timer.h"
#include "tests/support/clear_input.h"

void StartGameAtTick(uint32_t tick) {
  ClearInput();
  SetManualTick(true, tick);
  lastTick = nowTick = tick;
  windowActive = 1;
  InitGame();
}
