#include "host/input_devices.h"

#include "platform/result.h"

// The devices come with the input set-up; until then nothing is held.
int32_t InitInput(HINSTANCE) { return 1; }
int32_t InitJoystick(HINSTANCE) { return E_FAIL; }
void PollInput() {}
