/*
 * Opens the keyboard and one controller through DirectInput and turns their state into the shared
 * held flags at each poll. InitInput comes first, as InitJoystick needs the directInput object it
 * makes. PollInput zeroes the flags, reads the controller, lets the keyboard overwrite the result
 * when a key of the capture set is down, and clears latches last, so that they are judged by the
 * final flags. During a configuration capture in the title scene the same polls also write presses
 * into keyConfig or padConfig and save once the last entry is taken.
 */
#include "host/input_devices.h"

#include "flow/clock.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "host/input.h"
#include "host/window.h"
#include "platform/result.h"

constexpr int kActionCount = 8;
constexpr int kPadButtons = 4;
constexpr int kCaptureButtons = 10;  // the buttons a capture can take
constexpr LONG kAxisRange = 1000;
constexpr LONG kAxisHeld = 500;      // a stick this far out holds its direction
constexpr BYTE kButtonDown = 0x80;
constexpr DWORD kKeyStateSize = 256;
// Foreground access is lost when the window goes to the background, which is why both polls call
// Acquire again after a failure.
constexpr DWORD kCooperation = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;

// Indexed by InputAction, in the same order as the latches and keyConfig; reordering one of them
// alone would mix up the actions.
static uint8_t* const heldFlags[kActionCount] = {&heldLeft,    &heldRight,   &heldUp,
                                                 &heldDown,    &heldButton1, &heldButton2,
                                                 &heldButton3, &heldButton4};
static uint8_t* const latches[kActionCount] = {&latchLeft,    &latchRight,   &latchUp,
                                               &latchDown,    &latchButton1, &latchButton2,
                                               &latchButton3, &latchButton4};

// The keys a capture accepts, in the order it looks for them: the digit row,
// the three letter rows, then the arrows.
static const uint8_t captureKeys[] = {
    DIK_1,    DIK_2,     DIK_3,  DIK_4,   DIK_5, DIK_6, DIK_7, DIK_8, DIK_9, DIK_0,
    DIK_Q,    DIK_W,     DIK_E,  DIK_R,   DIK_T, DIK_Y, DIK_U, DIK_I, DIK_O, DIK_P,
    DIK_A,    DIK_S,     DIK_D,  DIK_F,   DIK_G, DIK_H, DIK_J, DIK_K, DIK_L,
    DIK_Z,    DIK_X,     DIK_C,  DIK_V,   DIK_B, DIK_N, DIK_M,
    DIK_LEFT, DIK_RIGHT, DIK_UP, DIK_DOWN,
};

bool CapturableKey(int32_t code) {
  for (uint8_t key : captureKeys) {
    if (key == code) return true;
  }
  return false;
}

int32_t InitInput(HINSTANCE instance) {
  void* object = nullptr;
  if (FAILED(DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object,
                                nullptr))) {
    return E_FAIL;
  }
  directInput = static_cast<IDirectInput8A*>(object);
  if (FAILED(directInput->CreateDevice(GUID_SysKeyboard, &keyboardDevice, nullptr))) return E_FAIL;
  if (FAILED(keyboardDevice->SetDataFormat(&c_dfDIKeyboard))) return E_FAIL;
  if (FAILED(keyboardDevice->SetCooperativeLevel(hMainWnd, kCooperation))) return E_FAIL;
  // Refused while the window is in the background; the poll asks again.
  keyboardDevice->Acquire();
  return 1;
}

BOOL EnumJoysticksCallback(const DIDEVICEINSTANCEA* instance, void*) {
  if (FAILED(directInput->CreateDevice(instance->guidInstance, &joystickDevice, nullptr))) {
    joystickDevice = nullptr;
    return DIENUM_CONTINUE;
  }
  // GetCapabilities needs the structure's size filled in beforehand and fails without it.
  joystickCaps.dwSize = sizeof(DIDEVCAPS);
  if (FAILED(joystickDevice->GetCapabilities(&joystickCaps))) {
    joystickDevice->Release();
    // Null again, since InitJoystick tells by this pointer whether a device was kept.
    joystickDevice = nullptr;
    return DIENUM_CONTINUE;
  }
  return DIENUM_STOP;
}

BOOL EnumAxesCallback(const DIDEVICEOBJECTINSTANCEA* object, void*) {
  DIPROPRANGE range{};
  range.diph.dwSize = sizeof(DIPROPRANGE);
  range.diph.dwHeaderSize = sizeof(DIPROPHEADER);
  // Addressing by the object's own dwType limits the range to the axis being enumerated.
  range.diph.dwHow = DIPH_BYID;
  range.diph.dwObj = object->dwType;
  range.lMin = -kAxisRange;
  range.lMax = kAxisRange;
  if (FAILED(joystickDevice->SetProperty(DIPROP_RANGE, &range.diph))) return DIENUM_STOP;
  return DIENUM_CONTINUE;
}

// Runs before the device is acquired, because DirectInput refuses changes to the data format or
// axis mode afterwards.
static HRESULT SetUpJoystick() {
  if (FAILED(joystickDevice->SetDataFormat(&c_dfDIJoystick))) return E_FAIL;
  if (FAILED(joystickDevice->SetCooperativeLevel(hMainWnd, kCooperation))) return E_FAIL;
  if (FAILED(joystickDevice->EnumObjects(EnumAxesCallback, nullptr, DIDFT_AXIS))) return E_FAIL;
  DIPROPDWORD mode{};
  mode.diph.dwSize = sizeof(DIPROPDWORD);
  mode.diph.dwHeaderSize = sizeof(DIPROPHEADER);
  mode.diph.dwHow = DIPH_DEVICE;
  mode.diph.dwObj = 0;
  // Absolute mode reports where the stick is, not how far it moved since the last read, so a stick
  // held still keeps its direction held.
  mode.dwData = DIPROPAXISMODE_ABS;
  if (FAILED(joystickDevice->SetProperty(DIPROP_AXISMODE, &mode.diph))) return E_FAIL;
  return S_OK;
}

int32_t InitJoystick(HINSTANCE) {
  if (directInput == nullptr) return E_FAIL;
  // Enumeration also succeeds when nothing is attached, so the null test is what detects a missing
  // controller.
  if (FAILED(directInput->EnumDevices(DI8DEVCLASS_GAMECTRL, EnumJoysticksCallback, nullptr,
                                      DIEDFL_ATTACHEDONLY)) ||
      joystickDevice == nullptr) {
    return E_FAIL;
  }
  if (FAILED(SetUpJoystick())) {
    // A controller that cannot be read is no controller: the game plays on
    // the keyboard, and the title does not wait for its buttons.
    joystickDevice->Release();
    joystickDevice = nullptr;
    return E_FAIL;
  }
  joystickDevice->Acquire();
  return 1;
}

// A capture position that still has an entry to fill.
static bool CaptureOpen(int32_t position, int32_t entries) {
  return position >= 1 && position <= entries;
}

// Whether a code is among the entries already taken in this capture.
static bool TakenBefore(const int32_t* config, int32_t position, int32_t code) {
  // Looks only at entries below the position: at 3 it checks config[0] and config[1], at 1
  // nothing, so codes left from an earlier configuration do not block a new one.
  for (int32_t i = 0; i < position - 1; ++i) {
    if (config[i] == code) return true;
  }
  return false;
}

// Positions count from 1 and indices from 0: at position 3 this fills config[2] and moves on to 4.
// The caller checks CaptureOpen first, which keeps the write inside the array.
static void TakeEntry(int32_t* config, int32_t* position, int32_t code) {
  config[*position - 1] = code;
  *position += 1;
  blinkPhase = 0;
}

// Taking the eighth key moves the position to 9, one past the entries; that resets it to 0 and
// saves. At other positions nothing happens.
static void FinishCapture(int32_t* position, int32_t entries) {
  if (*position != entries + 1) return;
  *position = 0;
  SaveDataFiles();
}

static uint8_t ButtonHeld(const DIJOYSTATE& state, int32_t button) {
  // A configured number outside the range reads as not held instead of indexing the button array
  // with it.
  if (button < 0 || button >= kControllerButtons) return 0;
  return (state.rgbButtons[button] & kButtonDown) != 0 ? 1 : 0;
}

static bool AnyCaptureButtonDown(const DIJOYSTATE& state) {
  for (int b = 0; b < kCaptureButtons; ++b) {
    if (state.rgbButtons[b] != 0) return true;
  }
  return false;
}

// Every button down that is new to the capture fills the next entry.
static void CaptureButtons(const DIJOYSTATE& state) {
  // Marks button 1 as already acted on, so the captured press does not count as that action too;
  // ReleaseLatches clears the mark once button 1 is not held.
  latchButton1 = 1;
  captureLatch = 1;
  for (int32_t b = 0; b < kCaptureButtons; ++b) {
    // One poll can take several buttons, lowest number first: with 0 and 3 down at position 1,
    // padConfig[0] becomes 0, padConfig[1] becomes 3 and the position 3. This check ends the loop
    // once all four entries are filled.
    if (!CaptureOpen(padConfigPos, kPadButtons)) break;
    if (state.rgbButtons[b] != 0 && !TakenBefore(padConfig, padConfigPos, b)) {
      TakeEntry(padConfig, &padConfigPos, b);
    }
  }
  FinishCapture(&padConfigPos, kPadButtons);
}

static void PollController() {
  if (FAILED(joystickDevice->Poll())) joystickDevice->Acquire();
  DIJOYSTATE state{};
  // After a failed read the flags stay at the zeros PollInput wrote, so nothing sticks as held.
  if (FAILED(joystickDevice->GetDeviceState(sizeof state, &state))) return;
  // EnumAxesCallback scales the axes to -1000 to 1000, so a direction counts from half way out:
  // -500 is left, -499 is not.
  heldLeft = state.lX <= -kAxisHeld;
  heldRight = state.lX >= kAxisHeld;
  heldUp = state.lY <= -kAxisHeld;
  heldDown = state.lY >= kAxisHeld;
  for (int i = 0; i < kPadButtons; ++i) {
    *heldFlags[ActionButton1 + i] = ButtonHeld(state, padConfig[i]);
  }
  bool anyDown = AnyCaptureButtonDown(state);
  if (currentScene == SceneTitle && padConfigPos != 0 && captureLatch == 0 && anyDown) {
    CaptureButtons(state);
  }
  if (!anyDown && padConfigPos != 0) captureLatch = 0;
}

static uint8_t KeyHeld(const uint8_t* keys, int32_t code) {
  if (code < 0 || code >= static_cast<int32_t>(kKeyStateSize)) return 0;
  return keys[code] != 0 ? 1 : 0;
}

// The first capture-set key down, in capture order; -1 when none is.
static int32_t FirstCaptureKeyDown(const uint8_t* keys) {
  for (uint8_t code : captureKeys) {
    if (keys[code] != 0) return code;
  }
  return -1;
}

// One key per press: a key already taken is refused until a new press.
static void CaptureKey(int32_t code) {
  latchButton1 = 1;
  captureLatch = 1;
  if (CaptureOpen(keyConfigPos, kActionCount) && !TakenBefore(keyConfig, keyConfigPos, code)) {
    TakeEntry(keyConfig, &keyConfigPos, code);
  }
  FinishCapture(&keyConfigPos, kActionCount);
}

static void PollKeyboard() {
  uint8_t keys[kKeyStateSize];
  // A failed read leaves the flags as the controller set them; the keyboard is read again at the
  // next poll.
  if (FAILED(keyboardDevice->GetDeviceState(kKeyStateSize, keys))) {
    keyboardDevice->Acquire();
    return;
  }
  int32_t first = FirstCaptureKeyDown(keys);
  // With no key of the set down, the controller's flags stand, and a running capture becomes ready
  // for the next press.
  if (first < 0) {
    if (keyConfigPos != 0) captureLatch = 0;
    return;
  }
  // Any key of the set down: the keyboard alone decides this frame.
  for (int i = 0; i < kActionCount; ++i) *heldFlags[i] = KeyHeld(keys, keyConfig[i]);
  if (currentScene == SceneTitle && keyConfigPos != 0 && captureLatch == 0) CaptureKey(first);
}

void ReleaseLatches() {
  for (int i = 0; i < kActionCount; ++i) {
    if (*heldFlags[i] == 0) *latches[i] = 0;
  }
}

void PollInput() {
  for (uint8_t* held : heldFlags) *held = 0;
  if (joystickDevice != nullptr) PollController();
  if (keyboardDevice != nullptr) PollKeyboard();
  ReleaseLatches();
}
