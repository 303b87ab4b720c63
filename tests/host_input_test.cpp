// The per-frame input poll: held flags from the keyboard and the controller,
// latches cleared on release, lost devices acquired again, and the key and
// button configuration captured on the title.
#include <gtest/gtest.h>

#include <cstdio>

#include "flow/clock.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "host/app.h"
#include "host/input.h"
#include "host/input_devices.h"
#include "host/window.h"
#include "platform/dinput.h"
#include "platform/faults.h"
#include "tests/support/allocation_count.h"
#include "tests/support/clear_input.h"
#include "tests/support/scratch_folder.h"

namespace {

// Entry n of held, latch and defaultKeys is one and the same action, so a test can use a single
// index for the flag, the latch, the key and the bit in HeldBits. Reordering one table means
// reordering all three.
uint8_t* const held[8] = {&heldLeft,    &heldRight,   &heldUp,      &heldDown,
                          &heldButton1, &heldButton2, &heldButton3, &heldButton4};
uint8_t* const latch[8] = {&latchLeft,    &latchRight,   &latchUp,      &latchDown,
                           &latchButton1, &latchButton2, &latchButton3, &latchButton4};
const int32_t defaultKeys[8] = {DIK_LEFT, DIK_RIGHT, DIK_UP, DIK_DOWN, DIK_Z, DIK_X, DIK_C, DIK_V};
// Only the four button actions have controller buttons to configure; entry 0 belongs to button 1.
// The directions come from the stick.
const int32_t defaultButtons[4] = {0, 1, 2, 3};

// DirectInput marks a pressed key by the high bit of its state byte.
constexpr uint8_t kDown = 0x80;

// The order matters as much as the contents: of several keys pressed together, the capture takes
// the one that stands first here. Tests index the table up to 39, so a change in its length must
// reach their loops too.
const uint8_t captureKeysInOrder[40] = {
    DIK_1, DIK_2, DIK_3, DIK_4, DIK_5, DIK_6, DIK_7, DIK_8, DIK_9,    DIK_0,     DIK_Q,  DIK_W,    DIK_E, DIK_R,
    DIK_T, DIK_Y, DIK_U, DIK_I, DIK_O, DIK_P, DIK_A, DIK_S, DIK_D,    DIK_F,     DIK_G,  DIK_H,    DIK_J, DIK_K,
    DIK_L, DIK_Z, DIK_X, DIK_C, DIK_V, DIK_B, DIK_N, DIK_M, DIK_LEFT, DIK_RIGHT, DIK_UP, DIK_DOWN,
};

// The bits of the held flags, bit n for InputAction n.
int HeldBits() {
  int bits = 0;
  // With left and button 1 held, bits 0 and 4 are set and the result is 1 + 16 = 17. Comparing the
  // whole number also proves that no other action is held.
  for (int i = 0; i < 8; ++i) bits |= (*held[i] != 0 ? 1 : 0) << i;
  return bits;
}

// Lets go of the keys and of controller 0's buttons but leaves its stick where it is. Some tests
// rely on that to keep a direction pushed while keys change. Nothing reaches the held flags until
// the next poll.
void ReleaseAll() {
  ReleaseTestKeys();
  for (int b = 0; b < 32; ++b) SetTestButton(0, b, false);
}

// The twelve bytes of the configuration file, or -1 when it is missing.
int ReadConfigFile(uint8_t* bytes) {
  FILE* f = fopen("game/data_config.dat", "rb");
  if (f == nullptr) return -1;
  // A short file gives a count below 12 and leaves the rest of the buffer unset, so callers assert
  // on 12 before they look at the bytes.
  int n = static_cast<int>(fread(bytes, 1, 12, f));
  fclose(f);
  return n;
}

bool ConfigFileExists() {
  uint8_t bytes[12];
  // An empty file counts as existing, since it reads 0 bytes and not -1.
  return ReadConfigFile(bytes) >= 0;
}

void ReleaseDevices() { ReleaseInput(); }

// Each test starts with a working test keyboard, no controller, the default configuration and no
// capture running. Tests change the simulated devices, call PollInput, then look at the flags it
// wrote.
class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Enter());
    ClearPlatformFaults();
    UseTestInput(true);
    hMainWnd = nullptr;
    ClearInput();
    for (int i = 0; i < 8; ++i) keyConfig[i] = defaultKeys[i];
    for (int i = 0; i < 4; ++i) padConfig[i] = defaultButtons[i];
    // A capture advances only on the title, so in a match the keys just play.
    currentScene = SceneMatch;
    keyConfigPos = 0;
    padConfigPos = 0;
    captureLatch = 0;
    blinkPhase = 0.75;
    // InitInput and InitJoystick return 1 on success and a negative value on failure.
    ASSERT_EQ(InitInput(nullptr), 1);
  }
  void TearDown() override {
    // The devices go while the test input is still in force, since they were made under it.
    ReleaseDevices();
    UseTestInput(false);
    ClearPlatformFaults();
    folder.Leave();
  }

  // A controller with the given buttons, opened as the game opens it.
  void PlugController(int32_t buttons = 32) {
    // The last argument says whether the controller answers; InitJoystick passes over one that
    // does not.
    AttachTestController(0, 2, buttons, true);
    ASSERT_EQ(InitJoystick(nullptr), 1);
    ASSERT_NE(joystickDevice, nullptr);
  }

  static void Stick(LONG x, LONG y) {
    // Callers give positions in the game's range of -1000 to 1000, which are turned into raw axis
    // values here. Negative x is left and negative y is up.
    SetTestAxis(0, 0, RawAxisFor(x, -1000, 1000));
    SetTestAxis(0, 1, RawAxisFor(y, -1000, 1000));
  }

  // Presses one key alone and polls once.
  static void PressKeyAlone(uint8_t code) {
    // The old key goes up and the new one down within a single poll, so the poll never sees a
    // frame with everything released. The captures need such a frame and therefore call
    // PollReleased first.
    ReleaseAll();
    SetTestKey(code, kDown);
    PollInput();
  }
  static void PressButtonsAlone(std::initializer_list<int> buttons) {
    ReleaseAll();
    for (int b : buttons) SetTestButton(0, b, true);
    PollInput();
  }
  static void PollReleased() {
    ReleaseAll();
    // It is the poll that clears the latches and the capture's wait, so releasing the keys is not
    // enough by itself.
    PollInput();
  }

  ScratchFolder folder;
};

TEST_F(Input, EachKeyHoldsItsAction) {
  for (int action = 0; action < 8; ++action) {
    PressKeyAlone(static_cast<uint8_t>(defaultKeys[action]));
    EXPECT_EQ(HeldBits(), 1 << action) << "action " << action;
  }
  PollReleased();
  EXPECT_EQ(HeldBits(), 0);
}

TEST_F(Input, HeldFlagsFollowTheConfiguration) {
  keyConfig[ActionButton1] = DIK_A;
  keyConfig[ActionLeft] = DIK_1;
  PressKeyAlone(DIK_Z);
  EXPECT_EQ(HeldBits(), 0) << "the old button 1 key does nothing";
  PressKeyAlone(DIK_A);
  EXPECT_EQ(HeldBits(), 1 << ActionButton1);
  PressKeyAlone(DIK_1);
  EXPECT_EQ(HeldBits(), 1 << ActionLeft);

  // Any key byte that is not 0 counts as down.
  ReleaseAll();
  SetTestKey(DIK_A, 0x01);
  PollInput();
  EXPECT_EQ(heldButton1, 1);
}

TEST_F(Input, KeyOutsideTheSetCountsOnlyWithOneOfTheSet) {
  // Space is not in the capture set. The keyboard is read for actions only when some key of the
  // set is down, so Space alone holds nothing, but beside the right arrow it counts as button 1.
  keyConfig[ActionButton1] = DIK_SPACE;
  PressKeyAlone(DIK_SPACE);
  EXPECT_EQ(HeldBits(), 0);
  SetTestKey(DIK_RIGHT, kDown);
  PollInput();
  EXPECT_EQ(HeldBits(), (1 << ActionButton1) | (1 << ActionRight));
}

TEST_F(Input, ConfiguredCodesOutOfRangeNeverHold) {
  PlugController();
  // Key codes run from 0 to 255 and buttons from 0 to 31, so each of these four values lies just
  // or well outside. Every real key and button is then pressed, so a flag still at 0 shows the
  // value was rejected and not merely found released.
  keyConfig[ActionUp] = 300;
  keyConfig[ActionDown] = -1;
  padConfig[0] = 32;
  padConfig[1] = -1;
  for (int b = 0; b < 32; ++b) SetTestButton(0, b, true);
  for (int code = 0; code < 256; ++code) SetTestKey(static_cast<uint8_t>(code), kDown);
  PollInput();
  EXPECT_EQ(heldUp, 0);
  EXPECT_EQ(heldDown, 0);
  // While a key of the set is down the controller is ignored, so the button entries can be judged
  // only after the keys are up. Button 3 still has its valid default and shows that the controller
  // was read.
  ReleaseTestKeys();
  PollInput();
  EXPECT_EQ(heldButton1, 0);
  EXPECT_EQ(heldButton2, 0);
  EXPECT_EQ(heldButton3, 1);
}

TEST_F(Input, StickHoldsFromHalfWayOut) {
  PlugController();
  struct Case {
    LONG x, y;
    int bits;
  };
  // The limit itself counts: 500 holds and 499 does not, the same on both axes and both signs. A
  // diagonal holds two directions.
  const Case cases[] = {
      {0, 0, 0},
      {-500, 0, 1 << ActionLeft},
      {-499, 0, 0},
      {-1000, 0, 1 << ActionLeft},
      {500, 0, 1 << ActionRight},
      {499, 0, 0},
      {0, -500, 1 << ActionUp},
      {0, -499, 0},
      {0, 500, 1 << ActionDown},
      {0, 499, 0},
      {1000, 1000, (1 << ActionRight) | (1 << ActionDown)},
      {-500, -500, (1 << ActionLeft) | (1 << ActionUp)},
  };
  for (const Case& c : cases) {
    Stick(c.x, c.y);
    PollInput();
    EXPECT_EQ(HeldBits(), c.bits) << "stick at " << c.x << ", " << c.y;
  }
}

TEST_F(Input, ButtonsHoldByTheirConfiguration) {
  PlugController();
  // An entry stores a button number: 3 in entry 0 makes the controller's button 3 act as button 1.
  // Buttons 1 and 2 are then in no entry and do nothing.
  padConfig[0] = 3;
  padConfig[1] = 0;
  padConfig[2] = 31;
  padConfig[3] = 9;
  struct Case {
    int button;
    int bits;
  };
  const Case cases[] = {
      {3, 1 << ActionButton1}, {0, 1 << ActionButton2}, {31, 1 << ActionButton3},
      {9, 1 << ActionButton4}, {1, 0},                  {2, 0},
  };
  for (const Case& c : cases) {
    PressButtonsAlone({c.button});
    EXPECT_EQ(HeldBits(), c.bits) << "button " << c.button;
  }
}

TEST_F(Input, AnyKeyOfTheSetHandsTheFrameToTheKeyboard) {
  PlugController();
  Stick(-1000, 0);
  SetTestButton(0, 0, true);
  PollInput();
  EXPECT_EQ(HeldBits(), (1 << ActionLeft) | (1 << ActionButton1));

  // The two devices are never merged. One key of the set drops the stick and the buttons for that
  // frame, even for actions that the keyboard does not hold.
  SetTestKey(DIK_RIGHT, kDown);
  PollInput();
  EXPECT_EQ(HeldBits(), 1 << ActionRight) << "the controller's jump is lost";

  // A key outside the set leaves the controller in charge.
  ReleaseTestKeys();
  SetTestKey(DIK_SPACE, kDown);
  PollInput();
  EXPECT_EQ(HeldBits(), (1 << ActionLeft) | (1 << ActionButton1));
}

TEST_F(Input, LatchesClearOnlyOnRelease) {
  for (int action = 0; action < 8; ++action) {
    ClearInput();
    // Setting all the latches by hand lets one poll show both halves of the rule: the seven
    // released actions lose theirs and the held one keeps its own.
    for (int i = 0; i < 8; ++i) *latch[i] = 1;
    PressKeyAlone(static_cast<uint8_t>(defaultKeys[action]));
    // A second poll shows that the latch lasts for as long as the key is down, not just for one
    // frame.
    PollInput();
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(*latch[i], i == action ? 1 : 0) << "action " << action << ", latch " << i;
    }
    PollReleased();
    EXPECT_EQ(*latch[action], 0) << "action " << action;
  }
}

TEST_F(Input, ControllerHeldActionsKeepTheirLatches) {
  PlugController();
  Stick(0, 1000);
  SetTestButton(0, 2, true);
  PollInput();
  latchDown = latchButton3 = latchUp = 1;
  PollInput();
  EXPECT_EQ(latchDown, 1);
  EXPECT_EQ(latchButton3, 1);
  EXPECT_EQ(latchUp, 0);
  // Centring the stick releases down only. Button 2 of the controller is still pressed, so its
  // latch must stay.
  Stick(0, 0);
  PollInput();
  EXPECT_EQ(latchDown, 0);
  EXPECT_EQ(latchButton3, 1);
}

TEST_F(Input, LostKeyboardIsAcquiredAgainAndReadNextFrame) {
  SetTestKey(DIK_Z, kDown);
  PollInput();
  ASSERT_EQ(heldButton1, 1);
  latchButton1 = 1;

  // Z stays down throughout. A failed read counts as everything released, so the latch is cleared
  // too and the key acts as a fresh press once it is read again.
  SetTestForeground(false);
  PollInput();
  EXPECT_EQ(HeldBits(), 0) << "no state while in the background";
  EXPECT_EQ(latchButton1, 0);
  SetTestForeground(true);
  PollInput();
  EXPECT_EQ(HeldBits(), 0) << "this frame's failed read acquires it";
  PollInput();
  EXPECT_EQ(heldButton1, 1);
}

TEST_F(Input, LostControllerIsAcquiredAgainBeforeItsRead) {
  PlugController();
  SetTestButton(0, 1, true);
  PollInput();
  ASSERT_EQ(heldButton2, 1);
  SetTestForeground(false);
  PollInput();
  EXPECT_EQ(HeldBits(), 0);
  SetTestForeground(true);
  // The controller is polled before it is read, so a loss is noticed and mended in time for the
  // same frame. The keyboard comes back one frame later.
  PollInput();
  EXPECT_EQ(HeldBits(), 1 << ActionButton2) << "poll failed, acquired, read in the same frame";
}

TEST_F(Input, NoControllerLeavesTheKeyboardAlone) {
  // Having no controller is an ordinary result and not a fatal one: the poll must go on with
  // joystickDevice null.
  EXPECT_TRUE(InitJoystick(nullptr) < 0);
  EXPECT_EQ(joystickDevice, nullptr);
  PressKeyAlone(DIK_X);
  EXPECT_EQ(HeldBits(), 1 << ActionButton2);
  PressKeyAlone(DIK_DOWN);
  EXPECT_EQ(HeldBits(), 1 << ActionDown);
}

TEST_F(Input, FirstControllerThatAnswersIsUsed) {
  AttachTestController(0, 2, 16, false);
  AttachTestController(1, 2, 12, true);
  // Cleared so that the values checked below can only come from this call.
  joystickCaps = DIDEVCAPS{};
  ASSERT_EQ(InitJoystick(nullptr), 1);
  ASSERT_NE(joystickDevice, nullptr);
  // The size of DIDEVCAPS, eleven fields of 4 bytes, which DirectInput wants filled in before the
  // capabilities are asked for.
  EXPECT_EQ(joystickCaps.dwSize, 44u);
  EXPECT_EQ(joystickCaps.dwButtons, 12u);
  // The two are the keyboard and the accepted controller.
  EXPECT_EQ(LiveInputDevices(), 2) << "the refusing controller was released";
  SetTestButton(1, 0, true);
  // The Stick helper moves controller 0 only, so this axis is set directly.
  SetTestAxis(1, 0, RawAxisFor(-500, -1000, 1000));
  PollInput();
  EXPECT_EQ(HeldBits(), (1 << ActionButton1) | (1 << ActionLeft));
}

TEST_F(Input, ControllerThatNeverAnswersIsNoController) {
  AttachTestController(0, 2, 16, false);
  EXPECT_TRUE(InitJoystick(nullptr) < 0);
  EXPECT_EQ(joystickDevice, nullptr);
  EXPECT_EQ(LiveInputDevices(), 1);
}

// This stands outside the fixture because the fixture's SetUp insists on a working keyboard.
TEST(InputSetUp, KeyboardFailureIsReported) {
  UseTestInput(true);
  ClearPlatformFaults();
  platformFaults.createKeyboard = true;
  EXPECT_TRUE(InitInput(nullptr) < 0);
  EXPECT_EQ(keyboardDevice, nullptr);
  ReleaseDevices();
  ClearPlatformFaults();

  // No input object at all: no controller either, and the poll reads nothing.
  EXPECT_TRUE(InitJoystick(nullptr) < 0);
  // Set beforehand, so the zeros below prove that a poll without devices still writes the flags
  // and clears the latches.
  heldLeft = 1;
  latchLeft = 1;
  PollInput();
  EXPECT_EQ(heldLeft, 0);
  EXPECT_EQ(latchLeft, 0);
  UseTestInput(false);
}

TEST_F(Input, PollingAllocatesNothing) {
  PlugController();
  currentScene = SceneTitle;
  keyConfigPos = 1;
  padConfigPos = 0;
  // Counting starts after the set-up, so whatever opening the devices allocated is left out.
  long before = allocationCount;
  // Presses, releases, a lost keyboard and a key capture short of its end.
  for (int frame = 0; frame < 60; ++frame) {
    ReleaseAll();
    if (frame % 3 == 0) SetTestKey(captureKeysInOrder[frame % 40], kDown);
    if (frame % 5 == 0) SetTestButton(0, frame % 10, true);
    Stick(frame % 2 == 0 ? -1000 : 600, 0);
    // The foreground is lost on frames 16, 33 and 50, and each time the next frame goes through
    // the reacquiring path.
    SetTestForeground(frame % 17 != 16);
    PollInput();
    // Filling the eighth entry would save the configuration file, which is not part of ordinary
    // polling. Going back to 1 keeps the capture running without reaching it.
    if (keyConfigPos > 6) keyConfigPos = 1;
  }
  EXPECT_EQ(allocationCount - before, 0);
}

// ---- The key capture -----------------------------------------------------------

class KeyCapture : public Input {
 protected:
  void SetUp() override {
    Input::SetUp();
    currentScene = SceneTitle;
  }
  // As the title's keyboard item starts it, with the confirming key held.
  void Start() {
    SetTestKey(DIK_Z, kDown);
    captureLatch = 1;
    // The position counts from 1: position n fills keyConfig[n - 1], and 0 means that no capture
    // is running.
    keyConfigPos = 1;
    blinkPhase = 0.5;
  }
  // A fresh press after a release; the capture's entry, if any, is checked by the caller.
  static void Press(std::initializer_list<uint8_t> codes) {
    // The poll with everything up clears captureLatch; without it the new press would be ignored.
    // Taking an entry sets blinkPhase to 0, so a 0.75 that survives shows that nothing was taken.
    PollReleased();
    blinkPhase = 0.75;
    for (uint8_t c : codes) SetTestKey(c, kDown);
    PollInput();
  }
};

TEST_F(KeyCapture, WaitsForEveryKeyToBeUp) {
  Start();
  SetTestKey(DIK_LEFT, kDown);
  for (int frame = 0; frame < 3; ++frame) PollInput();
  EXPECT_EQ(keyConfigPos, 1);
  EXPECT_EQ(captureLatch, 1);
  EXPECT_EQ(blinkPhase, 0.5);
  SetTestKey(DIK_LEFT, 0);
  PollInput();
  EXPECT_EQ(captureLatch, 1) << "Z is still down";
  PollReleased();
  EXPECT_EQ(captureLatch, 0);
  EXPECT_EQ(keyConfigPos, 1);
  // The key that started the capture may itself be chosen. It is button 1's default, but that
  // entry has not been filled yet, so it does not count as taken.
  Press({DIK_Z});
  EXPECT_EQ(keyConfigPos, 2) << "the next press fills left";
  EXPECT_EQ(keyConfig[ActionLeft], DIK_Z);
}

TEST_F(KeyCapture, FillsTheEntriesInActionOrderAndSaves) {
  Start();
  PollReleased();
  const uint8_t keys[8] = {DIK_A, DIK_D, DIK_W, DIK_S, DIK_J, DIK_K, DIK_L, DIK_0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FALSE(ConfigFileExists()) << "nothing saved before the last entry";
    latchButton1 = 0;
    Press({keys[i]});
    EXPECT_EQ(keyConfig[i], keys[i]);
    EXPECT_EQ(blinkPhase, 0.0) << "entry " << i;
    EXPECT_EQ(captureLatch, 1);
    // The first key moves the position from 1 to 2, the seventh to 8, and the eighth back to 0,
    // which ends the capture.
    EXPECT_EQ(keyConfigPos, i == 7 ? 0 : i + 2);
    if (i < 7) {
      for (int later = i + 1; later < 8; ++later) EXPECT_EQ(keyConfig[later], defaultKeys[later]);
    }
  }
  uint8_t bytes[12];
  ASSERT_EQ(ReadConfigFile(bytes), 12);
  // The file holds the four buttons first and then the eight keys. Both sets are written even
  // though only the keys were captured.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes[i], defaultButtons[i]);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[4 + i], keys[i]);

  // The capture is over: the keys only play again.
  Press({DIK_M});
  EXPECT_EQ(keyConfigPos, 0);
  EXPECT_EQ(keyConfig[ActionLeft], DIK_A);
  PressKeyAlone(DIK_J);
  EXPECT_EQ(HeldBits(), 1 << ActionButton1);
}

TEST_F(KeyCapture, KeysTogetherTakeTheFirstInCaptureOrder) {
  struct Case {
    uint8_t a, b, taken;
  };
  const Case cases[] = {
      {DIK_LEFT, DIK_0, DIK_0}, {DIK_P, DIK_Q, DIK_Q}, {DIK_Z, DIK_L, DIK_L},
      {DIK_1, DIK_M, DIK_1},    {DIK_DOWN, DIK_UP, DIK_UP}, {DIK_M, DIK_A, DIK_A},
      {DIK_RIGHT, DIK_LEFT, DIK_LEFT},
  };
  for (const Case& c : cases) {
    // Position and latch are put back by hand so that every case fills the left entry again. With
    // only that entry open, no key can be refused as already taken.
    keyConfigPos = 1;
    captureLatch = 0;
    Press({c.a, c.b});
    EXPECT_EQ(keyConfig[ActionLeft], c.taken) << int(c.a) << " with " << int(c.b);
    EXPECT_EQ(keyConfigPos, 2) << "one key per press";
  }
}

TEST_F(KeyCapture, EveryKeyOfTheSetIsTakenBeforeTheKeysAfterIt) {
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    keyConfigPos = 1;
    captureLatch = 0;
    Press({captureKeysInOrder[i]});
    EXPECT_EQ(keyConfig[ActionLeft], captureKeysInOrder[i]);
    // The last key has no neighbour, and going on would read past the table.
    if (i == 39) break;
    keyConfigPos = 1;
    captureLatch = 0;
    // Each key is pressed with the one after it, so the 39 pairs together check the whole order.
    Press({captureKeysInOrder[i + 1], captureKeysInOrder[i]});
    EXPECT_EQ(keyConfig[ActionLeft], captureKeysInOrder[i]);
  }
}

// The settings loader keeps a stored key only when the capture could have taken it.
TEST(CaptureSet, CapturableKeysAreExactlyTheKeysACaptureTakes) {
  // The range goes one past a key byte at both ends, to show that -1 and 256 are refused.
  for (int32_t code = -1; code <= 256; ++code) {
    bool inSet = false;
    for (uint8_t key : captureKeysInOrder) inSet = inSet || key == code;
    EXPECT_EQ(CapturableKey(code), inSet) << code;
  }
}

TEST_F(Input, EveryKeyOfTheSetHandsTheFrameToTheKeyboard) {
  PlugController();
  Stick(-1000, 1000);
  for (uint8_t code : captureKeysInOrder) {
    PressKeyAlone(code);
    // Most keys of the set have no default action, so 1 gives 0 although the stick is still pushed
    // left and down. Z gives 1 << 4 = 16.
    int wanted = 0;
    for (int action = 0; action < 8; ++action) wanted |= (defaultKeys[action] == code ? 1 : 0) << action;
    EXPECT_EQ(HeldBits(), wanted) << int(code);
  }
}

TEST_F(KeyCapture, TakesOnlyKeysOfTheSet) {
  Start();
  PollReleased();
  const uint8_t others[] = {DIK_SPACE, DIK_ESCAPE, DIK_RETURN, DIK_MINUS, DIK_SEMICOLON,
                            DIK_COMMA, DIK_F1,     DIK_LSHIFT, DIK_HOME};
  for (uint8_t code : others) {
    Press({code});
    EXPECT_EQ(keyConfigPos, 1) << int(code);
    // Keys outside the set do not even start the wait for a release; to the capture they are not
    // down at all.
    EXPECT_EQ(captureLatch, 0) << int(code);
    EXPECT_EQ(blinkPhase, 0.75);
  }
}

TEST_F(KeyCapture, RefusesAKeyAlreadyTaken) {
  Start();
  PollReleased();
  Press({DIK_X});
  ASSERT_EQ(keyConfigPos, 2);
  Press({DIK_X});
  EXPECT_EQ(keyConfigPos, 2) << "left's key refused for right";
  EXPECT_EQ(keyConfig[ActionRight], DIK_RIGHT);
  EXPECT_EQ(captureLatch, 1) << "a new press is needed";
  EXPECT_EQ(blinkPhase, 0.75);
  // X is still down, so the wait set by the refusal holds and B is ignored until every key of the
  // set has been up for a poll.
  SetTestKey(DIK_B, kDown);
  PollInput();
  EXPECT_EQ(keyConfigPos, 2) << "no entry while the refused key is still down";
  Press({DIK_B});
  EXPECT_EQ(keyConfigPos, 3);
  EXPECT_EQ(keyConfig[ActionRight], DIK_B);
  // The key of an entry not reached yet is free: right's old key for up.
  Press({DIK_RIGHT});
  EXPECT_EQ(keyConfig[ActionUp], DIK_RIGHT);
  EXPECT_EQ(keyConfigPos, 4);
}

TEST_F(KeyCapture, RunsOnlyOnTheTitle) {
  currentScene = SceneMatch;
  keyConfigPos = 1;
  Press({DIK_A});
  EXPECT_EQ(keyConfigPos, 1);
  EXPECT_EQ(keyConfig[ActionLeft], DIK_LEFT);
  EXPECT_EQ(heldLeft, 0);
}

// ---- The button capture ----------------------------------------------------------

class ButtonCapture : public Input {
 protected:
  void SetUp() override {
    Input::SetUp();
    currentScene = SceneTitle;
    PlugController();
  }
  void Start() {
    captureLatch = 1;
    padConfigPos = 1;
    blinkPhase = 0.5;
  }
  static void Press(std::initializer_list<int> buttons) {
    PollReleased();
    blinkPhase = 0.75;
    PressButtonsAlone(buttons);
  }
};

TEST_F(ButtonCapture, WaitsForEveryButtonToBeUp) {
  Start();
  SetTestButton(0, 0, true);
  PollInput();
  PollInput();
  EXPECT_EQ(padConfigPos, 1);
  EXPECT_EQ(captureLatch, 1);
  PollReleased();
  EXPECT_EQ(captureLatch, 0);
  Press({0});
  EXPECT_EQ(padConfigPos, 2);
  EXPECT_EQ(padConfig[0], 0);
  // Button 0 is also button 1's action, so the capture sets its latch. Otherwise the same press
  // could confirm the menu item under the cursor.
  EXPECT_EQ(latchButton1, 1);
}

TEST_F(ButtonCapture, ButtonsTogetherFillSeveralEntries) {
  Start();
  PollReleased();
  // Unlike keys, several buttons can be taken in one poll. They are tried from the lowest number
  // up: 3 fills entry 0, 7 fills entry 1, and the position goes from 1 to 3.
  Press({3, 7});
  EXPECT_EQ(padConfig[0], 3);
  EXPECT_EQ(padConfig[1], 7);
  EXPECT_EQ(padConfigPos, 3);
  EXPECT_EQ(blinkPhase, 0.0);
  Press({3});
  EXPECT_EQ(padConfigPos, 3) << "button 3 is taken";
  EXPECT_EQ(blinkPhase, 0.75);
  EXPECT_EQ(captureLatch, 1);
  EXPECT_FALSE(ConfigFileExists());
  // A refused button does not spoil the rest of the press: 3 is passed over and 9 still fills the
  // third entry.
  Press({3, 9});
  EXPECT_EQ(padConfig[2], 9);
  EXPECT_EQ(padConfigPos, 4);
  Press({3, 5, 6});
  EXPECT_EQ(padConfig[3], 5);
  EXPECT_EQ(padConfigPos, 0) << "complete: button 6 finds no entry";
  EXPECT_EQ(heldButton1, 1);
  EXPECT_EQ(latchButton1, 1) << "the completing press does not confirm a menu item";
  uint8_t bytes[12];
  ASSERT_EQ(ReadConfigFile(bytes), 12);
  const uint8_t wanted[4] = {3, 7, 9, 5};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes[i], wanted[i]);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[4 + i], defaultKeys[i]);
}

TEST_F(ButtonCapture, TakesButtonsZeroToNine) {
  for (int b = 0; b < 12; ++b) {
    // No button has the number 99, so an entry that was left alone can be told from one that was
    // filled.
    padConfig[0] = 99;
    padConfigPos = 1;
    captureLatch = 0;
    Press({b});
    bool taken = b < 10;
    EXPECT_EQ(padConfigPos, taken ? 2 : 1) << "button " << b;
    EXPECT_EQ(padConfig[0], taken ? b : 99) << "button " << b;
    EXPECT_EQ(captureLatch, taken ? 1 : 0) << "button " << b;
  }
}

TEST_F(ButtonCapture, KeyboardDoesNotTouchIt) {
  Start();
  PollReleased();
  ReleaseAll();
  SetTestKey(DIK_Z, kDown);
  PollInput();
  EXPECT_EQ(padConfigPos, 1);
  EXPECT_EQ(captureLatch, 0) << "no button down";
  // Z is still down and the keyboard has the frame for the held flags, yet the capture reads the
  // controller's buttons all the same.
  SetTestButton(0, 4, true);
  PollInput();
  EXPECT_EQ(padConfig[0], 4);
  EXPECT_EQ(keyConfig[ActionLeft], DIK_LEFT);
}

// The real keyboard and controllers, as the game runs headless.
TEST(RealInput, PollingAllocatesNothing) {
  ClearPlatformFaults();
  UseTestInput(false);
  hMainWnd = nullptr;
  ClearInput();
  ASSERT_EQ(InitInput(nullptr), 1);
  // The result is ignored because the test must hold with or without a controller attached.
  InitJoystick(nullptr);
  // A few polls run before the count so that one-time allocations of the first frames are not
  // measured.
  for (int frame = 0; frame < 5; ++frame) PollInput();
  long before = allocationCount;
  for (int frame = 0; frame < 60; ++frame) PollInput();
  EXPECT_EQ(allocationCount - before, 0);
  ReleaseDevices();
}

}  // namespace
