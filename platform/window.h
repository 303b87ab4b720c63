// Windows, their classes and their message queue, in the shape the game's
// host code drives them. Each window is an SDL window; SDL's events come in
// as window messages when the queue is looked at.
#pragma once
#include <cstdint>

struct PlatformWindow;
typedef PlatformWindow* HWND;
typedef uint32_t UINT;
typedef uint32_t DWORD;
typedef uint16_t ATOM;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef int32_t BOOL;
struct PlatformInstance;
typedef PlatformInstance* HINSTANCE;  // the program instance
struct PlatformIcon;
typedef PlatformIcon* HICON;
struct PlatformCursor;
typedef PlatformCursor* HCURSOR;
struct PlatformBrush;
typedef PlatformBrush* HBRUSH;
struct PlatformMenu;
typedef PlatformMenu* HMENU;
typedef void* HANDLE;

typedef LRESULT (*WNDPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A rectangle; right and bottom are exclusive.
struct RECT {
  int32_t left, top, right, bottom;
};

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_KEYDOWN = 0x0100;

// WM_ACTIVATE's low word.
constexpr UINT WA_INACTIVE = 0;
constexpr UINT WA_ACTIVE = 1;

// Virtual key codes of WM_KEYDOWN (letters and digits are their capitals).
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr int32_t COLOR_WINDOW = 5;
constexpr int32_t SW_HIDE = 0;
constexpr int32_t SW_SHOWNORMAL = 1;
constexpr int32_t SM_CXSCREEN = 0;
constexpr int32_t SM_CYSCREEN = 1;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT LR_DEFAULTCOLOR = 0;
constexpr UINT MB_OK = 0x00000000;
constexpr int32_t IDOK = 1;

// The frame every top-level window gets around its client area, whatever
// its style: a border on each side and a caption bar above.
constexpr int32_t kWindowBorder = 3;
constexpr int32_t kWindowCaption = 26;

inline uint16_t LOWORD(uintptr_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
inline const char* MAKEINTRESOURCEA(uintptr_t id) { return reinterpret_cast<const char*>(id); }
inline const char* IDC_ARROW() { return MAKEINTRESOURCEA(32512); }

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct WNDCLASSEXA {
  UINT cbSize;  // sizeof(WNDCLASSEXA)
  UINT style;
  WNDPROC lpfnWndProc;
  int32_t cbClsExtra;
  int32_t cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
  HICON hIconSm;
};

// The program's own instance.
HINSTANCE GetModuleHandleA(const char* moduleName);

// 0 when the record is malformed or the class name is taken.
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
// False when the class is unknown or one of its windows still exists.
BOOL UnregisterClassA(const char* className, HINSTANCE instance);

// Makes a hidden window of the class, its outer rectangle at (x, y) with
// the given size; the client area is what the frame leaves inside. On the
// screen the client area itself goes to (x, y) and a window manager frames
// it from outside, asked for a title bar with a close control only (no
// minimise, maximise or sizing) where it takes such hints.
// Null when the class is unknown or no window can be made.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* caption, DWORD style,
                     int32_t x, int32_t y, int32_t width, int32_t height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param);
// Shows (and activates) or hides the window; whether it was visible before.
BOOL ShowWindow(HWND window, int32_t command);
BOOL UpdateWindow(HWND window);
// Sends WM_DESTROY, then the window is gone.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
// Grows a client rectangle to the window's outer one for the style; only
// a caption in the style itself counts.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
// The window's caption as the title bar shows it, in UTF-8.
const char* WindowTitle(HWND window);

// The default answers: WM_CLOSE destroys the window, WM_SETCURSOR puts
// the class cursor up.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Queues a message for the window; false when the queue is full.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_QUIT with the code comes once every queued message has been taken.
void PostQuitMessage(int32_t exitCode);

// Takes the oldest queued message, if any (remove is 1 to take it off).
// SDL's waiting events are turned into messages first: a close request
// into WM_CLOSE, a key into WM_KEYDOWN; focus changes and the mouse over a
// window go to its procedure at once as WM_ACTIVATE and WM_SETCURSOR.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
BOOL TranslateMessage(const MSG* msg);
// Calls the procedure of the message's window; 0 for no window.
LRESULT DispatchMessageA(const MSG* msg);
// Forgets every queued message and a pending quit.
void ClearMessageQueue();

// Null hides the mouse cursor over the game's windows.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
HICON LoadIconA(HINSTANCE instance, const char* name);
HANDLE LoadImageA(HINSTANCE instance, const char* name, UINT type, int32_t cx, int32_t cy,
                  UINT flags);

// The primary screen's size.
int32_t GetSystemMetrics(int32_t index);

// Text typed through an input method never reaches the game.
BOOL ImmDisableIME(DWORD threadId);

// Shows a message with an OK button and waits for it, except with no
// display (offscreen or dummy video), where it only writes the message to
// the standard error. Either way the call is recorded. Texts are Shift-JIS.
int32_t MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

constexpr int kMessageTextBytes = 256;
struct MessageBoxRecord {
  int32_t count;  // message boxes since the last clear
  HWND owner;
  UINT type;
  char text[kMessageTextBytes];     // the last one's, in UTF-8
  char caption[kMessageTextBytes];  // likewise
};
extern MessageBoxRecord messageBoxRecord;
void ClearMessageBoxRecord();

// ---- For the graphics device -----------------------------------------------

struct SDL_Window;
// The SDL window behind a window, kept alive for the borrower even once the
// window is destroyed, until it is given back. Null for no window.
SDL_Window* BorrowSdlWindow(HWND window);
void ReturnSdlWindow(SDL_Window* sdlWindow);
