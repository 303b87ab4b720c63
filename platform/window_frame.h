// What the window manager is asked for around a window: used by the layer's
// windows only.
#pragma once

struct SDL_Window;

// Asks for a title bar whose only control is the close box, and a border
// that does not size the window, where the window manager takes such hints
// (the Motif hints on X11); elsewhere nothing changes.
void AskForCloseControlOnly(SDL_Window* sdl);
