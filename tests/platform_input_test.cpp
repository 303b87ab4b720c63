// The input layer: the input object, the keyboard and controller devices,
// their acquisition, their states and the axis ranges.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/dinput.h"
#include "platform/faults.h"

namespace {

// On failure the pointer stays as the call left it and the test goes on, because EXPECT does not
// return. The caller owns the one reference and must release it.
IDirectInput8A* CreateInput() {
  void* object = nullptr;
  EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr),
            DI_OK);
  return static_cast<IDirectInput8A*>(object);
}

// Runs each test on simulated input. Devices made through Open are kept in a table and released in
// TearDown, which then compares the number of live devices with the count taken in SetUp, so a
// leaked device fails the test that leaked it.
class InputLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fault switches and the test input are global and outlive a test, so they are reset both here
    // and in TearDown.
    ClearPlatformFaults();
    UseTestInput(true);
    input = CreateInput();
    devicesBefore = LiveInputDevices();
  }
  void TearDown() override {
    // Taken by reference so that the table entry itself is cleared after its release.
    for (IDirectInputDevice8A*& d : devices) {
      if (d != nullptr) d->Release();
      d = nullptr;
    }
    // Checked after the devices are released but before the input object goes, just as the
    // starting count was taken with the input object already there.
    EXPECT_EQ(LiveInputDevices(), devicesBefore) << "every device freed by its last release";
    if (input != nullptr) input->Release();
    UseTestInput(false);
    ClearPlatformFaults();
  }

  // Stores the device in the first free of eight entries. The table holds its only reference, so a
  // test must not release what it gets from here; a ninth device would find no entry and never be
  // released.
  IDirectInputDevice8A* Open(const GUID& instance) {
    IDirectInputDevice8A* d = nullptr;
    EXPECT_EQ(input->CreateDevice(instance, &d, nullptr), DI_OK);
    for (IDirectInputDevice8A*& slot : devices) {
      if (slot == nullptr) {
        slot = d;
        break;
      }
    }
    return d;
  }

  // Leaves the device ready but not acquired: format and cooperative level have to come first, and
  // the tests choose the moment of Acquire themselves.
  IDirectInputDevice8A* OpenKeyboard() {
    IDirectInputDevice8A* d = Open(GUID_SysKeyboard);
    EXPECT_EQ(d->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    EXPECT_EQ(d->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    return d;
  }

  // The instance ids of the offered controllers, in offer order.
  int Controllers(GUID* ids, int max, bool stopAfterFirst = false) {
    // The callback is a plain function pointer, so its lambda cannot capture anything; all it
    // needs travels through the context pointer in this record.
    struct Offers {
      GUID* ids;
      int max, count;
      bool stop;
    } offers{ids, max, 0, stopAfterFirst};
    auto callback = [](const DIDEVICEINSTANCEA* di, void* context) -> BOOL {
      Offers* o = static_cast<Offers*>(context);
      // Ids past the array's end are dropped but still counted, so the result is the number
      // offered and may exceed max.
      if (o->count < o->max) o->ids[o->count] = di->guidInstance;
      o->count += 1;
      return o->stop ? DIENUM_STOP : DIENUM_CONTINUE;
    };
    EXPECT_EQ(input->EnumDevices(DI8DEVCLASS_GAMECTRL, callback, &offers, DIEDFL_ATTACHEDONLY),
              DI_OK);
    return offers.count;
  }

  // The slot here indexes the offer order. It equals the attached slot number only when all lower
  // slots are attached too.
  IDirectInputDevice8A* OpenController(int slot) {
    GUID ids[kTestControllers];
    int n = Controllers(ids, kTestControllers);
    EXPECT_GT(n, slot);
    IDirectInputDevice8A* d = Open(ids[slot]);
    EXPECT_EQ(d->SetDataFormat(&c_dfDIJoystick), DI_OK);
    EXPECT_EQ(d->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    return d;
  }

  static DIJOYSTATE Read(IDirectInputDevice8A* d) {
    DIJOYSTATE s;
    // Filled with a pattern first, so a field the device fails to write reads as 0x55555555 and
    // not as a lucky zero. The device must already be acquired.
    std::memset(&s, 0x55, sizeof s);
    EXPECT_EQ(d->GetDeviceState(sizeof s, &s), DI_OK);
    return s;
  }

  // Returns the result unchecked because several tests expect a refusal. With DIPH_BYID the object
  // is an axis id from EnumObjects; with DIPH_DEVICE it is 0 and the range goes to every axis.
  static HRESULT SetRange(IDirectInputDevice8A* d, DWORD how, DWORD obj, LONG min, LONG max) {
    DIPROPRANGE range{};
    // Two sizes are needed: the whole record here and only the common header in the next field.
    range.diph.dwSize = sizeof range;
    range.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    range.diph.dwHow = how;
    range.diph.dwObj = obj;
    range.lMin = min;
    range.lMax = max;
    return d->SetProperty(DIPROP_RANGE, &range.diph);
  }

  IDirectInput8A* input = nullptr;
  IDirectInputDevice8A* devices[8] = {};
  int devicesBefore = 0;
};

TEST(InputObject, OnlyTheVersionAndInterfaceItKnows) {
  // A non-null start value shows that the failing call clears the output itself.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_TRUE(FAILED(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &object, nullptr)));
  EXPECT_EQ(object, nullptr);
  // A valid GUID that names a device and not an interface, so the version is right and only the id
  // can cause the refusal.
  EXPECT_TRUE(FAILED(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, GUID_SysKeyboard, &object,
                                        nullptr)));
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr),
            DI_OK);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(static_cast<IDirectInput8A*>(object)->Release(), 0u);
}

TEST_F(InputLayer, KeyboardFaultLeavesNoDevice) {
  platformFaults.createKeyboard = true;
  // Any non-null address will do here; it is never followed and only shows that the failed call
  // writes null.
  IDirectInputDevice8A* d = reinterpret_cast<IDirectInputDevice8A*>(&input);
  EXPECT_TRUE(FAILED(input->CreateDevice(GUID_SysKeyboard, &d, nullptr)));
  EXPECT_EQ(d, nullptr);
  // A device begun before the fault struck must not stay counted as alive.
  EXPECT_EQ(LiveInputDevices(), devicesBefore);
}

TEST_F(InputLayer, CooperativeLevelTakesOneOfEachPair) {
  IDirectInputDevice8A* d = Open(GUID_SysKeyboard);
  struct Case {
    DWORD flags;
    bool ok;
  };
  // A level is valid only with exactly one of exclusive or nonexclusive and exactly one of
  // foreground or background. The refused cases cover a missing half and a doubled half of each
  // pair.
  const Case cases[] = {
      {DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, true},
      {DISCL_EXCLUSIVE | DISCL_BACKGROUND, true},
      {DISCL_NONEXCLUSIVE, false},
      {DISCL_FOREGROUND, false},
      {DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, false},
      {DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SUCCEEDED(d->SetCooperativeLevel(nullptr, c.flags)), c.ok) << c.flags;
  }
}

TEST_F(InputLayer, KeyboardReadsItsKeyBytesOnceAcquired) {
  IDirectInputDevice8A* d = Open(GUID_SysKeyboard);
  uint8_t keys[256];
  EXPECT_TRUE(FAILED(d->SetDataFormat(&c_dfDIJoystick))) << "a keyboard has key bytes only";
  // The refused joystick format must not have been stored either, or this Acquire would succeed.
  EXPECT_TRUE(FAILED(d->Acquire())) << "no data format yet";
  ASSERT_EQ(d->SetDataFormat(&c_dfDIKeyboard), DI_OK);
  ASSERT_EQ(d->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
  EXPECT_EQ(d->GetDeviceState(sizeof keys, keys), DIERR_NOTACQUIRED);

  EXPECT_EQ(d->Acquire(), DI_OK);
  // DI_NOEFFECT is a success code, so callers may acquire again without checking whether they
  // already hold the device.
  EXPECT_EQ(d->Acquire(), DI_NOEFFECT);
  EXPECT_TRUE(SUCCEEDED(d->Poll()));
  // Two different bytes show that the state passes on the byte as it was set and does not turn
  // every non-zero value into 0x80.
  SetTestKey(DIK_Z, 0x80);
  SetTestKey(DIK_LEFT, 0x01);
  std::memset(keys, 0x55, sizeof keys);
  ASSERT_EQ(d->GetDeviceState(sizeof keys, keys), DI_OK);
  for (int code = 0; code < 256; ++code) {
    uint8_t wanted = code == DIK_Z ? 0x80 : (code == DIK_LEFT ? 0x01 : 0);
    EXPECT_EQ(keys[code], wanted) << code;
  }
  EXPECT_TRUE(FAILED(d->GetDeviceState(80, keys))) << "the size is the format's";
  EXPECT_EQ(d->Unacquire(), DI_OK);
  EXPECT_EQ(d->GetDeviceState(sizeof keys, keys), DIERR_NOTACQUIRED);
}

TEST_F(InputLayer, BackgroundWindowLosesForegroundDevices) {
  IDirectInputDevice8A* fore = OpenKeyboard();
  // A second device on the same keyboard: the cooperative level belongs to the device, so one can
  // lose its input while the other goes on reading.
  IDirectInputDevice8A* back = Open(GUID_SysKeyboard);
  ASSERT_EQ(back->SetDataFormat(&c_dfDIKeyboard), DI_OK);
  ASSERT_EQ(back->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
  ASSERT_EQ(fore->Acquire(), DI_OK);
  ASSERT_EQ(back->Acquire(), DI_OK);
  uint8_t keys[256];

  SetTestForeground(false);
  EXPECT_TRUE(FAILED(fore->GetDeviceState(sizeof keys, keys)));
  EXPECT_TRUE(FAILED(fore->Poll()));
  EXPECT_TRUE(FAILED(fore->Acquire())) << "refused while in the background";
  EXPECT_EQ(back->GetDeviceState(sizeof keys, keys), DI_OK);

  // Returning to the foreground does not restore the acquisition. Reads keep failing until Acquire
  // is called again, so a caller has to answer a failed read with a new Acquire.
  SetTestForeground(true);
  EXPECT_TRUE(FAILED(fore->GetDeviceState(sizeof keys, keys))) << "still to be acquired again";
  EXPECT_EQ(fore->Acquire(), DI_OK);
  EXPECT_EQ(fore->GetDeviceState(sizeof keys, keys), DI_OK);
}

TEST_F(InputLayer, ControllersOfferedInSlotOrderUntilStopped) {
  GUID ids[kTestControllers];
  EXPECT_EQ(Controllers(ids, kTestControllers), 0);
  // Slot 1 is attached before slot 0, so an offer in order of attachment would fail. The differing
  // button counts, 10 and 12, tell the two apart below.
  AttachTestController(1, 2, 10, true);
  AttachTestController(0, 2, 12, true);
  ASSERT_EQ(Controllers(ids, kTestControllers), 2);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_EQ(Controllers(ids, kTestControllers, true), 1);

  IDirectInputDevice8A* first = Open(ids[0]);
  DIDEVCAPS caps{};
  caps.dwSize = sizeof caps;
  ASSERT_EQ(first->GetCapabilities(&caps), DI_OK);
  EXPECT_EQ(caps.dwButtons, 12u) << "slot 0 is offered first";
  EXPECT_EQ(caps.dwAxes, 2u);
  EXPECT_EQ(caps.dwFlags & DIDC_ATTACHED, DIDC_ATTACHED);

  // ids[1] belongs to slot 1. An id gathered earlier must not open a controller that has since
  // gone, and the output must come back null.
  DetachTestController(1);
  IDirectInputDevice8A* gone = reinterpret_cast<IDirectInputDevice8A*>(&caps);
  EXPECT_TRUE(FAILED(input->CreateDevice(ids[1], &gone, nullptr)));
  EXPECT_EQ(gone, nullptr);
}

TEST_F(InputLayer, CapabilitiesNeedTheRecordSize) {
  AttachTestController(0, 2, 10, true);
  // The last argument makes this controller refuse its capabilities, although it is still offered
  // and can be opened.
  AttachTestController(1, 2, 10, false);
  GUID ids[kTestControllers];
  ASSERT_EQ(Controllers(ids, kTestControllers), 2);
  DIDEVCAPS caps{};
  IDirectInputDevice8A* good = Open(ids[0]);
  // The caller states the record's size before the call; 40 falls short of the full 44 bytes and
  // is refused.
  caps.dwSize = 40;
  EXPECT_TRUE(FAILED(good->GetCapabilities(&caps)));
  caps.dwSize = sizeof caps;
  EXPECT_EQ(good->GetCapabilities(&caps), DI_OK);
  EXPECT_EQ(caps.dwSize, 44u);
  IDirectInputDevice8A* refusing = Open(ids[1]);
  // The size is still the correct 44 here, so the refusal comes from the controller.
  EXPECT_TRUE(FAILED(refusing->GetCapabilities(&caps)));
}

TEST_F(InputLayer, ObjectsOfferedByType) {
  AttachTestController(0, 3, 5, true);
  IDirectInputDevice8A* d = OpenController(0);
  struct Seen {
    int axes, buttons;
    DWORD ids[16];
    GUID types[16];
  };
  auto callback = [](const DIDEVICEOBJECTINSTANCEA* o, void* context) -> BOOL {
    Seen* s = static_cast<Seen*>(context);
    // The next free index is the sum of both counts, so axes and buttons share one list in the
    // order offered. Objects past 16 are counted but not stored.
    int n = s->axes + s->buttons;
    if (n < 16) {
      s->ids[n] = o->dwType;
      s->types[n] = o->guidType;
    }
    if ((o->dwType & DIDFT_AXIS) != 0) s->axes += 1;
    if ((o->dwType & DIDFT_BUTTON) != 0) s->buttons += 1;
    return DIENUM_CONTINUE;
  };
  Seen axes{};
  EXPECT_EQ(d->EnumObjects(callback, &axes, DIDFT_AXIS), DI_OK);
  EXPECT_EQ(axes.axes, 3);
  EXPECT_EQ(axes.buttons, 0);
  EXPECT_EQ(axes.types[0], GUID_XAxis);
  EXPECT_EQ(axes.types[1], GUID_YAxis);
  EXPECT_NE(axes.ids[0], axes.ids[1]);
  Seen buttons{};
  EXPECT_EQ(d->EnumObjects(callback, &buttons, DIDFT_BUTTON), DI_OK);
  EXPECT_EQ(buttons.axes, 0);
  EXPECT_EQ(buttons.buttons, 5);
  Seen all{};
  // DIDFT_ALL brings both kinds in one pass: 3 axes and 5 buttons make 8.
  EXPECT_EQ(d->EnumObjects(callback, &all, DIDFT_ALL), DI_OK);
  EXPECT_EQ(all.axes + all.buttons, 8);
}

TEST_F(InputLayer, AxesReportInTheirSetRange) {
  AttachTestController(0, 2, 10, true);
  IDirectInputDevice8A* d = OpenController(0);
  DWORD ids[2] = {};
  int n = 0;
  struct Ids {
    DWORD* ids;
    int* n;
  } found{ids, &n};
  auto callback = [](const DIDEVICEOBJECTINSTANCEA* o, void* context) -> BOOL {
    Ids* f = static_cast<Ids*>(context);
    // Keeps the first two ids and lets the enumeration run on, so n never passes the end of the
    // array.
    if (*f->n < 2) f->ids[(*f->n)++] = o->dwType;
    return DIENUM_CONTINUE;
  };
  ASSERT_EQ(d->EnumObjects(callback, &found, DIDFT_AXIS), DI_OK);
  ASSERT_EQ(n, 2);

  ASSERT_EQ(SetRange(d, DIPH_BYID, ids[0], -1000, 1000), DI_OK);
  EXPECT_TRUE(FAILED(SetRange(d, DIPH_BYID, DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(5), -1, 1)))
      << "no such axis";
  // Equal ends leave no span to scale into. The refusal must also leave the axis at its default
  // range, which the lY checks below depend on.
  EXPECT_TRUE(FAILED(SetRange(d, DIPH_BYID, ids[1], 10, 10))) << "an empty range";
  ASSERT_EQ(d->Acquire(), DI_OK);
  // Properties can be changed only while the device is not acquired, so ranges have to be set
  // before Acquire.
  EXPECT_EQ(SetRange(d, DIPH_BYID, ids[1], -1, 1), DIERR_ACQUIRED);

  SetTestAxis(0, 0, -32768);
  SetTestAxis(0, 1, -32768);
  DIJOYSTATE s = Read(d);
  EXPECT_EQ(s.lX, -1000);
  EXPECT_EQ(s.lY, 0) << "an axis left alone keeps the range 0 to 65535";
  SetTestAxis(0, 0, 32767);
  SetTestAxis(0, 1, 32767);
  s = Read(d);
  EXPECT_EQ(s.lX, 1000);
  EXPECT_EQ(s.lY, 65535);
  SetTestAxis(0, 0, 0);
  EXPECT_EQ(Read(d).lX, 0);
  EXPECT_EQ(Read(d).lZ, 0) << "a missing axis rests at 0";
}

TEST_F(InputLayer, WholeDeviceRangeAndAxisMode) {
  AttachTestController(0, 2, 10, true);
  IDirectInputDevice8A* d = OpenController(0);
  // One call covers both axes; the reads below find lX at 100 and lY at -100.
  ASSERT_EQ(SetRange(d, DIPH_DEVICE, 0, -100, 100), DI_OK);
  DIPROPDWORD mode{};
  mode.diph.dwSize = sizeof mode;
  mode.diph.dwHeaderSize = sizeof(DIPROPHEADER);
  mode.diph.dwHow = DIPH_DEVICE;
  mode.dwData = DIPROPAXISMODE_ABS;
  EXPECT_EQ(d->SetProperty(DIPROP_AXISMODE, &mode.diph), DI_OK);
  mode.dwData = DIPROPAXISMODE_REL;
  EXPECT_TRUE(FAILED(d->SetProperty(DIPROP_AXISMODE, &mode.diph))) << "absolute axes only";
  mode.diph.dwHeaderSize = 0;
  EXPECT_TRUE(FAILED(d->SetProperty(DIPROP_AXISMODE, &mode.diph)));

  ASSERT_EQ(d->Acquire(), DI_OK);
  SetTestAxis(0, 0, 32767);
  SetTestAxis(0, 1, -32768);
  DIJOYSTATE s = Read(d);
  EXPECT_EQ(s.lX, 100);
  EXPECT_EQ(s.lY, -100);
}

TEST(AxisScale, EndsAndCentreAreExact) {
  struct Case {
    int32_t raw;
    LONG min, max, value;
  };
  // Raw readings run from -32768 to 32767 and anything outside is clamped, so -40000 gives the
  // minimum. Raw 0 lies 32768 steps above the bottom of 65535: in -1000 to 1000 that is 32768 *
  // 2000 / 65535, about 1000.02, which gives 0, and in 0 to 65535 it is exactly 32768.
  const Case cases[] = {
      {-32768, -1000, 1000, -1000}, {32767, -1000, 1000, 1000}, {0, -1000, 1000, 0},
      {-40000, -1000, 1000, -1000}, {40000, -1000, 1000, 1000}, {-32768, 0, 65535, 0},
      {32767, 0, 65535, 65535},     {0, 0, 65535, 32768},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleAxis(c.raw, c.min, c.max), c.value) << c.raw << " in " << c.min << ".." << c.max;
  }
}

TEST(AxisScale, RawForIsTheLowestReadingOfAValue) {
  // Neighbours such as -501, -500 and -499 catch an inverse that is off by one step.
  const LONG values[] = {-1000, -501, -500, -499, 0, 499, 500, 1000};
  for (LONG v : values) {
    int32_t raw = RawAxisFor(v, -1000, 1000);
    EXPECT_EQ(ScaleAxis(raw, -1000, 1000), v) << v;
    // Many raw readings scale to the same value; the one just below the result must already give a
    // smaller value. At -32768 there is no lower reading to try.
    if (raw > -32768) {
      EXPECT_LT(ScaleAxis(raw - 1, -1000, 1000), v) << v;
    }
  }
}

TEST_F(InputLayer, ButtonsReadDownWhilePressed) {
  AttachTestController(0, 2, 12, true);
  IDirectInputDevice8A* d = OpenController(0);
  ASSERT_EQ(d->Acquire(), DI_OK);
  ASSERT_EQ(d->Poll(), DI_OK);
  SetTestButton(0, 0, true);
  SetTestButton(0, 11, true);
  SetTestButton(0, 20, true);  // beyond the controller's buttons
  DIJOYSTATE s = Read(d);
  for (int b = 0; b < 32; ++b) {
    // Button 20 was set although the controller has only 12, and must read as up.
    EXPECT_EQ(s.rgbButtons[b], (b == 0 || b == 11) ? 0x80 : 0) << b;
  }
  // A controller without a hat reports each one as centred, which is 0xFFFFFFFF and not 0, since 0
  // would mean pushed up.
  for (DWORD pov : s.rgdwPOV) EXPECT_EQ(pov, 0xFFFFFFFFu);
  uint8_t keys[256];
  EXPECT_TRUE(FAILED(d->GetDeviceState(sizeof keys, keys))) << "the size is the format's";
}

TEST_F(InputLayer, UnpluggedControllerStopsAnswering) {
  AttachTestController(0, 2, 10, true);
  IDirectInputDevice8A* d = OpenController(0);
  ASSERT_EQ(d->Acquire(), DI_OK);
  DetachTestController(0);
  DIJOYSTATE s;
  EXPECT_TRUE(FAILED(d->Poll()));
  EXPECT_TRUE(FAILED(d->GetDeviceState(sizeof s, &s)));
  EXPECT_TRUE(FAILED(d->Acquire()));
  // Plugging the controller into the same slot revives the existing device object; only a new
  // Acquire is needed, not a new CreateDevice.
  AttachTestController(0, 2, 10, true);
  EXPECT_EQ(d->Acquire(), DI_OK);
  EXPECT_EQ(d->GetDeviceState(sizeof s, &s), DI_OK);
}

TEST_F(InputLayer, ReferencesCountToTheLastRelease) {
  IDirectInputDevice8A* d = nullptr;
  // Created directly and not through Open, because this test releases the device itself and
  // TearDown would otherwise release it a second time.
  ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &d, nullptr), DI_OK);
  EXPECT_EQ(LiveInputDevices(), devicesBefore + 1);
  EXPECT_EQ(d->AddRef(), 2u);
  EXPECT_EQ(d->Release(), 1u);
  EXPECT_EQ(LiveInputDevices(), devicesBefore + 1);
  EXPECT_EQ(d->Release(), 0u);
  EXPECT_EQ(LiveInputDevices(), devicesBefore);
}

TEST(KeyCodes, ScancodesOfTheConfigurableKeys) {
  struct Case {
    SDL_Scancode scancode;
    uint8_t code;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_1, 2},    {SDL_SCANCODE_5, 6},
      {SDL_SCANCODE_0, 11},     {SDL_SCANCODE_Q, 16},   {SDL_SCANCODE_T, 20},
      {SDL_SCANCODE_P, 25},     {SDL_SCANCODE_A, 30},   {SDL_SCANCODE_G, 34},
      {SDL_SCANCODE_L, 38},     {SDL_SCANCODE_Z, 44},   {SDL_SCANCODE_X, 45},
      {SDL_SCANCODE_C, 46},     {SDL_SCANCODE_V, 47},   {SDL_SCANCODE_M, 50},
      {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_UP, 200},
      {SDL_SCANCODE_DOWN, 208}, {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_RETURN, 28},
      {SDL_SCANCODE_APPLICATION, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyCodeOfScancode(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
  }
  // Every code of the letter and digit rows comes from exactly one key.
  int seen[256] = {};
  // Scancodes without a key code all add to entry 0, which is why the check below starts at 1. A
  // code that no key produces counts 0 and is allowed.
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) seen[KeyCodeOfScancode(sc)] += 1;
  for (int code = 1; code < 256; ++code) EXPECT_LE(seen[code], 1) << code;
}

TEST(KeyCodes, EveryKeyOfTheCaptureSetByItsName) {
  // The digit row and the three letter rows run on without gaps from their first code.
  struct Row {
    const char* keys;
    uint8_t first;
  };
  // Each key's code is its row's first code plus its place in the row: T is the fifth letter after
  // 16 starts the row, so 16 + 4 = 20, and 0 closes the digit row at 2 + 9 = 11.
  const Row rows[] = {{"1234567890", 2}, {"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
  for (const Row& row : rows) {
    for (int i = 0; row.keys[i] != 0; ++i) {
      // SDL looks keys up by name, so the single character is made into a string of its own.
      const char name[2] = {row.keys[i], 0};
      EXPECT_EQ(KeyCodeOfScancode(SDL_GetScancodeFromName(name)), row.first + i) << name;
    }
  }
  struct Arrow {
    const char* name;
    uint8_t code;
  };
  const Arrow arrows[] = {{"Left", 203}, {"Right", 205}, {"Up", 200}, {"Down", 208}};
  for (const Arrow& a : arrows) {
    EXPECT_EQ(KeyCodeOfScancode(SDL_GetScancodeFromName(a.name)), a.code) << a.name;
  }
}

TEST(RealDevices, HeadlessKeyboardHasNoKeyDown) {
  // Outside the fixture and with test input off, so the calls reach the real SDL keyboard and
  // joysticks.
  UseTestInput(false);
  ClearPlatformFaults();
  IDirectInput8A* input = CreateInput();
  IDirectInputDevice8A* d = nullptr;
  ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &d, nullptr), DI_OK);
  ASSERT_EQ(d->SetDataFormat(&c_dfDIKeyboard), DI_OK);
  ASSERT_EQ(d->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
  ASSERT_EQ(d->Acquire(), DI_OK);
  uint8_t keys[256];
  // The pattern proves that all 256 bytes are written, not merely left at zero.
  std::memset(keys, 0x55, sizeof keys);
  ASSERT_EQ(d->GetDeviceState(sizeof keys, keys), DI_OK);
  for (int code = 0; code < 256; ++code) EXPECT_EQ(keys[code], 0) << code;
  d->Release();

  // Every attached joystick is offered; a headless machine has none.
  int offered = 0;
  auto count = [](const DIDEVICEINSTANCEA*, void* context) -> BOOL {
    *static_cast<int*>(context) += 1;
    return DIENUM_CONTINUE;
  };
  ASSERT_EQ(input->EnumDevices(DI8DEVCLASS_GAMECTRL, count, &offered, DIEDFL_ATTACHEDONLY), DI_OK);
  // Compared with SDL's own count and not with 0, so this check also holds on a machine with
  // joysticks attached.
  EXPECT_EQ(offered, SDL_NumJoysticks());
  input->Release();
}

}  // namespace
