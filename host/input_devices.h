// The keyboard and the first game controller, read once a frame.
#pragma once
#include <cstdint>

#include "platform/window.h"

// Opens the keyboard: 1 on success, a negative code on failure.
int32_t InitInput(HINSTANCE instance);
// Opens the first attached controller: 1 when one is ready, else negative.
int32_t InitJoystick(HINSTANCE instance);
// Rebuilds the held flags, clears released latches, runs a capture.
void PollInput();
