/*
 * Offers a keyboard and game controllers through DirectInput 8 style objects, with SDL or a set of
 * test inputs behind them. DirectInput8Create makes the input object, EnumDevices hands out
 * instance GUIDs, and CreateDevice turns one of those into a device. A device needs SetDataFormat
 * before Acquire, and Acquire before Poll and GetDeviceState; axis ranges and the data format can
 * be changed only while it is not acquired. Reads go to SDL or to the test tables, which are
 * file-wide state shared by the devices. The state is plain static data without locks, so callers
 * have to keep to one thread or do their own locking.
 */
#include "platform/dinput.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>

#include "platform/faults.h"

// Identifiers of our own; only their values are compared.
const GUID IID_IDirectInput8A = {0x44490800, 0x0001, 0x0000, {0x49, 0x4E, 0x50, 0x55, 0x54, 0x00, 0x00, 0x01}};
const GUID GUID_SysKeyboard = {0x44490800, 0x0002, 0x0000, {0x49, 0x4E, 0x50, 0x55, 0x54, 0x00, 0x00, 0x02}};
const GUID GUID_XAxis = {0x44490800, 0x0010, 0x0000, {0x49, 0x4E, 0x50, 0x55, 0x54, 0x00, 0x00, 0x10}};
const GUID GUID_YAxis = {0x44490800, 0x0011, 0x0000, {0x49, 0x4E, 0x50, 0x55, 0x54, 0x00, 0x00, 0x11}};
const GUID GUID_ZAxis = {0x44490800, 0x0012, 0x0000, {0x49, 0x4E, 0x50, 0x55, 0x54, 0x00, 0x00, 0x12}};
const GUID GUID_RxAxis = {0x44490800, 0x0013, 0x0000, {0x49, 0x4E, 0x50, 0x55, 0x54, 0x00, 0x00, 0x13}};
const GUID GUID_RyAxis = {0x44490800, 0x0014, 0x0000, {0x49, 0x4E, 0x50, 0x55, 0x54, 0x00, 0x00, 0x14}};
const GUID GUID_RzAxis = {0x44490800, 0x0015, 0x0000, {0x49, 0x4E, 0x50, 0x55, 0x54, 0x00, 0x00, 0x15}};
const GUID GUID_Button = {0x44490800, 0x0016, 0x0000, {0x49, 0x4E, 0x50, 0x55, 0x54, 0x00, 0x00, 0x16}};
const GUID DIPROP_RANGE = {0x44490800, 0x0020, 0x0000, {0x49, 0x4E, 0x50, 0x55, 0x54, 0x00, 0x00, 0x20}};
const GUID DIPROP_AXISMODE = {0x44490800, 0x0021, 0x0000, {0x49, 0x4E, 0x50, 0x55, 0x54, 0x00, 0x00, 0x21}};

constexpr DWORD kKeyCount = 256;
// Of a format, only the data size is looked at in this code: SetDataFormat matches it to the kind
// of device, and GetDeviceState demands a buffer of exactly that size.
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 0, 0, kKeyCount, kKeyCount};
const DIDATAFORMAT c_dfDIJoystick = {sizeof(DIDATAFORMAT), 0, 0, sizeof(DIJOYSTATE), 44};

// The high bit marks a key or button as held, so a reader can test value & 0x80.
constexpr BYTE kDown = 0x80;
// A hat at rest cannot be 0, because 0 is the direction up.
constexpr DWORD kPovCentred = 0xFFFFFFFFu;
// Until DIPROP_RANGE is set, an axis runs from 0 to 65535, so a centred stick (raw 0) reads 32768.
constexpr LONG kDefaultRangeMax = 65535;
constexpr int32_t kRawMin = -32768;
constexpr int32_t kRawMax = 32767;
// The size of the live device table and therefore a hard limit: with 16 devices unreleased,
// creating another fails.
constexpr int kMaxLiveDevices = 16;

// ---- Key codes -----------------------------------------------------------------

struct KeyCodeOf {
  SDL_Scancode scancode;
  uint8_t code;
};

// This table decides which keys exist for the game. With SDL input, a key without an entry is
// never reported as held, and KeyCodeOfScancode gives 0 for it.
static const KeyCodeOf keyCodes[] = {
    {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},
    {SDL_SCANCODE_1, DIK_1}, {SDL_SCANCODE_2, DIK_2}, {SDL_SCANCODE_3, DIK_3},
    {SDL_SCANCODE_4, DIK_4}, {SDL_SCANCODE_5, DIK_5}, {SDL_SCANCODE_6, DIK_6},
    {SDL_SCANCODE_7, DIK_7}, {SDL_SCANCODE_8, DIK_8}, {SDL_SCANCODE_9, DIK_9},
    {SDL_SCANCODE_0, DIK_0},
    {SDL_SCANCODE_MINUS, DIK_MINUS}, {SDL_SCANCODE_EQUALS, DIK_EQUALS},
    {SDL_SCANCODE_BACKSPACE, DIK_BACK}, {SDL_SCANCODE_TAB, DIK_TAB},
    {SDL_SCANCODE_Q, DIK_Q}, {SDL_SCANCODE_W, DIK_W}, {SDL_SCANCODE_E, DIK_E},
    {SDL_SCANCODE_R, DIK_R}, {SDL_SCANCODE_T, DIK_T}, {SDL_SCANCODE_Y, DIK_Y},
    {SDL_SCANCODE_U, DIK_U}, {SDL_SCANCODE_I, DIK_I}, {SDL_SCANCODE_O, DIK_O},
    {SDL_SCANCODE_P, DIK_P},
    {SDL_SCANCODE_LEFTBRACKET, DIK_LBRACKET}, {SDL_SCANCODE_RIGHTBRACKET, DIK_RBRACKET},
    {SDL_SCANCODE_RETURN, DIK_RETURN}, {SDL_SCANCODE_LCTRL, DIK_LCONTROL},
    {SDL_SCANCODE_A, DIK_A}, {SDL_SCANCODE_S, DIK_S}, {SDL_SCANCODE_D, DIK_D},
    {SDL_SCANCODE_F, DIK_F}, {SDL_SCANCODE_G, DIK_G}, {SDL_SCANCODE_H, DIK_H},
    {SDL_SCANCODE_J, DIK_J}, {SDL_SCANCODE_K, DIK_K}, {SDL_SCANCODE_L, DIK_L},
    {SDL_SCANCODE_SEMICOLON, DIK_SEMICOLON}, {SDL_SCANCODE_APOSTROPHE, DIK_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, DIK_GRAVE}, {SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
    {SDL_SCANCODE_BACKSLASH, DIK_BACKSLASH},
    {SDL_SCANCODE_Z, DIK_Z}, {SDL_SCANCODE_X, DIK_X}, {SDL_SCANCODE_C, DIK_C},
    {SDL_SCANCODE_V, DIK_V}, {SDL_SCANCODE_B, DIK_B}, {SDL_SCANCODE_N, DIK_N},
    {SDL_SCANCODE_M, DIK_M},
    {SDL_SCANCODE_COMMA, DIK_COMMA}, {SDL_SCANCODE_PERIOD, DIK_PERIOD},
    {SDL_SCANCODE_SLASH, DIK_SLASH}, {SDL_SCANCODE_RSHIFT, DIK_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, DIK_MULTIPLY}, {SDL_SCANCODE_LALT, DIK_LMENU},
    {SDL_SCANCODE_SPACE, DIK_SPACE}, {SDL_SCANCODE_CAPSLOCK, DIK_CAPITAL},
    {SDL_SCANCODE_F1, DIK_F1}, {SDL_SCANCODE_F2, DIK_F2}, {SDL_SCANCODE_F3, DIK_F3},
    {SDL_SCANCODE_F4, DIK_F4}, {SDL_SCANCODE_F5, DIK_F5}, {SDL_SCANCODE_F6, DIK_F6},
    {SDL_SCANCODE_F7, DIK_F7}, {SDL_SCANCODE_F8, DIK_F8}, {SDL_SCANCODE_F9, DIK_F9},
    {SDL_SCANCODE_F10, DIK_F10}, {SDL_SCANCODE_F11, DIK_F11}, {SDL_SCANCODE_F12, DIK_F12},
    {SDL_SCANCODE_KP_7, DIK_NUMPAD7}, {SDL_SCANCODE_KP_8, DIK_NUMPAD8},
    {SDL_SCANCODE_KP_9, DIK_NUMPAD9}, {SDL_SCANCODE_KP_MINUS, DIK_SUBTRACT},
    {SDL_SCANCODE_KP_4, DIK_NUMPAD4}, {SDL_SCANCODE_KP_5, DIK_NUMPAD5},
    {SDL_SCANCODE_KP_6, DIK_NUMPAD6}, {SDL_SCANCODE_KP_PLUS, DIK_ADD},
    {SDL_SCANCODE_KP_1, DIK_NUMPAD1}, {SDL_SCANCODE_KP_2, DIK_NUMPAD2},
    {SDL_SCANCODE_KP_3, DIK_NUMPAD3}, {SDL_SCANCODE_KP_0, DIK_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, DIK_DECIMAL},
    {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER}, {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
    {SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE}, {SDL_SCANCODE_RALT, DIK_RMENU},
    {SDL_SCANCODE_HOME, DIK_HOME}, {SDL_SCANCODE_UP, DIK_UP},
    {SDL_SCANCODE_PAGEUP, DIK_PRIOR}, {SDL_SCANCODE_LEFT, DIK_LEFT},
    {SDL_SCANCODE_RIGHT, DIK_RIGHT}, {SDL_SCANCODE_END, DIK_END},
    {SDL_SCANCODE_DOWN, DIK_DOWN}, {SDL_SCANCODE_PAGEDOWN, DIK_NEXT},
    {SDL_SCANCODE_INSERT, DIK_INSERT}, {SDL_SCANCODE_DELETE, DIK_DELETE},
};

// Searches the table from the front and returns 0 when the scancode has no entry, so callers must
// treat 0 as no key.
uint8_t KeyCodeOfScancode(int32_t scancode) {
  for (const KeyCodeOf& k : keyCodes) {
    if (k.scancode == scancode) return k.code;
  }
  return 0;
}

// ---- Axes ------------------------------------------------------------------------

LONG ScaleAxis(int32_t raw, LONG min, LONG max) {
  if (raw < kRawMin) raw = kRawMin;
  if (raw > kRawMax) raw = kRawMax;
  // The span and the product are kept in 64 bits: 65535 times a wide range would overflow 32 bits.
  int64_t span = static_cast<int64_t>(max) - min;
  int64_t steps = kRawMax - kRawMin;
  int64_t offset = (static_cast<int64_t>(raw - kRawMin) * span + steps / 2) / steps;
  return static_cast<LONG>(min + offset);
}

// The inverse of ScaleAxis: a binary search for the smallest raw value that scales to at least
// value. It relies on ScaleAxis never falling as raw rises, so min must not exceed max. For value
// 0 in -1000..1000 it returns -16, the first raw value that rounds up to 0. A value above max ends
// at 32767, one at or below min at -32768.
int32_t RawAxisFor(LONG value, LONG min, LONG max) {
  int32_t lo = kRawMin, hi = kRawMax;
  while (lo < hi) {
    // Halving the distance always rounds towards lo. With (lo + hi) / 2, lo = -2 and hi = -1 would
    // give -1, which is hi again, and the loop would not end.
    int32_t mid = lo + (hi - lo) / 2;
    if (ScaleAxis(mid, min, max) >= value) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// The controller objects in the order of their fields in DIJOYSTATE.
static const GUID* const axisTypes[kControllerAxes] = {&GUID_XAxis,  &GUID_YAxis,  &GUID_ZAxis,
                                                       &GUID_RxAxis, &GUID_RyAxis, &GUID_RzAxis};
// Runs parallel to axisTypes; EnumObjects uses one index for both, so their orders must change
// together.
static const char* const axisNames[kControllerAxes] = {"X Axis",     "Y Axis",     "Z Axis",
                                                       "X Rotation", "Y Rotation", "Z Rotation"};

// ---- Test input ------------------------------------------------------------------

struct TestController {
  bool attached;
  // When false, GetCapabilities fails with E_FAIL although the controller is attached and can
  // still be read.
  bool answersCapabilities;
  int32_t axes, buttons;
  // Kept as given, even outside the raw range; ScaleAxis clamps it when the controller is read.
  int32_t raw[kControllerAxes];
  bool pressed[kControllerButtons];
};

// Chooses the source for the whole file: while true, SDL's keyboard and joysticks are neither read
// by ReadKeyboard nor listed or opened as new devices.
static bool testInput = false;
static uint8_t testKeys[kKeyCount];
static TestController testControllers[kTestControllers];
static bool testForeground = true;

// Plain pointers that hold no reference. Release must clear a device's entry before freeing it, or
// SetTestForeground would write to freed memory.
static IDirectInputDevice8A* liveDevices[kMaxLiveDevices];

static bool ValidSlot(int slot) { return slot >= 0 && slot < kTestControllers; }

// Switching either way clears the held keys, empties the controller slots and restores the
// foreground. A device already open on a test slot then counts as unplugged.
void UseTestInput(bool on) {
  testInput = on;
  ReleaseTestKeys();
  for (TestController& c : testControllers) c = TestController{};
  SetTestForeground(true);
}

// No bounds check is needed: an 8-bit code cannot pass the end of the 256 entries.
void SetTestKey(uint8_t code, uint8_t value) { testKeys[code] = value; }

void ReleaseTestKeys() { std::memset(testKeys, 0, sizeof testKeys); }

// Starts the slot afresh, so axes and buttons set before attaching are lost; set them afterwards.
// Counts outside the allowed range are clamped, not refused.
void AttachTestController(int slot, int32_t axes, int32_t buttons, bool answersCapabilities) {
  if (!ValidSlot(slot)) return;
  TestController& c = testControllers[slot];
  c = TestController{};
  c.attached = true;
  c.answersCapabilities = answersCapabilities;
  c.axes = axes < 0 ? 0 : (axes > kControllerAxes ? kControllerAxes : axes);
  c.buttons = buttons < 0 ? 0 : (buttons > kControllerButtons ? kControllerButtons : buttons);
}

// Only the flag is cleared. A device open on the slot stays allocated and learns of the loss at
// its next Poll, GetDeviceState or Acquire.
void DetachTestController(int slot) {
  if (ValidSlot(slot)) testControllers[slot].attached = false;
}

// An axis beyond the controller's own count is stored but not reported, because ReadController
// stops at AxisCount.
void SetTestAxis(int slot, int axis, int32_t raw) {
  if (ValidSlot(slot) && axis >= 0 && axis < kControllerAxes) testControllers[slot].raw[axis] = raw;
}

void SetTestButton(int slot, int button, bool down) {
  if (ValidSlot(slot) && button >= 0 && button < kControllerButtons) {
    testControllers[slot].pressed[button] = down;
  }
}

// Losing the foreground takes the acquisition from devices that asked for DISCL_FOREGROUND.
// Regaining it gives nothing back: the game has to call Acquire again.
void SetTestForeground(bool foreground) {
  testForeground = foreground;
  if (foreground) return;
  for (IDirectInputDevice8A* d : liveDevices) {
    if (d != nullptr && (d->cooperation & DISCL_FOREGROUND) != 0) d->acquired = false;
  }
}

// Counts devices created and not yet fully released, of both kinds, so it returns to 0 once the
// last references are gone.
int LiveInputDevices() {
  int n = 0;
  for (IDirectInputDevice8A* d : liveDevices) n += d != nullptr ? 1 : 0;
  return n;
}

// ---- Controllers behind the devices ------------------------------------------------

// A controller's instance id names a test slot or an SDL joystick instance.
constexpr uint32_t kControllerTag = 0x4A4F5900u;
constexpr uint16_t kTestControllerKind = 1;
constexpr uint16_t kSdlControllerKind = 2;

// Packs a controller's identity into a GUID: the kind in data2 and the id in the last four bytes,
// lowest byte first. Id 258 (0x0102) becomes the bytes 2, 1, 0, 0.
static GUID ControllerGuid(uint16_t kind, int32_t id) {
  GUID g = {kControllerTag, kind, 0, {0x49, 0x4E, 0x50, 0x55, 0, 0, 0, 0}};
  uint32_t u = static_cast<uint32_t>(id);
  for (int i = 0; i < 4; ++i) g.data4[4 + i] = static_cast<uint8_t>(u >> (8 * i));
  return g;
}

// Reads the kind and id back, then rebuilds the whole GUID and compares, which checks the tag and
// the fixed bytes in one step. On a mismatch the outputs are left untouched. The kind itself is
// not checked here; NewController does that.
static bool ParseControllerGuid(const GUID& g, uint16_t* kind, int32_t* id) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(g.data4[4 + i]) << (8 * i);
  if (g != ControllerGuid(g.data2, static_cast<int32_t>(u))) return false;
  *kind = g.data2;
  *id = static_cast<int32_t>(u);
  return true;
}

// Starts SDL's joystick subsystem on first use; later calls find it running and return at once.
static bool OpenJoysticks() {
  if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) return true;
  return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

// SDL opens joysticks by index, but indexes shift as controllers come and go, while an instance id
// stays with its controller. The index is therefore looked up just before opening.
static int JoystickIndexOf(int32_t instanceId) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == instanceId) return i;
  }
  return -1;
}

static SDL_Joystick* JoystickOf(const IDirectInputDevice8A* d) {
  return static_cast<SDL_Joystick*>(d->joystick);
}

// The clamp covers both SDL's negative error result and controllers with more axes than the game's
// state holds, so the count can be used as a loop limit over rangeMin, rangeMax and axisTypes.
static int32_t AxisCount(const IDirectInputDevice8A* d) {
  if (d->kind != InputController) return 0;
  int32_t n = d->testController ? testControllers[d->controller].axes
                                : SDL_JoystickNumAxes(JoystickOf(d));
  return n < 0 ? 0 : (n > kControllerAxes ? kControllerAxes : n);
}

static int32_t ButtonCount(const IDirectInputDevice8A* d) {
  if (d->kind != InputController) return 0;
  int32_t n = d->testController ? testControllers[d->controller].buttons
                                : SDL_JoystickNumButtons(JoystickOf(d));
  return n < 0 ? 0 : (n > kControllerButtons ? kControllerButtons : n);
}

// Test controllers have no hats. The cap of 4 keeps ReadController within rgdwPOV.
static int32_t PovCount(const IDirectInputDevice8A* d) {
  if (d->kind != InputController || d->testController) return 0;
  int32_t n = SDL_JoystickNumHats(JoystickOf(d));
  return n < 0 ? 0 : (n > 4 ? 4 : n);
}

// Unplugged controllers answer no more.
static bool Unplugged(const IDirectInputDevice8A* d) {
  if (d->kind != InputController) return false;
  if (d->testController) return !testControllers[d->controller].attached;
  return SDL_JoystickGetAttached(JoystickOf(d)) == SDL_FALSE;
}

// Directions are hundredths of a degree, clockwise from up: right is 9000, left 27000. The default
// case takes the centred hat and combinations that name no direction.
static DWORD HatDirection(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return kPovCentred;
  }
}

// Fills the whole state from the test slot or from SDL. Axes the controller lacks stay 0 whatever
// their range, and buttons it lacks stay up. SDL's values are those of its last joystick update,
// which is why Poll comes before a read.
static void ReadController(const IDirectInputDevice8A* d, DIJOYSTATE* s) {
  std::memset(s, 0, sizeof *s);
  // The clearing above left each hat at 0, which would read as held up.
  for (DWORD& pov : s->rgdwPOV) pov = kPovCentred;
  // This order has to match axisTypes and the range arrays, since one index i is used for all of
  // them.
  LONG* axes[kControllerAxes] = {&s->lX, &s->lY, &s->lZ, &s->lRx, &s->lRy, &s->lRz};
  int32_t axisCount = AxisCount(d), buttonCount = ButtonCount(d);
  if (d->testController) {
    const TestController& c = testControllers[d->controller];
    for (int i = 0; i < axisCount; ++i) *axes[i] = ScaleAxis(c.raw[i], d->rangeMin[i], d->rangeMax[i]);
    for (int i = 0; i < buttonCount; ++i) s->rgbButtons[i] = c.pressed[i] ? kDown : 0;
    // A test controller has no SDL joystick, so the code below must not run for it.
    return;
  }
  SDL_Joystick* j = JoystickOf(d);
  for (int i = 0; i < axisCount; ++i) {
    *axes[i] = ScaleAxis(SDL_JoystickGetAxis(j, i), d->rangeMin[i], d->rangeMax[i]);
  }
  for (int i = 0; i < buttonCount; ++i) s->rgbButtons[i] = SDL_JoystickGetButton(j, i) ? kDown : 0;
  for (int i = 0; i < PovCount(d); ++i) s->rgdwPOV[i] = HatDirection(SDL_JoystickGetHat(j, i));
}

// Fills 256 bytes indexed by key code. Test keys are copied as they stand, so their values need
// not be 0x80; SDL keys are translated through keyCodes. Pumping events has to happen on the
// thread that set up SDL's video.
static void ReadKeyboard(uint8_t* keys) {
  if (testInput) {
    std::memcpy(keys, testKeys, kKeyCount);
    return;
  }
  std::memset(keys, 0, kKeyCount);
  // SDL forgets every key when the window loses the focus, so the state
  // below is the foreground's only.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_PumpEvents();
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (state == nullptr) return;
  for (const KeyCodeOf& k : keyCodes) {
    // The count check keeps a scancode from reading past the end of SDL's array.
    if (k.scancode < count && state[k.scancode] != 0) keys[k.code] = kDown;
  }
}

// ---- The input object ----------------------------------------------------------------

HRESULT DirectInput8Create(HINSTANCE, DWORD version, const GUID& iid, void** out, void* outer) {
  // Without a place for the result nothing can be done; after this check *out is cleared, so every
  // later failure leaves it null.
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // The version must match exactly, and aggregation into an outer object is not supported.
  if (version != DIRECTINPUT_VERSION || outer != nullptr) return DIERR_INVALIDPARAM;
  if (iid != IID_IDirectInput8A) return E_NOINTERFACE;
  *out = new IDirectInput8A{1};
  return DI_OK;
}

uint32_t IDirectInput8A::AddRef() { return static_cast<uint32_t>(++refs); }

// The count is kept in a local because refs is gone after the delete. CreateDevice gives devices
// no link back to this object, so they may outlive it.
uint32_t IDirectInput8A::Release() {
  int32_t left = --refs;
  if (left == 0) delete this;
  return static_cast<uint32_t>(left);
}

// Takes the first free entry; false means the table is full and the device must not be handed out.
static bool Register(IDirectInputDevice8A* d) {
  for (IDirectInputDevice8A*& slot : liveDevices) {
    if (slot == nullptr) {
      slot = d;
      return true;
    }
  }
  return false;
}

static void Unregister(IDirectInputDevice8A* d) {
  for (IDirectInputDevice8A*& slot : liveDevices) {
    if (slot == d) slot = nullptr;
  }
}

// Makes a device with one reference, which belongs to the caller, and the default range on each
// axis. Returns null when the live table is full.
static IDirectInputDevice8A* NewDevice(int32_t kind) {
  IDirectInputDevice8A* d = new IDirectInputDevice8A{};
  d->refs = 1;
  d->kind = kind;
  for (int i = 0; i < kControllerAxes; ++i) {
    d->rangeMin[i] = 0;
    d->rangeMax[i] = kDefaultRangeMax;
  }
  if (!Register(d)) {
    delete d;
    return nullptr;
  }
  return d;
}

// Opens the controller an instance GUID names, or returns null. Test controllers can be opened
// only in test mode and SDL ones only outside it, so a GUID kept from the other mode is refused.
static IDirectInputDevice8A* NewController(const GUID& instance) {
  uint16_t kind = 0;
  int32_t id = 0;
  if (!ParseControllerGuid(instance, &kind, &id)) return nullptr;
  if (kind == kTestControllerKind) {
    if (!testInput || !ValidSlot(id) || !testControllers[id].attached) return nullptr;
    IDirectInputDevice8A* d = NewDevice(InputController);
    if (d == nullptr) return nullptr;
    d->testController = true;
    d->controller = id;
    return d;
  }
  if (kind != kSdlControllerKind || testInput || !OpenJoysticks()) return nullptr;
  // The controller may have been unplugged since it was enumerated; then its id has no index any
  // more.
  int index = JoystickIndexOf(id);
  if (index < 0) return nullptr;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (joystick == nullptr) return nullptr;
  IDirectInputDevice8A* d = NewDevice(InputController);
  if (d == nullptr) {
    // No device took ownership of the joystick, so it has to be closed here or it would stay open.
    SDL_JoystickClose(joystick);
    return nullptr;
  }
  d->controller = id;
  d->joystick = joystick;
  return d;
}

// The keyboard has one fixed GUID; any other is tried as a controller. An unknown GUID, a vanished
// controller and a full device table all come back as DIERR_DEVICENOTREG.
HRESULT IDirectInput8A::CreateDevice(const GUID& instance, IDirectInputDevice8A** device, void*) {
  if (device == nullptr) return E_POINTER;
  *device = nullptr;
  IDirectInputDevice8A* d = nullptr;
  if (instance == GUID_SysKeyboard) {
    // A switch for simulating a machine on which the keyboard cannot be created.
    if (platformFaults.createKeyboard) return DIERR_DEVICENOTREG;
    d = NewDevice(InputKeyboard);
  } else {
    d = NewController(instance);
  }
  if (d == nullptr) return DIERR_DEVICENOTREG;
  *device = d;
  return DI_OK;
}

// Names too long for the fields are cut and still end in a NUL.
static void NameDevice(DIDEVICEINSTANCEA* di, const char* name) {
  SDL_strlcpy(di->tszInstanceName, name, sizeof di->tszInstanceName);
  SDL_strlcpy(di->tszProductName, name, sizeof di->tszProductName);
}

// Reports the keyboard first, then the controllers, as far as the class asks for them. One
// structure is reused for all the calls, so the callback must copy what it wants to keep.
// DIENUM_STOP ends the whole listing, and the result is DI_OK then too.
HRESULT IDirectInput8A::EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACKA callback,
                                    void* context, DWORD) {
  if (callback == nullptr) return DIERR_INVALIDPARAM;
  DIDEVICEINSTANCEA di{};
  di.dwSize = sizeof di;
  if (deviceClass == DI8DEVCLASS_ALL || deviceClass == DI8DEVCLASS_KEYBOARD) {
    di.guidInstance = di.guidProduct = GUID_SysKeyboard;
    di.dwDevType = DI8DEVTYPE_KEYBOARD;
    NameDevice(&di, "Keyboard");
    if (callback(&di, context) == DIENUM_STOP) return DI_OK;
  }
  if (deviceClass != DI8DEVCLASS_ALL && deviceClass != DI8DEVCLASS_GAMECTRL) return DI_OK;
  di.dwDevType = DI8DEVTYPE_GAMEPAD;
  if (testInput) {
    for (int slot = 0; slot < kTestControllers; ++slot) {
      if (!testControllers[slot].attached) continue;
      di.guidInstance = di.guidProduct = ControllerGuid(kTestControllerKind, slot);
      NameDevice(&di, "Test Controller");
      if (callback(&di, context) == DIENUM_STOP) return DI_OK;
    }
    return DI_OK;
  }
  // Without a joystick subsystem the list is simply empty of controllers; that is not reported as
  // an error.
  if (!OpenJoysticks()) return DI_OK;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    di.guidInstance = di.guidProduct = ControllerGuid(kSdlControllerKind, SDL_JoystickGetDeviceInstanceID(i));
    // SDL can return null for a joystick without a known name.
    const char* name = SDL_JoystickNameForIndex(i);
    NameDevice(&di, name != nullptr ? name : "Controller");
    if (callback(&di, context) == DIENUM_STOP) return DI_OK;
  }
  return DI_OK;
}

// ---- The devices -----------------------------------------------------------------

uint32_t IDirectInputDevice8A::AddRef() { return static_cast<uint32_t>(++refs); }

uint32_t IDirectInputDevice8A::Release() {
  int32_t left = --refs;
  if (left == 0) {
    if (joystick != nullptr) SDL_JoystickClose(JoystickOf(this));
    // The entry has to go before the delete, so that the live table never points at a freed
    // device.
    Unregister(this);
    delete this;
  }
  return static_cast<uint32_t>(left);
}

HRESULT IDirectInputDevice8A::SetDataFormat(const DIDATAFORMAT* f) {
  if (f == nullptr) return DIERR_INVALIDPARAM;
  if (acquired) return DIERR_ACQUIRED;
  DWORD wanted = kind == InputKeyboard ? kKeyCount : static_cast<DWORD>(sizeof(DIJOYSTATE));
  if (f->dwDataSize != wanted) return DIERR_INVALIDPARAM;
  // The pointer is kept, not a copy, so the format must live as long as the device; c_dfDIKeyboard
  // and c_dfDIJoystick do.
  format = f;
  return DI_OK;
}

HRESULT IDirectInputDevice8A::SetCooperativeLevel(HWND, DWORD flags) {
  // Comparing the two tests with != demands exactly one flag of each pair. Foreground with
  // non-exclusive passes; giving both access flags, or neither, fails. The earlier level is kept
  // on failure.
  bool oneAccess = ((flags & DISCL_EXCLUSIVE) != 0) != ((flags & DISCL_NONEXCLUSIVE) != 0);
  bool oneFocus = ((flags & DISCL_FOREGROUND) != 0) != ((flags & DISCL_BACKGROUND) != 0);
  if (!oneAccess || !oneFocus) return DIERR_INVALIDPARAM;
  cooperation = flags;
  return DI_OK;
}

// DIDFT_ALL needs its own comparison because in DirectInput it is 0 and would match no type bit.
static bool Offered(DWORD wanted, DWORD type) { return wanted == DIDFT_ALL || (wanted & type) != 0; }

// Lists axes, then buttons; hats are not listed. A keyboard has zero counts here and so yields no
// calls. As in EnumDevices, one structure serves every call and DIENUM_STOP still returns DI_OK.
HRESULT IDirectInputDevice8A::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* context,
                                          DWORD type) {
  if (callback == nullptr) return DIERR_INVALIDPARAM;
  DIDEVICEOBJECTINSTANCEA o{};
  o.dwSize = sizeof o;
  if (Offered(type, DIDFT_ABSAXIS)) {
    for (int32_t i = 0; i < AxisCount(this); ++i) {
      o.guidType = *axisTypes[i];
      // The axes lie at the start of DIJOYSTATE as consecutive LONGs, so axis 2 is at offset 8.
      // AxisOfHeader reverses this for DIPH_BYOFFSET.
      o.dwOfs = static_cast<DWORD>(i * sizeof(LONG));
      // The game can pass this value back as dwObj with DIPH_BYID to set a property of just this
      // axis.
      o.dwType = DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(static_cast<DWORD>(i));
      SDL_strlcpy(o.tszName, axisNames[i], sizeof o.tszName);
      if (callback(&o, context) == DIENUM_STOP) return DI_OK;
    }
  }
  if (Offered(type, DIDFT_PSHBUTTON)) {
    for (int32_t i = 0; i < ButtonCount(this); ++i) {
      o.guidType = GUID_Button;
      o.dwOfs = static_cast<DWORD>(offsetof(DIJOYSTATE, rgbButtons) + i);
      o.dwType = DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(static_cast<DWORD>(i));
      SDL_snprintf(o.tszName, sizeof o.tszName, "Button %d", static_cast<int>(i));
      if (callback(&o, context) == DIENUM_STOP) return DI_OK;
    }
  }
  return DI_OK;
}

// The axis a property header names, -1 for the whole device, -2 for none.
static int AxisOfHeader(const IDirectInputDevice8A* d, const DIPROPHEADER* h) {
  // Starting from -2 means an unknown dwHow, an id that is not an axis or an unaligned offset is
  // refused. By offset, 8 names axis 2 and 6 names none.
  int axis = -2;
  if (h->dwHow == DIPH_DEVICE) {
    axis = h->dwObj == 0 ? -1 : -2;
  } else if (h->dwHow == DIPH_BYID) {
    if ((h->dwObj & DIDFT_AXIS) != 0) axis = static_cast<int>(DIDFT_GETINSTANCE(h->dwObj));
  } else if (h->dwHow == DIPH_BYOFFSET) {
    if (h->dwObj % sizeof(LONG) == 0) axis = static_cast<int>(h->dwObj / sizeof(LONG));
  }
  // Axes the controller lacks are refused too. The value -1 passes, as AxisCount is never
  // negative.
  if (axis >= AxisCount(d)) return -2;
  return axis;
}

HRESULT IDirectInputDevice8A::SetProperty(const GUID& property, const DIPROPHEADER* header) {
  if (header == nullptr || header->dwHeaderSize != sizeof(DIPROPHEADER)) return DIERR_INVALIDPARAM;
  if (kind != InputController) return DIERR_INVALIDPARAM;
  // The ranges must not change while the device may be read, so the game has to call Unacquire
  // first.
  if (acquired) return DIERR_ACQUIRED;
  int axis = AxisOfHeader(this, header);
  if (axis == -2) return DIERR_INVALIDPARAM;
  if (property == DIPROP_RANGE) {
    // The size proves that the header is the front of a whole DIPROPRANGE; only then may the cast
    // below read lMin and lMax.
    if (header->dwSize != sizeof(DIPROPRANGE)) return DIERR_INVALIDPARAM;
    const DIPROPRANGE* range = reinterpret_cast<const DIPROPRANGE*>(header);
    // An empty or reversed range is refused, which keeps the span in ScaleAxis positive.
    if (range->lMin >= range->lMax) return DIERR_INVALIDPARAM;
    for (int i = 0; i < AxisCount(this); ++i) {
      if (axis != -1 && axis != i) continue;
      rangeMin[i] = range->lMin;
      rangeMax[i] = range->lMax;
    }
    return DI_OK;
  }
  if (property == DIPROP_AXISMODE) {
    // Only absolute axes are reported; the mode is for the whole device.
    if (header->dwSize != sizeof(DIPROPDWORD) || axis != -1) return DIERR_INVALIDPARAM;
    const DIPROPDWORD* mode = reinterpret_cast<const DIPROPDWORD*>(header);
    // Nothing is stored: absolute mode is already in force, and asking for any other fails.
    return mode->dwData == DIPROPAXISMODE_ABS ? DI_OK : DIERR_INVALIDPARAM;
  }
  return DIERR_INVALIDPARAM;
}

// The caller must set dwSize before the call. It is checked first and written again after the
// structure is cleared, so the same structure can be used for the next call.
HRESULT IDirectInputDevice8A::GetCapabilities(DIDEVCAPS* caps) {
  if (caps == nullptr) return E_POINTER;
  if (caps->dwSize != sizeof(DIDEVCAPS)) return DIERR_INVALIDPARAM;
  if (Unplugged(this)) return DIERR_INPUTLOST;
  if (testController && !testControllers[controller].answersCapabilities) return E_FAIL;
  *caps = DIDEVCAPS{};
  caps->dwSize = sizeof(DIDEVCAPS);
  caps->dwFlags = DIDC_ATTACHED;
  if (kind == InputKeyboard) {
    caps->dwDevType = DI8DEVTYPE_KEYBOARD;
    caps->dwButtons = kKeyCount;
    return DI_OK;
  }
  caps->dwDevType = DI8DEVTYPE_GAMEPAD;
  caps->dwAxes = static_cast<DWORD>(AxisCount(this));
  caps->dwButtons = static_cast<DWORD>(ButtonCount(this));
  caps->dwPOVs = static_cast<DWORD>(PovCount(this));
  return DI_OK;
}

// Requires a data format, which is what lets GetDeviceState use format without a null check. A
// second call is harmless and returns DI_NOEFFECT, a success code.
HRESULT IDirectInputDevice8A::Acquire() {
  if (format == nullptr) return DIERR_INVALIDPARAM;
  if (Unplugged(this)) return DIERR_INPUTLOST;
  // Only test mode simulates another program in front; a device with DISCL_BACKGROUND can be
  // acquired all the same.
  if (testInput && !testForeground && (cooperation & DISCL_FOREGROUND) != 0) {
    return DIERR_OTHERAPPHASPRIO;
  }
  if (acquired) return DI_NOEFFECT;
  acquired = true;
  return DI_OK;
}

HRESULT IDirectInputDevice8A::Unacquire() {
  if (!acquired) return DI_NOEFFECT;
  acquired = false;
  return DI_OK;
}

// An acquired device whose controller went away loses its acquisition.
static HRESULT CheckReadable(IDirectInputDevice8A* d) {
  // This test comes first, so a lost controller gives DIERR_INPUTLOST once and DIERR_NOTACQUIRED
  // afterwards, until Acquire succeeds again.
  if (!d->acquired) return DIERR_NOTACQUIRED;
  if (Unplugged(d)) {
    d->acquired = false;
    return DIERR_INPUTLOST;
  }
  return DI_OK;
}

HRESULT IDirectInputDevice8A::Poll() {
  HRESULT hr = CheckReadable(this);
  if (FAILED(hr)) return hr;
  // The keyboard needs no polling, since ReadKeyboard fetches fresh events itself.
  if (kind == InputKeyboard) return DI_NOEFFECT;
  // Refreshes the values that ReadController later takes from SDL. A test controller has no
  // joystick, and its values are current anyway.
  if (joystick != nullptr) SDL_JoystickUpdate();
  return DI_OK;
}

// The buffer must match the format's size exactly: 256 bytes for a keyboard, a DIJOYSTATE for a
// controller. On failure the buffer is left untouched, so the caller must not take its old
// contents for a new reading.
HRESULT IDirectInputDevice8A::GetDeviceState(DWORD size, void* data) {
  if (data == nullptr) return E_POINTER;
  HRESULT hr = CheckReadable(this);
  if (FAILED(hr)) return hr;
  if (size != format->dwDataSize) return DIERR_INVALIDPARAM;
  if (kind == InputKeyboard) {
    ReadKeyboard(static_cast<uint8_t*>(data));
  } else {
    ReadController(this, static_cast<DIJOYSTATE*>(data));
  }
  return DI_OK;
}
