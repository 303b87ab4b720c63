// This file is UTF-8; the build compiles its strings to Shift-JIS constants.
#include "host/window_setup.h"

#include "flow/settings.h"
#include "host/window.h"

const char kMainClassName[] = "MainClass";
const char kMainCaption[] = "ヴァルンホルト";

constexpr int kAppIcon = 101;

bool CreateMainWindow(HINSTANCE instance) {
  ImmDisableIME(static_cast<DWORD>(-1));

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(WNDCLASSEXA);
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kAppIcon));
  wc.hIconSm = static_cast<HICON>(
      LoadImageA(instance, MAKEINTRESOURCEA(kAppIcon), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW());
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = kMainClassName;
  if (RegisterClassExA(&wc) == 0) return false;

  // The system-menu style alone has no frame bits, so this leaves the
  // rectangle as it is; the frame the window gets comes out of its inside.
  RECT r{0, 0, kMainWindowWidth, kMainWindowHeight};
  AdjustWindowRect(&r, WS_SYSMENU, 0);
  const int32_t x = (GetSystemMetrics(SM_CXSCREEN) - kPictureWidth) / 2;
  const int32_t y = (GetSystemMetrics(SM_CYSCREEN) - kPictureHeight) / 2;
  hMainWnd = CreateWindowExA(0, kMainClassName, kMainCaption, WS_SYSMENU, x, y, r.right, r.bottom,
                             nullptr, nullptr, instance, nullptr);
  return hMainWnd != nullptr;
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      hMainWnd = nullptr;
      return 0;
    case WM_ACTIVATE:
      windowActive = LOWORD(wParam) != WA_INACTIVE ? 1 : 0;
      break;
    case WM_SETCURSOR:
      // In full screen the picture has no use for a pointer.
      if (fullscreenAtStart != 0) {
        SetCursor(nullptr);
        return 1;
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) PostMessageA(window, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
