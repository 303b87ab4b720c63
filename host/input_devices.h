// The keyboard and the first game controller, read once a frame.
#pragma once
#include <cstdint>

#include "platform/dinput.h"
#include "platform/window.h"

// Opens the keyboard: 1 on success, a negative code on failure.
int32_t InitInput(HINSTANCE instance);
// Opens the first attached controller: 1 when one is ready, else negative.
int32_t InitJoystick(HINSTANCE instance);
// Rebuilds the held flags, clears released latches, runs a capture.
void PollInput();
// Clears the latch of every action whose held flag is 0.
void ReleaseLatches();

// Whether the key configuration's capture can take this key code.
bool CapturableKey(int32_t code);

// Keeps the first offered controller that opens and answers its capabilities.
BOOL EnumJoysticksCallback(const DIDEVICEINSTANCEA* instance, void* context);
// Sets one axis of the controller to the range the held flags are judged in.
BOOL EnumAxesCallback(const DIDEVICEOBJECTINSTANCEA* object, void* context);
