/*
 * Answers the Win32 window, message, cursor and message box calls by way of SDL. Classes and
 * windows live in small static tables, and a window's handle is the address of its slot, which
 * Live looks up before the window is used. PeekMessageA drives the input: it drains SDL's events,
 * which are either posted to the queue or delivered at once to the window procedure, and then
 * hands out the oldest message for DispatchMessageA to deliver. A class must be registered before
 * a window can be created from it.
 */
#include "platform/window.h"

#include <SDL.h>
#include <iconv.h>

#include <cstdio>
#include <cstring>

#include "platform/faults.h"
#include "platform/window_frame.h"

// Instances, cursors and icons hold no data of their own; the address of one static object of each
// kind serves as the handle.
struct PlatformInstance {
  int32_t unused;
};
struct PlatformCursor {
  int32_t unused;
};
struct PlatformIcon {
  int32_t unused;
};

constexpr int kClassNameBytes = 64;
constexpr int kTitleBytes = 256;

struct WindowClass {
  bool used;
  char name[kClassNameBytes];
  WNDCLASSEXA record;
};

// One slot of the window table. It is free only when live is false and sdl is null; a destroyed
// window whose SDL window is still borrowed keeps its slot.
struct PlatformWindow {
  bool live;            // the handle is a window
  SDL_Window* sdl;      // may outlive the window while borrowed
  // Calls of BorrowSdlWindow not yet matched by ReturnSdlWindow.
  int32_t borrowers;
  const WindowClass* windowClass;
  // The rectangle asked for at creation, frame included; it is not updated when the window moves.
  RECT outer;
  bool visible;
  bool active;
  char title[kTitleBytes];
};

constexpr int kClassCount = 4;
constexpr int kWindowCount = 4;
static WindowClass classes[kClassCount];
static PlatformWindow windows[kWindowCount];

static PlatformInstance programInstance;
static PlatformCursor arrowCursor;
static PlatformIcon programIcon;
static HCURSOR currentCursor = &arrowCursor;
static bool imeDisabled = false;

constexpr int kQueueLength = 64;
static MSG queue[kQueueLength];
static int queueCount = 0;
// Kept apart from the queue so that WM_QUIT comes out only after the posted messages have been
// taken.
static bool quitPending = false;
static int32_t quitCode = 0;

MessageBoxRecord messageBoxRecord;

HINSTANCE GetModuleHandleA(const char*) { return &programInstance; }

// ---- Text ----------------------------------------------------------------

// Shift-JIS to UTF-8, cut short to fit; an unconvertible byte ends the text.
static void ShiftJisToUtf8(const char* text, char* out, size_t outSize) {
  out[0] = '\0';
  if (text == nullptr || outSize == 0) return;
  iconv_t converter = iconv_open("UTF-8", "CP932");
  // With no converter the bytes are passed on as they are.
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    std::snprintf(out, outSize, "%s", text);
    return;
  }
  char* in = const_cast<char*>(text);
  size_t inLeft = std::strlen(text);
  char* dst = out;
  // One byte is held back for the terminator. iconv moves dst along as it writes, so the text ends
  // properly even when the conversion stops early.
  size_t dstLeft = outSize - 1;
  iconv(converter, &in, &inLeft, &dst, &dstLeft);
  *dst = '\0';
  iconv_close(converter);
}

// ---- Classes -------------------------------------------------------------

static WindowClass* FindClass(const char* name) {
  if (name == nullptr) return nullptr;
  for (WindowClass& c : classes) {
    if (c.used && std::strcmp(c.name, name) == 0) return &c;
  }
  return nullptr;
}

// Returns 0 when refused: a wrong record size, no procedure, a name missing, already taken or
// longer than 63 bytes, or no free slot among the four.
ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (platformFaults.registerClass || wc == nullptr || wc->cbSize != sizeof(WNDCLASSEXA) ||
      wc->lpfnWndProc == nullptr || wc->lpszClassName == nullptr ||
      std::strlen(wc->lpszClassName) >= kClassNameBytes || FindClass(wc->lpszClassName) != nullptr) {
    return 0;
  }
  for (int i = 0; i < kClassCount; ++i) {
    WindowClass& c = classes[i];
    if (c.used) continue;
    c.used = true;
    std::snprintf(c.name, sizeof c.name, "%s", wc->lpszClassName);
    c.record = *wc;
    // The caller's string may not outlive the call, so the stored record points at the slot's own
    // copy.
    c.record.lpszClassName = c.name;
    c.record.lpszMenuName = nullptr;
    // Slot 2 gives 0xC002; the base keeps slot 0 from returning 0, which means failure.
    return static_cast<ATOM>(0xC000 + i);
  }
  return 0;
}

BOOL UnregisterClassA(const char* name, HINSTANCE) {
  WindowClass* c = FindClass(name);
  if (c == nullptr) return 0;
  for (const PlatformWindow& w : windows) {
    // A live window calls its procedure through this slot, so the class cannot go before the
    // window does.
    if (w.live && w.windowClass == c) return 0;
  }
  *c = WindowClass{};
  return 1;
}

// ---- Windows -------------------------------------------------------------

static PlatformWindow* Live(HWND window) {
  // Compares addresses and never reads through the handle, so null or a pointer from elsewhere
  // simply gives null.
  for (PlatformWindow& w : windows) {
    if (&w == window && w.live) return &w;
  }
  return nullptr;
}

static HWND WindowOfSdl(uint32_t sdlId) {
  SDL_Window* sdl = SDL_GetWindowFromID(sdlId);
  if (sdl == nullptr) return nullptr;
  for (PlatformWindow& w : windows) {
    if (w.live && w.sdl == sdl) return &w;
  }
  return nullptr;
}

// Runs the window procedure before returning. The procedure may call back into these functions and
// even destroy the window, so callers set the window's state first.
static LRESULT Deliver(PlatformWindow* w, UINT message, WPARAM wParam, LPARAM lParam) {
  return w->windowClass->record.lpfnWndProc(w, message, wParam, lParam);
}

static void DropSdlWindow(PlatformWindow* w) {
  // Called both when the window is destroyed and when a borrower returns it; whichever comes last
  // finds all three conditions met and frees the SDL window.
  if (w->sdl == nullptr || w->live || w->borrowers > 0) return;
  SDL_DestroyWindow(w->sdl);
  w->sdl = nullptr;
  // Balances the SDL_InitSubSystem made for this window in CreateWindowExA.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A small picture for the title bar and the task list: a blade across a disc.
static void SetProgramIcon(SDL_Window* sdl) {
  constexpr int kSize = 32;
  static uint32_t pixels[kSize * kSize];
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Doubled coordinates put the centre between pixels 15 and 16 without fractions: x = 15
      // gives -1 and x = 16 gives 1. The disc's radius is then 31.
      const int dx = 2 * x - kSize + 1, dy = 2 * y - kSize + 1;
      uint32_t p = 0;
      if (dx * dx + dy * dy <= (kSize - 1) * (kSize - 1)) p = 0xFF1C2E6Au;
      const int along = x + y, across = x - y;
      // Later shapes paint over earlier ones: pixel (7, 7) has along 14 and across 0, so it is
      // first blade, then crosspiece.
      if (across >= -1 && across <= 1 && along >= 10 && along <= 56) p = 0xFFE8ECF4u;
      if (along >= 14 && along <= 16 && across >= -6 && across <= 6) p = 0xFFD8A830u;
      pixels[y * kSize + x] = p;
    }
  }
  // The surface uses the pixels in place, so they must outlive it; SDL takes its own copy for the
  // window, and the surface can be freed straight after.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, kSize, kSize, 32, kSize * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(sdl, icon);
  SDL_FreeSurface(icon);
}

// Never made for OpenGL: the device has SDL put its software picture into
// the window as it is, so SDL never makes the window anew for a renderer of
// its own, and the frame hints that a window manager reads as the window
// comes up stay with it.
static SDL_Window* MakeSdlWindow(const char* title, int32_t x, int32_t y, int32_t w, int32_t h) {
  return SDL_CreateWindow(title, x, y, w, h, SDL_WINDOW_HIDDEN);
}

// Makes the window hidden and sends WM_CREATE before returning; ShowWindow brings it up. Styles,
// parent, menu and instance are ignored. Null means an unknown class, no free slot or a failure in
// SDL.
HWND CreateWindowExA(DWORD, const char* className, const char* caption, DWORD, int32_t x,
                     int32_t y, int32_t width, int32_t height, HWND, HMENU, HINSTANCE, void*) {
  const WindowClass* c = FindClass(className);
  if (c == nullptr || platformFaults.createWindow) return nullptr;
  PlatformWindow* w = nullptr;
  for (PlatformWindow& slot : windows) {
    if (!slot.live && slot.sdl == nullptr) {
      w = &slot;
      break;
    }
  }
  if (w == nullptr) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return nullptr;

  // Undoes what AdjustWindowRect adds for a captioned window without a menu. A size that comes out
  // at zero or less is raised to 1 when the SDL window is made.
  const int32_t clientW = width - 2 * kWindowBorder;
  const int32_t clientH = height - 2 * kWindowBorder - kWindowCaption;
  *w = PlatformWindow{};
  ShiftJisToUtf8(caption, w->title, sizeof w->title);
  // The client area goes to the corner asked for, and a window manager puts
  // its own frame around it: a caller that centres the picture sees it centred.
  w->sdl = MakeSdlWindow(w->title, x, y, clientW > 0 ? clientW : 1, clientH > 0 ? clientH : 1);
  if (w->sdl == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  AskForCloseControlOnly(w->sdl);
  if (c->record.hIcon != nullptr) SetProgramIcon(w->sdl);
  if (imeDisabled) SDL_StopTextInput();
  // Set before WM_CREATE goes out, or Live would refuse the handle if the procedure used it.
  w->live = true;
  w->windowClass = c;
  w->outer = RECT{x, y, x + width, y + height};
  Deliver(w, WM_CREATE, 0, 0);
  return w;
}

// The result tells whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND window, int32_t command) {
  PlatformWindow* w = Live(window);
  if (w == nullptr) return 0;
  const BOOL wasVisible = w->visible ? 1 : 0;
  if (command == SW_HIDE) {
    SDL_HideWindow(w->sdl);
    w->visible = false;
    return wasVisible;
  }
  SDL_ShowWindow(w->sdl);
  SDL_RaiseWindow(w->sdl);
  w->visible = true;
  // Showing a window makes it the active one.
  if (!w->active) {
    // Set before the message is sent, so that SDL's own focus event, arriving later, finds no
    // change in SetActive and WM_ACTIVATE is not sent twice.
    w->active = true;
    Deliver(w, WM_ACTIVATE, WA_ACTIVE, 0);
  }
  return wasVisible;
}

BOOL UpdateWindow(HWND window) { return Live(window) != nullptr ? 1 : 0; }

BOOL DestroyWindow(HWND window) {
  PlatformWindow* w = Live(window);
  if (w == nullptr) return 0;
  // Sent while the handle is still live, so the procedure can go on using it.
  Deliver(w, WM_DESTROY, 0, 0);
  w->live = false;
  w->visible = false;
  w->active = false;
  // What was posted to it goes with it.
  int kept = 0;
  // Closes the gaps and keeps the order of the other windows' messages. A pending quit is not in
  // the queue, so a PostQuitMessage made during WM_DESTROY survives.
  for (int i = 0; i < queueCount; ++i) {
    if (queue[i].hwnd != window) queue[kept++] = queue[i];
  }
  queueCount = kept;
  // Hidden first, because a borrower may keep the SDL window in being after this call.
  SDL_HideWindow(w->sdl);
  DropSdlWindow(w);
  return 1;
}

BOOL IsWindow(HWND window) { return Live(window) != nullptr ? 1 : 0; }

BOOL IsWindowVisible(HWND window) {
  const PlatformWindow* w = Live(window);
  return w != nullptr && w->visible ? 1 : 0;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  const PlatformWindow* w = Live(window);
  if (w == nullptr || rect == nullptr) return 0;
  *rect = w->outer;
  return 1;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  const PlatformWindow* w = Live(window);
  if (w == nullptr || rect == nullptr) return 0;
  int cw = 0, ch = 0;
  // Asks SDL for the present size, unlike GetWindowRect, which gives the rectangle from creation.
  SDL_GetWindowSize(w->sdl, &cw, &ch);
  *rect = RECT{0, 0, cw, ch};
  return 1;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
  if (rect == nullptr) return 0;
  // WS_CAPTION is made of two style bits, so both must be present; a border alone does not count.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    rect->left -= kWindowBorder;
    rect->right += kWindowBorder;
    rect->top -= kWindowBorder + kWindowCaption;
    rect->bottom += kWindowBorder;
  }
  if (menu) rect->top -= 20;
  return 1;
}

const char* WindowTitle(HWND window) {
  const PlatformWindow* w = Live(window);
  return w != nullptr ? w->title : "";
}

// Each successful borrow needs one ReturnSdlWindow; until then the SDL window outlasts
// DestroyWindow.
SDL_Window* BorrowSdlWindow(HWND window) {
  PlatformWindow* w = Live(window);
  if (w == nullptr) return nullptr;
  w->borrowers += 1;
  return w->sdl;
}

// Takes the SDL window and not the handle, because the handle may have died since the borrowing.
void ReturnSdlWindow(SDL_Window* sdl) {
  for (PlatformWindow& w : windows) {
    if (w.sdl != sdl || sdl == nullptr) continue;
    w.borrowers -= 1;
    DropSdlWindow(&w);
    return;
  }
}

// ---- Messages ------------------------------------------------------------

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  PlatformWindow* w = Live(window);
  if (w == nullptr) return 0;
  switch (message) {
    // Closing destroys the window only if the procedure passes WM_CLOSE on to here; one that
    // handles it itself can keep the window open.
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SETCURSOR:
      SetCursor(w->windowClass->record.hCursor);
      return 0;
    default:
      return 0;
  }
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PlatformWindow* w = Live(window);
  return w != nullptr ? Deliver(w, message, wParam, lParam) : 0;
}

// Fails only when the queue is full. The handle is not checked: DispatchMessageA drops a message
// whose window is not live.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (queueCount == kQueueLength) return 0;
  queue[queueCount++] = MSG{window, message, wParam, lParam};
  return 1;
}

void PostQuitMessage(int32_t exitCode) {
  quitPending = true;
  quitCode = exitCode;
}

void ClearMessageQueue() {
  queueCount = 0;
  quitPending = false;
  quitCode = 0;
}

// Letters become their capital's code: SDLK_c gives 'A' + 2 = 'C'. A result of 0 means the key has
// no match here, and the caller ignores it.
static WPARAM VirtualKey(SDL_Keycode key) {
  struct KeyName {
    SDL_Keycode key;
    WPARAM vk;
  };
  static const KeyName names[] = {
      {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_RETURN, VK_RETURN}, {SDLK_SPACE, VK_SPACE},
      {SDLK_LEFT, VK_LEFT},     {SDLK_RIGHT, VK_RIGHT},   {SDLK_UP, VK_UP},
      {SDLK_DOWN, VK_DOWN},
  };
  for (const KeyName& n : names) {
    if (n.key == key) return n.vk;
  }
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  return 0;
}

static void SetActive(HWND window, bool active) {
  PlatformWindow* w = Live(window);
  if (w == nullptr || w->active == active) return;
  w->active = active;
  Deliver(w, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
}

// A window manager frames a window each time SDL maps it (SDL may make the
// window anew for its renderer): ask again for the close control alone, and
// once the frame's size is known, move the window so that its client area
// is back at the corner it was given. Full screen has no frame.
static void FrameShownWindow(PlatformWindow* w) {
  AskForCloseControlOnly(w->sdl);
  if ((SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_FULLSCREEN) != 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(w->sdl, &top, &left, &bottom, &right) < 0) return;
  // The frame's size may arrive late, so this waits up to 40 * 5 = 200 ms, pumping events to let
  // it come in. A window that still reports no frame is not moved.
  for (int i = 0; i < 40 && top == 0 && left == 0; ++i) {
    SDL_Delay(5);
    SDL_PumpEvents();
    SDL_GetWindowBordersSize(w->sdl, &top, &left, &bottom, &right);
  }
  // SDL positions the client area, so the corner first asked for is given again as it is.
  if (top != 0 || left != 0) SDL_SetWindowPosition(w->sdl, w->outer.left, w->outer.top);
}

static void TakeSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: {
      HWND window = WindowOfSdl(e.window.windowID);
      if (window == nullptr) return;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) PostMessageA(window, WM_CLOSE, 0, 0);
      if (e.window.event == SDL_WINDOWEVENT_SHOWN) FrameShownWindow(window);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetActive(window, true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetActive(window, false);
      return;
    }
    case SDL_MOUSEMOTION: {
      HWND window = WindowOfSdl(e.motion.windowID);
      // Sent at once instead of posted, so a stream of mouse movement cannot fill the queue.
      if (window != nullptr) SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), 1);
      return;
    }
    case SDL_KEYDOWN: {
      HWND window = WindowOfSdl(e.key.windowID);
      const WPARAM vk = VirtualKey(e.key.keysym.sym);
      if (window != nullptr && vk != 0) {
        // Laid out as for WM_KEYDOWN: a repeat count of 1 in the low word, the scancode from bit
        // 16 (SDL's own number), and bit 30 for a key already down. Scancode 4 gives 0x00040001
        // when first pressed and 0x40040001 when repeated.
        const LPARAM bits = (static_cast<LPARAM>(e.key.keysym.scancode) << 16) | 1 |
                            (e.key.repeat ? LPARAM{1} << 30 : 0);
        PostMessageA(window, WM_KEYDOWN, vk, bits);
      }
      return;
    }
    case SDL_QUIT:
      // Asked from outside (the desktop's session, an interrupt): every window closes.
      for (PlatformWindow& w : windows) {
        if (w.live) PostMessageA(&w, WM_CLOSE, 0, 0);
      }
      return;
    default:
      return;
  }
}

BOOL PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT remove) {
  // Polling stops when the queue is full and leaves the remaining events with SDL for the next
  // call. Without SDL's video only posted messages are handed out.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_Event e;
    while (queueCount < kQueueLength && SDL_PollEvent(&e) != 0) TakeSdlEvent(e);
  }
  if (queueCount == 0) {
    if (!quitPending) return 0;
    // WM_QUIT belongs to no window and carries the exit code in wParam. The result is still 1, so
    // the caller has to look at the message itself.
    if (msg != nullptr) *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0};
    if (remove == PM_REMOVE) quitPending = false;
    return 1;
  }
  if (msg != nullptr) *msg = queue[0];
  if (remove == PM_REMOVE) {
    // The oldest message is at the front, so taking it moves the others down one place.
    for (int i = 1; i < queueCount; ++i) queue[i - 1] = queue[i];
    queueCount -= 1;
  }
  return 1;
}

BOOL TranslateMessage(const MSG*) { return 0; }

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr) return 0;
  PlatformWindow* w = Live(msg->hwnd);
  return w != nullptr ? Deliver(w, msg->message, msg->wParam, msg->lParam) : 0;
}

// ---- Cursor, icons, screen -----------------------------------------------

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR before = currentCursor;
  currentCursor = cursor;
  // SDL is told only whether to show the pointer: null hides it, and any other handle shows it.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(cursor != nullptr ? SDL_ENABLE : SDL_DISABLE);
  return before;
}

HCURSOR GetCursor() { return currentCursor; }

HCURSOR LoadCursorA(HINSTANCE, const char*) { return &arrowCursor; }

HICON LoadIconA(HINSTANCE, const char*) { return &programIcon; }

HANDLE LoadImageA(HINSTANCE, const char*, UINT type, int32_t, int32_t, UINT) {
  return type == IMAGE_ICON ? static_cast<HANDLE>(&programIcon) : nullptr;
}

int32_t GetSystemMetrics(int32_t index) {
  if (index != SM_CXSCREEN && index != SM_CYSCREEN) return 0;
  // This may be asked before a window exists, so video is held just for the query and then given
  // back. Failure gives 0.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return 0;
  SDL_DisplayMode mode;
  int32_t size = 0;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) size = index == SM_CXSCREEN ? mode.w : mode.h;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return size;
}

BOOL ImmDisableIME(DWORD) {
  // Remembered because SDL can turn text input on as video starts; CreateWindowExA then stops it
  // again.
  imeDisabled = true;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
  return 1;
}

// ---- Message boxes -------------------------------------------------------

static bool NoDisplay() {
  // Before video starts there is no current driver, so the hint answers instead, which is where
  // UseOffscreenVideo leaves its choice.
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetCurrentVideoDriver()
                                                         : SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return driver != nullptr &&
         (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

int32_t MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
  MessageBoxRecord& r = messageBoxRecord;
  // The record and the line on stderr are made with or without a display, so the message can be
  // read where no box appears.
  r.count += 1;
  r.owner = owner;
  r.type = type;
  ShiftJisToUtf8(text, r.text, sizeof r.text);
  ShiftJisToUtf8(caption, r.caption, sizeof r.caption);
  std::fprintf(stderr, "%s: %s\n", r.caption, r.text);
  // With no display nobody could dismiss a box, so it is left out; the answer is IDOK either way.
  if (!NoDisplay()) {
    PlatformWindow* w = Live(owner);
    SDL_ShowSimpleMessageBox(0, r.caption, r.text, w != nullptr ? w->sdl : nullptr);
  }
  return IDOK;
}

void ClearMessageBoxRecord() { messageBoxRecord = MessageBoxRecord{}; }
