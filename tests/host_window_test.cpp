// The main window: its size and place, its caption and class, and the
// messages it answers, from the procedure itself and through SDL's events.
#include <SDL.h>
#include <gtest/gtest.h>

#include "flow/settings.h"
#include "host/window.h"
#include "host/window_setup.h"
#include "platform/faults.h"
#include "platform/window.h"
#include "tests/support/host_app_fixture.h"

namespace {

// Each test starts with the window created but not yet shown. Tests that need it visible or active
// call ShowWindow themselves.
class MainWindow : public HostAppTest {
 protected:
  void SetUp() override {
    HostAppTest::SetUp();
    ASSERT_TRUE(CreateMainWindow(GetModuleHandleA(nullptr)));
    ASSERT_NE(hMainWnd, nullptr);
  }
  // Dispatches every waiting message; how many there were.
  int Pump(MSG* last = nullptr) {
    int count = 0;
    MSG msg{};
    // Unlike GetMessage, PeekMessage also returns true for WM_QUIT, so the loop has to look for
    // it. The quit is counted and copied to last before the loop ends. With no message waiting,
    // last is left as it was.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      if (last != nullptr) *last = msg;
      count += 1;
      if (msg.message == WM_QUIT) break;
    }
    return count;
  }
  // SDL events name their window by this number, so the pushed events need it to reach the main
  // window.
  uint32_t SdlId() {
    SDL_Window* sdl = BorrowSdlWindow(hMainWnd);
    ReturnSdlWindow(sdl);
    return SDL_GetWindowID(sdl);
  }
  void PushWindowEvent(uint8_t event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SdlId();
    e.window.event = event;
    // SDL_PushEvent gives 1 when the event was queued, 0 when it was filtered out. The window sees
    // nothing of it until Pump runs.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SdlId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    // The scan code is derived from the key, so that both fields agree as in a real key press.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Destroying the window must have cleared the global handle, and the quit must carry exit code
  // 0.
  void ExpectClosedWithQuit(const MSG& last) {
    EXPECT_EQ(hMainWnd, nullptr);
    EXPECT_EQ(last.message, WM_QUIT);
    EXPECT_EQ(last.wParam, 0u);
  }
};

TEST_F(MainWindow, IsCentredForThePictureAt646By512) {
  const int32_t screenW = GetSystemMetrics(SM_CXSCREEN);
  const int32_t screenH = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_GT(screenW, 0);
  RECT r{};
  ASSERT_TRUE(GetWindowRect(hMainWnd, &r));
  // The place is worked out from the 640 x 480 picture, not from the 646 x 512 window. On a 1920 x
  // 1080 screen that gives left 640 and top 300.
  EXPECT_EQ(r.left, (screenW - 640) / 2);
  EXPECT_EQ(r.top, (screenH - 480) / 2);
  EXPECT_EQ(r.right - r.left, 646);
  EXPECT_EQ(r.bottom - r.top, 512);
  // The frame takes its border and caption out of the inside.
  RECT client{};
  ASSERT_TRUE(GetClientRect(hMainWnd, &client));
  // For an inside of 640 x 480 the border takes 3 on each side and the caption 26: 646 - 6 = 640
  // and 512 - 6 - 26 = 480.
  EXPECT_EQ(client.right, 646 - 2 * kWindowBorder);
  EXPECT_EQ(client.bottom, 512 - 2 * kWindowBorder - kWindowCaption);
  // On the screen the 640 x 480 client area is centred, before and after it
  // is shown: a window manager puts its frame around it.
  SDL_Window* sdl = BorrowSdlWindow(hMainWnd);
  ASSERT_NE(sdl, nullptr);
  // The first round checks the hidden window. The second shows it and handles the waiting events
  // before it asks for the position again.
  for (int shown = 0; shown < 2; ++shown) {
    if (shown == 1) {
      ShowWindow(hMainWnd, SW_SHOWNORMAL);
      Pump();
    }
    int x = 0, y = 0;
    SDL_GetWindowPosition(sdl, &x, &y);
    EXPECT_EQ(x, (screenW - client.right) / 2) << shown;
    EXPECT_EQ(y, (screenH - client.bottom) / 2) << shown;
  }
  ReturnSdlWindow(sdl);
}

// For this style the rectangle comes back unchanged, so a size passed through AdjustWindowRect
// remains the outer size of the window.
TEST_F(MainWindow, SystemMenuStyleIsNotAdjusted) {
  RECT r{0, 0, 646, 512};
  AdjustWindowRect(&r, WS_SYSMENU, 0);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 646);
  EXPECT_EQ(r.bottom, 512);
}

TEST_F(MainWindow, HasItsCaptionAndStartsHiddenAndInactive) {
  EXPECT_STREQ(WindowTitle(hMainWnd), "ヴァルンホルト");
  EXPECT_FALSE(IsWindowVisible(hMainWnd));
  EXPECT_EQ(windowActive, 0);
  ShowWindow(hMainWnd, SW_SHOWNORMAL);
  EXPECT_TRUE(IsWindowVisible(hMainWnd));
  // Set by ShowWindow itself, as no messages have been pumped yet.
  EXPECT_EQ(windowActive, 1);
}

TEST_F(MainWindow, ClassStaysRegisteredWhileTheWindowLives) {
  // As in Windows, a class cannot be unregistered while one of its windows exists. The same call
  // succeeds once the window is destroyed.
  EXPECT_FALSE(UnregisterClassA(kMainClassName, GetModuleHandleA(nullptr)));
  DestroyWindow(hMainWnd);
  EXPECT_EQ(hMainWnd, nullptr);
  EXPECT_TRUE(UnregisterClassA(kMainClassName, GetModuleHandleA(nullptr)));
}

TEST_F(MainWindow, ActivationFollowsTheLowWord) {
  struct Case {
    WPARAM wParam;
    uint8_t active;
  };
  const Case cases[] = {
      {WA_ACTIVE, 1},
      {WA_INACTIVE, 0},
      {2, 1},                    // activated by a click
      {(1u << 16) | WA_ACTIVE, 1},
      {(1u << 16) | WA_INACTIVE, 0},  // the high word (minimised) does not count
  };
  for (const Case& c : cases) {
    // Starts from the opposite value, so that a message which changes nothing cannot pass. In the
    // last row wParam is 65536: not zero as a whole, but its low word is, so the window counts as
    // inactive.
    windowActive = c.active ? 0 : 1;
    MainWndProc(hMainWnd, WM_ACTIVATE, c.wParam, 0);
    EXPECT_EQ(windowActive, c.active) << "wParam " << c.wParam;
  }
}

TEST_F(MainWindow, FocusEventsSwitchTheGameOffAndOn) {
  // Makes the window active first, so that the lost focus has something to change.
  ShowWindow(hMainWnd, SW_SHOWNORMAL);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Pump();
  EXPECT_EQ(windowActive, 0);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Pump();
  EXPECT_EQ(windowActive, 1);
}

TEST_F(MainWindow, EscapeAsksTheWindowToClose) {
  EXPECT_EQ(MainWndProc(hMainWnd, WM_KEYDOWN, VK_ESCAPE, 0), 0);
  MSG msg{};
  // The close request is posted, not carried out at once: the window still exists and its handle
  // can be compared.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CLOSE);
  EXPECT_EQ(msg.hwnd, hMainWnd);
  // Other keys pass by.
  MainWndProc(hMainWnd, WM_KEYDOWN, VK_RETURN, 0);
  MainWndProc(hMainWnd, WM_KEYDOWN, 'Z', 0);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MainWindow, EscapeKeyClosesAndQuits) {
  ShowWindow(hMainWnd, SW_SHOWNORMAL);
  PushKey(SDLK_ESCAPE);
  MSG last{};
  // The exact count also shows that nothing else was waiting, neither from ShowWindow nor a
  // character message made by TranslateMessage.
  EXPECT_EQ(Pump(&last), 3);  // the key, the close request, the quit
  ExpectClosedWithQuit(last);
}

TEST_F(MainWindow, OtherKeysLeaveItOpen) {
  ShowWindow(hMainWnd, SW_SHOWNORMAL);
  PushKey(SDLK_z);
  PushKey(SDLK_RETURN);
  PushKey(SDLK_LEFT);
  // One message for each key, with no close request among them.
  EXPECT_EQ(Pump(), 3);
  EXPECT_NE(hMainWnd, nullptr);
}

TEST_F(MainWindow, CloseBoxClosesAndQuits) {
  ShowWindow(hMainWnd, SW_SHOWNORMAL);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  MSG last{};
  // The close request and the quit; no key message comes before them here.
  EXPECT_EQ(Pump(&last), 2);
  ExpectClosedWithQuit(last);
}

TEST_F(MainWindow, PostedCloseDestroysTheWindowBeforeTheQuit) {
  PostMessageA(hMainWnd, WM_CLOSE, 0, 0);
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  ASSERT_EQ(msg.message, WM_CLOSE);
  DispatchMessageA(&msg);
  // The window is gone as soon as the close message has been dispatched, before the quit is taken
  // from the queue.
  EXPECT_EQ(hMainWnd, nullptr);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MainWindow, CursorIsHiddenOnlyInFullScreen) {
  HWND window = hMainWnd;
  fullscreenAtStart = 1;
  // A result of 1 tells Windows that the cursor has been dealt with. The last argument, 1, is the
  // hit code for the client area.
  EXPECT_EQ(MainWndProc(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), 1), 1);
  EXPECT_EQ(GetCursor(), nullptr);
  // The setting changed on the title does not count before the next start.
  fullscreenSetting = 0;
  MainWndProc(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), 1);
  EXPECT_EQ(GetCursor(), nullptr);

  fullscreenAtStart = 0;
  // Outside full screen the procedure returns 0 and a cursor is set again.
  EXPECT_EQ(MainWndProc(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), 1), 0);
  EXPECT_NE(GetCursor(), nullptr);
}

// The same rule reached through SDL: the motion event must lead to a cursor message, and in full
// screen that hides the cursor.
TEST_F(MainWindow, MouseOverTheWindowAsksForTheCursor) {
  fullscreenAtStart = 1;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SdlId();
  e.motion.x = 100;
  e.motion.y = 100;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  Pump();
  EXPECT_EQ(GetCursor(), nullptr);
}

// Built on the plain host fixture, because the set-up of MainWindow would already have created the
// window.
class MainWindowFailure : public HostAppTest {};

TEST_F(MainWindowFailure, ClassOrWindowFailingGivesFalse) {
  struct Case {
    bool PlatformFaults::*fault;
    const char* name;
  };
  const Case cases[] = {
      {&PlatformFaults::registerClass, "class"},
      {&PlatformFaults::createWindow, "window"},
  };
  for (const Case& c : cases) {
    ClearPlatformFaults();
    // Removes a class left by an earlier round or test, so that registration is really tried
    // again. The result is ignored, as there may be none.
    UnregisterClassA(kMainClassName, GetModuleHandleA(nullptr));
    platformFaults.*c.fault = true;
    EXPECT_FALSE(CreateMainWindow(GetModuleHandleA(nullptr))) << c.name;
    // Whichever step fails, the global handle must stay null.
    EXPECT_EQ(hMainWnd, nullptr) << c.name;
  }
}

}  // namespace
