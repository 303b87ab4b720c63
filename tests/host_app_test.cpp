// The program from start to quit: the start-up in its order, the failure
// messages, the main loop with its frames and messages, the recovery of a
// lost device, and the shutdown.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "flow/clock.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "host/app.h"
#include "host/graphics.h"
#include "host/graphics_setup.h"
#include "host/input.h"
#include "host/input_devices.h"
#include "host/sound.h"
#include "host/sound_setup.h"
#include "host/window.h"
#include "host/window_setup.h"
#include "platform/faults.h"
#include "platform/graphics_record.h"
#include "platform/timer.h"
#include "tests/support/host_app_fixture.h"
#include "tests/support/test_audio.h"

namespace {

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

bool ClassIsRegistered() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = kMainClassName;
  if (RegisterClassExA(&wc) == 0) return true;
  UnregisterClassA(kMainClassName, Instance());
  return false;
}

void ExpectInputAndAudioReleased() {
  EXPECT_EQ(directInput, nullptr);
  EXPECT_EQ(keyboardDevice, nullptr);
  EXPECT_EQ(joystickDevice, nullptr);
  EXPECT_EQ(performance, nullptr);
  EXPECT_EQ(musicLoader, nullptr);
  EXPECT_EQ(soundPath, nullptr);
  EXPECT_EQ(defaultAudioPath, nullptr);
}

void ExpectGraphicsReleased() {
  EXPECT_EQ(d3d, nullptr);
  EXPECT_EQ(d3dDevice, nullptr);
  EXPECT_EQ(atlasTexture, nullptr);
  EXPECT_EQ(sprite, nullptr);
  EXPECT_EQ(textFont, nullptr);
}

// What a run saw, frame by frame, through the loop's hook.
struct RunLog {
  int frames;
  int closeAfter;  // frames before the window is asked to close
  int loseFrom, loseUntil;  // frames over which the device stays lost
  int resetCallsAt[16];     // after each frame
  int failedScenesAt[16];
  bool visibleAtFirstFrame;
  bool objectsAtFirstFrame;
};
RunLog runLog;

void StartRunLog() {
  runLog = RunLog{};
  runLog.loseFrom = runLog.loseUntil = -1;
}

void LogFrame() {
  RunLog& r = runLog;
  r.frames += 1;
  if (r.frames == 1) {
    r.visibleAtFirstFrame = IsWindowVisible(hMainWnd) != 0;
    r.objectsAtFirstFrame = d3d != nullptr && d3dDevice != nullptr && atlasTexture != nullptr &&
                            sprite != nullptr && textFont != nullptr;
  }
  if (r.frames < 16) {
    r.resetCallsAt[r.frames] = graphicsCounts.resetCalls;
    r.failedScenesAt[r.frames] = graphicsCounts.failedBeginScenes;
  }
  platformFaults.deviceLost = r.frames >= r.loseFrom && r.frames < r.loseUntil;
  if (r.frames == r.closeAfter) PostMessageA(hMainWnd, WM_CLOSE, 0, 0);
}

class App : public HostAppTest {
 protected:
  void SetUp() override {
    HostAppTest::SetUp();
    StartRunLog();
    currentScene = 0;
    sleepMs = 5;
  }
  int Run(int closeAfter) {
    runLog.closeAfter = closeAfter;
    afterFrameHook = LogFrame;
    return WinMain(Instance(), nullptr, "ignored", 0);
  }
};

TEST_F(App, RunsFramesUntilTheWindowClosesThenShutsDown) {
  EXPECT_EQ(Run(5), 0);
  // The close request waits for its pass; no frame runs after it.
  EXPECT_EQ(runLog.frames, 5);
  EXPECT_EQ(graphicsCounts.presents, 5);
  EXPECT_TRUE(runLog.visibleAtFirstFrame);
  EXPECT_TRUE(runLog.objectsAtFirstFrame);
  EXPECT_EQ(currentScene, SceneTitle);
  EXPECT_EQ(hMainWnd, nullptr);
  ExpectInputAndAudioReleased();
  ExpectGraphicsReleased();
  EXPECT_FALSE(ClassIsRegistered());
  EXPECT_EQ(messageBoxRecord.count, 0);
}

TEST_F(App, SettingsAreReadBeforeTheGraphicsAreMade) {
  FILE* f = std::fopen("game/data_window.dat", "wb");
  ASSERT_NE(f, nullptr);
  std::fputc(1, f);
  std::fclose(f);
  EXPECT_EQ(Run(1), 0);
  EXPECT_EQ(fullscreenAtStart, 1);
  EXPECT_EQ(presentParams.Windowed, 0);
  EXPECT_EQ(presentParams.BackBufferWidth, 640u);
}

TEST_F(App, FirstStepIsMeasuredFromTheEndOfTheStartUp) {
  SetManualTick(true, 1000);
  lastTick = 0;
  frameDt = 1.0;
  EXPECT_EQ(Run(1), 0);
  SetManualTick(false, 0);
  EXPECT_EQ(frameDt, 0.0);
}

TEST_F(App, WaitingMessagesComeBeforeTheNextFrame) {
  runLog.closeAfter = 2;
  afterFrameHook = [] {
    // After frame 2: the ten messages posted after frame 1 were all taken first.
    MSG msg{};
    if (runLog.frames == 1) {
      EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
    LogFrame();
    if (runLog.frames == 1) {
      for (int i = 0; i < 10; ++i) PostMessageA(hMainWnd, 0x0400, 0, 0);
    }
  };
  EXPECT_EQ(WinMain(Instance(), nullptr, "", 0), 0);
  EXPECT_EQ(runLog.frames, 2);
}

TEST_F(App, LostDeviceIsResetEveryFrameUntilItComesBack) {
  runLog.loseFrom = 2;   // lost from frame 3's device test on
  runLog.loseUntil = 5;  // back for frame 6's
  EXPECT_EQ(Run(8), 0);
  for (int f = 1; f <= 8; ++f) {
    // Frame 3 to 6 each try a reset; only frame 6's takes.
    const int tries = f < 3 ? 0 : f <= 6 ? f - 2 : 4;
    EXPECT_EQ(runLog.resetCallsAt[f], tries) << "frame " << f;
  }
  EXPECT_EQ(graphicsCounts.resets, 1);
  // Frames 4 to 6 drew on a lost device and showed nothing; 7 and 8 draw again.
  EXPECT_EQ(runLog.failedScenesAt[3], 0);
  EXPECT_EQ(runLog.failedScenesAt[6], 3);
  EXPECT_EQ(runLog.failedScenesAt[8], 3);
  EXPECT_EQ(messageBoxRecord.count, 0);
}

class AppWithGraphics : public HostAppTest {
 protected:
  void SetUp() override {
    HostAppTest::SetUp();
    ASSERT_TRUE(CreateMainWindow(Instance()));
    ShowWindow(hMainWnd, SW_SHOWNORMAL);
    ASSERT_EQ(InitGraphics(), S_OK);
  }
};

TEST_F(AppWithGraphics, ResetLetsTheBatchAndFontGoFirst) {
  platformFaults.deviceLost = true;
  EXPECT_LT(d3dDevice->TestCooperativeLevel(), 0);
  platformFaults.deviceLost = false;
  ResetLostDevice();
  // The device refuses a reset while either still holds device objects.
  EXPECT_EQ(graphicsCounts.resets, 1);
  EXPECT_EQ(d3dDevice->TestCooperativeLevel(), S_OK);
  EXPECT_TRUE(sprite->ready);
  EXPECT_TRUE(textFont->ready);
  EXPECT_EQ(presentParams.BackBufferWidth, d3dDevice->params.BackBufferWidth);
}

TEST_F(AppWithGraphics, ShutdownReleasesEverythingThereIsAndNullsIt) {
  StartTestAudio();
  PlaySoundSlot(SoundTitleMusic);
  PlaySoundSlot(SoundJump);
  ASSERT_GT(PlayingSoundCount(), 0);
  ASSERT_GE(InitInput(Instance()), 0);
  // Kept past the shutdown to see how each was left.
  IDirectInputDevice8A* keyboard = keyboardDevice;
  ID3DXSprite* batch = sprite;
  keyboard->AddRef();
  batch->AddRef();
  ASSERT_TRUE(keyboard->acquired);

  DestroyWindow(hMainWnd);
  ShutdownApp(Instance());
  EXPECT_EQ(PlayingSoundCount(), 0);
  EXPECT_EQ(LiveSegmentStates(), 0);
  for (int i = 0; i < soundCount; ++i) {
    EXPECT_EQ(soundSegments[i], nullptr);
    EXPECT_EQ(soundStates[i], nullptr);
  }
  ExpectInputAndAudioReleased();
  ExpectGraphicsReleased();
  EXPECT_FALSE(ClassIsRegistered());
  EXPECT_FALSE(keyboard->acquired);
  EXPECT_FALSE(batch->ready);  // let go of its device objects first
  keyboard->Release();
  batch->Release();
}

TEST_F(AppWithGraphics, ShutdownSkipsWhatWasNeverMade) {
  // As after a font that failed: the rest exists, the font does not.
  textFont->Release();
  textFont = nullptr;
  soundSegments[SoundClear] = CreateTestSegment(SegmentWave);
  DestroyWindow(hMainWnd);
  ShutdownApp(Instance());
  EXPECT_EQ(soundSegments[SoundClear], nullptr);
  ExpectGraphicsReleased();
  ShutdownApp(Instance());  // a second time finds nothing to release
  ExpectGraphicsReleased();
}

class StartFailure : public App {};

TEST_F(StartFailure, ShowsOneMessageAndEndsWithoutTheGame) {
  struct Case {
    const char* step;
    bool PlatformFaults::*fault;  // null: the atlas file is missing
    const char* text;
    bool windowShown;
    int made;  // how many of d3d, the font, the keyboard, the performance exist after
  };
  const Case cases[] = {
      {"window", &PlatformFaults::createWindow, "アプリケーションの初期化を失敗しました(´･ω･`)",
       false, 0},
      {"graphics", nullptr, "DirectX Graphicsの初期化を失敗しました(´･ω･`)", true, 1},
      {"input", &PlatformFaults::createKeyboard, "DirectX Inputの初期化を失敗しました(´･ω･`)",
       true, 2},
      {"sound", &PlatformFaults::createPerformance, "DirectX Musicの初期化を失敗しました(´･ω･`)",
       true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ClearPlatformFaults();
    ClearMessageBoxRecord();
    StartRunLog();
    currentScene = 0;
    if (c.fault != nullptr) platformFaults.*c.fault = true;
    else RemoveAtlas();
    EXPECT_EQ(Run(1), 0);
    EXPECT_EQ(runLog.frames, 0);
    EXPECT_EQ(currentScene, 0);  // the game itself never started
    EXPECT_EQ(messageBoxRecord.count, 1);
    EXPECT_STREQ(messageBoxRecord.text, c.text);
    EXPECT_STREQ(messageBoxRecord.caption, "初期化失敗");
    EXPECT_EQ(messageBoxRecord.owner, nullptr);
    EXPECT_EQ(messageBoxRecord.type, MB_OK);
    // Nothing is released: the window stays as it was.
    EXPECT_EQ(hMainWnd != nullptr && IsWindowVisible(hMainWnd), c.windowShown);
    // What the earlier steps made is kept; the later steps never ran.
    const bool made[] = {d3d != nullptr, textFont != nullptr, keyboardDevice != nullptr,
                         performance != nullptr};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(made[i], i < c.made) << "object " << i;
    if (c.fault == nullptr) PutAtlas();
    ClearPlatformFaults();
    if (hMainWnd != nullptr) DestroyWindow(hMainWnd);
    ShutdownApp(Instance());
    ClearMessageQueue();
  }
}

// With no font at all the font cannot be made, so the graphics set-up fails as
// with any other missing piece; the line naming the package that brings a
// font comes first, then the failure message.
TEST_F(StartFailure, WithoutAnyFontThePackageIsNamedBeforeTheMessage) {
  const std::string config = folder.path() + "/fonts.conf";
  std::FILE* f = std::fopen(config.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", f);
  std::fclose(f);
  const char* before = std::getenv("FONTCONFIG_FILE");
  const std::string kept = before != nullptr ? before : "";
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  testing::internal::CaptureStderr();
  const int exitCode = Run(1);
  const std::string said = testing::internal::GetCapturedStderr();
  if (before != nullptr) setenv("FONTCONFIG_FILE", kept.c_str(), 1);
  else unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(runLog.frames, 0);
  EXPECT_EQ(textFont, nullptr);
  EXPECT_STREQ(messageBoxRecord.text, "DirectX Graphicsの初期化を失敗しました(´･ω･`)");
  const size_t named = said.find("fonts-ipafont-gothic");
  const size_t failed = said.find("DirectX Graphics");
  ASSERT_NE(named, std::string::npos) << said;
  ASSERT_NE(failed, std::string::npos) << said;
  EXPECT_LT(named, failed) << said;
  EXPECT_EQ(said.rfind('\n', named), std::string::npos) << "the package's line comes first: " << said;
}

}  // namespace
