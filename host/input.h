// The input actions: a held flag rebuilt by every poll and a latch that the
// consumer sets when it acts and the poll clears on release.
#pragma once
#include <cstdint>

#include "platform/dinput.h"

enum InputAction : int32_t {
  ActionLeft = 0,
  ActionRight = 1,
  ActionUp = 2,
  ActionDown = 3,
  ActionButton1 = 4,
  ActionButton2 = 5,
  ActionButton3 = 6,
  ActionButton4 = 7,
};

extern uint8_t heldLeft, heldRight, heldUp, heldDown;
extern uint8_t heldButton1, heldButton2, heldButton3, heldButton4;
extern uint8_t latchLeft, latchRight, latchUp, latchDown;
extern uint8_t latchButton1, latchButton2, latchButton3, latchButton4;

// The configuration capture: 0 when none runs, else the position captured.
extern int32_t keyConfigPos;  // 1 to 8
extern int32_t padConfigPos;  // 1 to 4
extern uint8_t captureLatch;  // 1 until every key and button is released

// The input devices, null until opened and after their release.
extern IDirectInput8A* directInput;
extern IDirectInputDevice8A* keyboardDevice;
extern IDirectInputDevice8A* joystickDevice;  // the first game controller, null without one
extern DIDEVCAPS joystickCaps;                // filled when the controller is chosen
