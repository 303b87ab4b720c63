// The program's entry: start-up, the main loop and the shutdown.
#pragma once

#include "platform/window.h"

// Starts the game, runs it until the window is closed and shuts it down;
// the exit code. A set-up that fails shows its message and returns 0.
// Only the instance is used.
int WinMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand);

// Releases every platform object that exists, audio, input, then graphics,
// nulling each, and unregisters the window class.
void ShutdownApp(HINSTANCE instance);

// The audio part of the shutdown: stops everything, unloads and releases
// every segment, state, path, the loader and the performance, nulling each.
void ReleaseAudio();

// The input part of the shutdown: unacquires and releases the controller and
// the keyboard, then the input object, nulling each.
void ReleaseInput();

// The pieces of the loop.
// Takes and dispatches one message; false when none was waiting, and *quit
// when it was the quit message (its code in *exitCode).
bool HandleOneMessage(bool* quit, int* exitCode);
// Sleep, input, game step, drawing, then the device test.
void RunFrame();
// Resets a lost device, the sprite batch and the font letting go of their
// device objects around it; the reset's own result does not matter, the
// next frame's test tells.
void ResetLostDevice();

// Called after every frame of the main loop when set (tests end the loop
// through it).
extern void (*afterFrameHook)();
