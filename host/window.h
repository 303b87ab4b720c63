// The main window as the game sees it.
#pragma once
#include <cstdint>

#include "platform/window.h"

extern HWND hMainWnd;         // null until the window exists
extern uint8_t windowActive;  // 1 while the main window is active
