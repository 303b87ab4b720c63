// This file is UTF-8; the build compiles its strings to Shift-JIS constants.
#include "host/app.h"

#include <cstdlib>
#include <ctime>

#include "draw/frame.h"
#include "flow/clock.h"
#include "flow/game.h"
#include "flow/settings.h"
#include "host/graphics.h"
#include "host/graphics_setup.h"
#include "host/input.h"
#include "host/input_devices.h"
#include "host/sound.h"
#include "host/sound_setup.h"
#include "host/window.h"
#include "host/window_setup.h"
#include "platform/timer.h"

void (*afterFrameHook)() = nullptr;

static const char kFailureCaption[] = "初期化失敗";
static const char kWindowFailure[] = "アプリケーションの初期化を失敗しました(´･ω･`)";
static const char kGraphicsFailure[] = "DirectX Graphicsの初期化を失敗しました(´･ω･`)";
static const char kInputFailure[] = "DirectX Inputの初期化を失敗しました(´･ω･`)";
static const char kSoundFailure[] = "DirectX Musicの初期化を失敗しました(´･ω･`)";

// Returns 0 so that WinMain can show the message and leave in one statement.
static int FailStart(const char* text) {
  MessageBoxA(nullptr, text, kFailureCaption, MB_OK);
  return 0;
}

// Peeking does not block, so the loop can draw when the queue is empty. True means a message was
// handled, the quit message included.
bool HandleOneMessage(bool* quit, int* exitCode) {
  MSG msg{};
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
  if (msg.message == WM_QUIT) {
    *quit = true;
    *exitCode = static_cast<int>(msg.wParam);
  }
  return true;
}

// Reset fails while default-pool objects are still held, so the sprite and font let go first. The
// atlas is in the managed pool and needs no step here.
void ResetLostDevice() {
  sprite->OnLostDevice();
  textFont->OnLostDevice();
  d3dDevice->Reset(&presentParams);
  sprite->OnResetDevice();
  textFont->OnResetDevice();
}

void RunFrame() {
  // PaceFrames adjusts sleepMs, which is what holds the frame rate near 60.
  Sleep(sleepMs);
  PollInput();
  UpdateFrame();
  DrawFrame();
  if (FAILED(d3dDevice->TestCooperativeLevel())) ResetLostDevice();
}

int WinMain(HINSTANCE instance, HINSTANCE, const char*, int) {
  // Comes first because InitGraphics picks windowed or full screen from the loaded setting; the
  // window must exist before the device and input are set up.
  LoadDataFiles();
  if (!CreateMainWindow(instance)) return FailStart(kWindowFailure);
  ShowWindow(hMainWnd, SW_SHOWNORMAL);
  UpdateWindow(hMainWnd);
  if (FAILED(InitGraphics())) return FailStart(kGraphicsFailure);
  if (InitInput(instance) < 0) return FailStart(kInputFailure);
  InitJoystick(instance);  // no controller is no failure
  if (FAILED(InitSound())) return FailStart(kSoundFailure);
  // Set just before the loop, so that the first ReadClock does not count the start-up as frame
  // time.
  lastTick = timeGetTime();
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  InitGame();

  // One message a pass; a frame only when none is waiting.
  bool quit = false;
  int exitCode = 0;
  while (!quit) {
    if (HandleOneMessage(&quit, &exitCode)) continue;
    RunFrame();
    if (afterFrameHook != nullptr) afterFrameHook();
  }
  ShutdownApp(instance);
  return exitCode;
}

// Takes the pointer by reference and nulls it, so a second call does nothing.
template <typename T>
static void Release(T*& object) {
  if (object == nullptr) return;
  object->Release();
  object = nullptr;
}

// Playback stops before the segments are unloaded, and unloading needs the performance, so that is
// closed and released after them. COM is closed last, once no audio object is left.
void ReleaseAudio() {
  if (performance != nullptr) performance->Stop(nullptr, nullptr, 0, 0);
  for (int32_t slot = 0; slot < soundCount; ++slot) {
    if (soundSegments[slot] != nullptr && performance != nullptr) {
      soundSegments[slot]->Unload(performance);
    }
    Release(soundStates[slot]);
    Release(soundSegments[slot]);
  }
  Release(musicLoader);
  Release(soundPath);
  Release(defaultAudioPath);
  if (performance != nullptr) performance->CloseDown();
  Release(performance);
  CoUninitialize();
}

// The device is unacquired before its last reference goes.
static void ReleaseDevice(IDirectInputDevice8A*& device) {
  if (device == nullptr) return;
  device->Unacquire();
  Release(device);
}

void ReleaseInput() {
  ReleaseDevice(joystickDevice);
  ReleaseDevice(keyboardDevice);
  Release(directInput);
}

// Objects made from the device go before it, and the device before the Direct3D object that
// created it.
static void ReleaseGraphics() {
  if (sprite != nullptr) sprite->OnLostDevice();
  Release(sprite);
  Release(textFont);
  Release(atlasTexture);
  Release(d3dDevice);
  Release(d3d);
}

void ShutdownApp(HINSTANCE instance) {
  ReleaseAudio();
  ReleaseInput();
  ReleaseGraphics();
  // Windows refuses this while a window of the class still exists, so it belongs after the loop
  // has ended.
  UnregisterClassA(kMainClassName, instance);
}
