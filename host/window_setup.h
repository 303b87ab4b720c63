// The game's one window: its class, its creation and its procedure.
#pragma once

#include "platform/window.h"

// The outer size of the window, and the picture it is centred for.
constexpr int32_t kMainWindowWidth = 646;
constexpr int32_t kMainWindowHeight = 512;
constexpr int32_t kPictureWidth = 640;
constexpr int32_t kPictureHeight = 480;

extern const char kMainClassName[];  // "MainClass"
extern const char kMainCaption[];    // the title bar's text, Shift-JIS

// Registers the class and makes the window, hidden, into hMainWnd; false
// when either fails.
bool CreateMainWindow(HINSTANCE instance);

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
