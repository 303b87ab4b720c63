/*
 * Storage for the input state shared through host/input.h: held flags, latches, capture positions
 * and device pointers, all starting at zero or null.
 */
#include "host/input.h"

uint8_t heldLeft, heldRight, heldUp, heldDown;
uint8_t heldButton1, heldButton2, heldButton3, heldButton4;
uint8_t latchLeft, latchRight, latchUp, latchDown;
uint8_t latchButton1, latchButton2, latchButton3, latchButton4;

int32_t keyConfigPos = 0;
int32_t padConfigPos = 0;
uint8_t captureLatch = 0;

IDirectInput8A* directInput = nullptr;
IDirectInputDevice8A* keyboardDevice = nullptr;
IDirectInputDevice8A* joystickDevice = nullptr;
DIDEVCAPS joystickCaps = {};
