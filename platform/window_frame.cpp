#include "platform/window_frame.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

// The Motif window-manager hints as X11 window managers read them from the
// _MOTIF_WM_HINTS property: five 32-bit items, the flags saying which of the
// next fields count.
constexpr long kHintsFunctions = 1L << 0;
constexpr long kHintsDecorations = 1L << 1;
constexpr long kFunctionMove = 1L << 2;
constexpr long kFunctionClose = 1L << 5;
constexpr long kDecorationBorder = 1L << 1;
constexpr long kDecorationTitle = 1L << 3;
constexpr long kDecorationMenu = 1L << 4;

void AskForCloseControlOnly(SDL_Window* sdl) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (sdl == nullptr || !SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  // Moved and closed, nothing else: no minimising, maximising or sizing. The
  // title bar keeps its window menu, as a system-menu window has one.
  long items[5] = {kHintsFunctions | kHintsDecorations, kFunctionMove | kFunctionClose,
                   kDecorationBorder | kDecorationTitle | kDecorationMenu, 0, 0};
  XChangeProperty(display, info.info.x11.window, hints, hints, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(items), 5);
  XFlush(display);
}
