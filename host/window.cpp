/*
 * Holds the main window's handle and whether it is active.
 */
#include "host/window.h"

HWND hMainWnd = nullptr;
uint8_t windowActive = 0;
