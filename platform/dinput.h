// The keyboard and game controllers, in the shape of the input object and
// input devices the game's input code drives. A device is opened, given a
// data format and a cooperative level, acquired, and then read once a frame
// as a block of bytes: 256 key bytes for the keyboard, a DIJOYSTATE for a
// controller. Objects are reference counted; the last Release frees one.
#pragma once
#include <cstdint>

#include "platform/result.h"
#include "platform/window.h"

typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint8_t BYTE;

constexpr DWORD DIRECTINPUT_VERSION = 0x0800;

constexpr HRESULT DI_OK = S_OK;
constexpr HRESULT DI_NOEFFECT = S_FALSE;  // nothing to do: already acquired, no polling needed
constexpr HRESULT DIERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000Cu);
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001Eu);
constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x800700AAu);
constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT DIERR_NOTINITIALIZED = static_cast<HRESULT>(0x80070015u);

// Enumeration callbacks answer one of these.
constexpr BOOL DIENUM_STOP = 0;
constexpr BOOL DIENUM_CONTINUE = 1;

// Device classes and enumeration flags.
constexpr DWORD DI8DEVCLASS_ALL = 0;
constexpr DWORD DI8DEVCLASS_KEYBOARD = 3;
constexpr DWORD DI8DEVCLASS_GAMECTRL = 4;
constexpr DWORD DIEDFL_ALLDEVICES = 0;
constexpr DWORD DIEDFL_ATTACHEDONLY = 1;

// Cooperative levels: one of each pair.
constexpr DWORD DISCL_EXCLUSIVE = 0x1;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x2;
constexpr DWORD DISCL_FOREGROUND = 0x4;
constexpr DWORD DISCL_BACKGROUND = 0x8;

// Object types offered by EnumObjects; an object id is its type bits with
// its instance number in bits 8 to 23.
constexpr DWORD DIDFT_ALL = 0;
constexpr DWORD DIDFT_RELAXIS = 0x1;
constexpr DWORD DIDFT_ABSAXIS = 0x2;
constexpr DWORD DIDFT_AXIS = 0x3;
constexpr DWORD DIDFT_PSHBUTTON = 0x4;
constexpr DWORD DIDFT_BUTTON = 0xC;
constexpr DWORD DIDFT_POV = 0x10;
constexpr DWORD DIDFT_MAKEINSTANCE(DWORD n) { return (n & 0xFFFF) << 8; }
constexpr DWORD DIDFT_GETINSTANCE(DWORD id) { return (id >> 8) & 0xFFFF; }

// How a property header addresses its object.
constexpr DWORD DIPH_DEVICE = 0;
constexpr DWORD DIPH_BYOFFSET = 1;
constexpr DWORD DIPH_BYID = 2;
constexpr DWORD DIPROPAXISMODE_ABS = 0;
constexpr DWORD DIPROPAXISMODE_REL = 1;

constexpr DWORD DIDC_ATTACHED = 0x1;
constexpr DWORD DI8DEVTYPE_KEYBOARD = 0x13;
constexpr DWORD DI8DEVTYPE_GAMEPAD = 0x15;

constexpr int kDeviceNameLength = 260;

extern const GUID IID_IDirectInput8A;
extern const GUID GUID_SysKeyboard;
extern const GUID GUID_XAxis;
extern const GUID GUID_YAxis;
extern const GUID GUID_ZAxis;
extern const GUID GUID_RxAxis;
extern const GUID GUID_RyAxis;
extern const GUID GUID_RzAxis;
extern const GUID GUID_Button;
extern const GUID DIPROP_RANGE;     // a DIPROPRANGE: the values an axis reports
extern const GUID DIPROP_AXISMODE;  // a DIPROPDWORD: absolute or relative axes

struct DIDATAFORMAT {
  DWORD dwSize;
  DWORD dwObjSize;
  DWORD dwFlags;
  DWORD dwDataSize;  // bytes of one device state
  DWORD dwNumObjs;
};
extern const DIDATAFORMAT c_dfDIKeyboard;  // 256 key bytes, by key code
extern const DIDATAFORMAT c_dfDIJoystick;  // one DIJOYSTATE

// A controller's state: six axes, two sliders, four hats, 32 button bytes.
struct DIJOYSTATE {
  LONG lX, lY, lZ;
  LONG lRx, lRy, lRz;
  LONG rglSlider[2];
  DWORD rgdwPOV[4];    // hundredths of a degree, 0xFFFFFFFF when centred
  BYTE rgbButtons[32]; // 0x80 while down
};
static_assert(sizeof(DIJOYSTATE) == 80, "the controller state is 80 bytes");

struct DIDEVCAPS {
  DWORD dwSize;  // sizeof(DIDEVCAPS), set by the caller
  DWORD dwFlags;
  DWORD dwDevType;
  DWORD dwAxes;
  DWORD dwButtons;
  DWORD dwPOVs;
  DWORD dwFFSamplePeriod;
  DWORD dwFFMinTimeResolution;
  DWORD dwFirmwareRevision;
  DWORD dwHardwareRevision;
  DWORD dwFFDriverVersion;
};
static_assert(sizeof(DIDEVCAPS) == 44, "the capabilities record is 44 bytes");

struct DIDEVICEINSTANCEA {
  DWORD dwSize;
  GUID guidInstance;  // names this device to CreateDevice
  GUID guidProduct;
  DWORD dwDevType;
  char tszInstanceName[kDeviceNameLength];
  char tszProductName[kDeviceNameLength];
};

struct DIDEVICEOBJECTINSTANCEA {
  DWORD dwSize;
  GUID guidType;  // GUID_XAxis, ...
  DWORD dwOfs;    // byte offset in the device state
  DWORD dwType;   // the object id, for DIPH_BYID
  DWORD dwFlags;
  char tszName[kDeviceNameLength];
};

struct DIPROPHEADER {
  DWORD dwSize;        // of the whole property record
  DWORD dwHeaderSize;  // sizeof(DIPROPHEADER)
  DWORD dwObj;         // 0 for the device, else an object id or offset
  DWORD dwHow;         // DIPH_
};
struct DIPROPRANGE {
  DIPROPHEADER diph;
  LONG lMin, lMax;
};
struct DIPROPDWORD {
  DIPROPHEADER diph;
  DWORD dwData;
};

typedef BOOL (*LPDIENUMDEVICESCALLBACKA)(const DIDEVICEINSTANCEA* instance, void* context);
typedef BOOL (*LPDIENUMDEVICEOBJECTSCALLBACKA)(const DIDEVICEOBJECTINSTANCEA* object,
                                              void* context);

// Keyboard key codes: the scan codes of a PC keyboard, with the arrows and
// the other grey keys at 0x80 plus their code.
enum : uint8_t {
  DIK_ESCAPE = 1,
  DIK_1 = 2, DIK_2, DIK_3, DIK_4, DIK_5, DIK_6, DIK_7, DIK_8, DIK_9, DIK_0,
  DIK_MINUS = 12, DIK_EQUALS, DIK_BACK, DIK_TAB,
  DIK_Q = 16, DIK_W, DIK_E, DIK_R, DIK_T, DIK_Y, DIK_U, DIK_I, DIK_O, DIK_P,
  DIK_LBRACKET = 26, DIK_RBRACKET, DIK_RETURN, DIK_LCONTROL,
  DIK_A = 30, DIK_S, DIK_D, DIK_F, DIK_G, DIK_H, DIK_J, DIK_K, DIK_L,
  DIK_SEMICOLON = 39, DIK_APOSTROPHE, DIK_GRAVE, DIK_LSHIFT, DIK_BACKSLASH,
  DIK_Z = 44, DIK_X, DIK_C, DIK_V, DIK_B, DIK_N, DIK_M,
  DIK_COMMA = 51, DIK_PERIOD, DIK_SLASH, DIK_RSHIFT, DIK_MULTIPLY, DIK_LMENU, DIK_SPACE,
  DIK_CAPITAL = 58,
  DIK_F1 = 59, DIK_F2, DIK_F3, DIK_F4, DIK_F5, DIK_F6, DIK_F7, DIK_F8, DIK_F9, DIK_F10,
  DIK_NUMPAD7 = 71, DIK_NUMPAD8, DIK_NUMPAD9, DIK_SUBTRACT,
  DIK_NUMPAD4 = 75, DIK_NUMPAD5, DIK_NUMPAD6, DIK_ADD,
  DIK_NUMPAD1 = 79, DIK_NUMPAD2, DIK_NUMPAD3, DIK_NUMPAD0, DIK_DECIMAL,
  DIK_F11 = 87, DIK_F12 = 88,
  DIK_NUMPADENTER = 156, DIK_RCONTROL = 157, DIK_DIVIDE = 181, DIK_RMENU = 184,
  DIK_HOME = 199, DIK_UP = 200, DIK_PRIOR = 201, DIK_LEFT = 203, DIK_RIGHT = 205,
  DIK_END = 207, DIK_DOWN = 208, DIK_NEXT = 209, DIK_INSERT = 210, DIK_DELETE = 211,
};

enum InputDeviceKind : int32_t { InputKeyboard = 1, InputController = 2 };

constexpr int kControllerAxes = 6;  // X, Y, Z, Rx, Ry, Rz
constexpr int kControllerButtons = 32;

struct IDirectInputDevice8A {
  int32_t refs;
  int32_t kind;        // InputDeviceKind
  int32_t controller;  // the controller behind it: a test slot, or an SDL instance id
  bool testController;
  const DIDATAFORMAT* format;  // null until SetDataFormat
  DWORD cooperation;           // DISCL_ flags, 0 until set
  bool acquired;
  DWORD axisMode;
  LONG rangeMin[kControllerAxes], rangeMax[kControllerAxes];
  void* joystick;  // the open SDL joystick, null for the keyboard and test controllers

  uint32_t AddRef();
  uint32_t Release();
  HRESULT SetDataFormat(const DIDATAFORMAT* format);
  HRESULT SetCooperativeLevel(HWND window, DWORD flags);
  // Offers the device's objects of the given DIDFT_ type (DIDFT_ALL: all).
  HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* context, DWORD type);
  HRESULT SetProperty(const GUID& property, const DIPROPHEADER* header);
  HRESULT GetCapabilities(DIDEVCAPS* caps);
  HRESULT Acquire();
  HRESULT Unacquire();
  HRESULT Poll();
  // Copies the state into data; size must be the data format's.
  HRESULT GetDeviceState(DWORD size, void* data);
};

struct IDirectInput8A {
  int32_t refs;

  uint32_t AddRef();
  uint32_t Release();
  // GUID_SysKeyboard, or a controller's instance id from EnumDevices.
  HRESULT CreateDevice(const GUID& instance, IDirectInputDevice8A** device, void* outer);
  HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACKA callback, void* context,
                      DWORD flags);
};

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, const GUID& iid, void** out,
                           void* outer);

// The key code of an SDL scancode, 0 for keys the game has no code for.
uint8_t KeyCodeOfScancode(int32_t scancode);

// How a raw controller reading (-32768 to 32767) lies in an axis range:
// the ends of the reading are the ends of the range.
LONG ScaleAxis(int32_t raw, LONG min, LONG max);

// ---- Test input --------------------------------------------------------------

// While on, the devices read only the states set below, never the real
// keyboard or controllers. Turning it on or off clears every test state.
void UseTestInput(bool on);
// A key byte of the test keyboard (0 up; the real keyboard gives 0x80 when down).
void SetTestKey(uint8_t code, uint8_t value);
void ReleaseTestKeys();

constexpr int kTestControllers = 2;
// Plugs a test controller into a slot, offered to EnumDevices in slot order.
// One that refuses its capabilities cannot be used.
void AttachTestController(int slot, int32_t axes, int32_t buttons, bool answersCapabilities);
void DetachTestController(int slot);
// A raw axis reading (-32768 to 32767) and a button of a test controller.
void SetTestAxis(int slot, int axis, int32_t raw);
void SetTestButton(int slot, int button, bool down);
// The lowest raw reading that an axis of the given range reports as value.
int32_t RawAxisFor(LONG value, LONG min, LONG max);
// While off, as with the window in the background: foreground devices lose
// their acquisition and cannot be acquired again.
void SetTestForeground(bool foreground);
// How many devices are alive (not released to zero).
int LiveInputDevices();
