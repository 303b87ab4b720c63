// The graphics device in the shape the game drives it: one device with one
// back buffer, cleared, drawn between BeginScene and EndScene, presented, and
// tested and reset around a lost device. Drawing always uses 640 x 480
// coordinates, into a 640 x 480 picture; presenting shows it enlarged by
// whole pixels to fit the window, centred between black bars.
// Objects are reference counted; the last Release frees one.
#pragma once
#include <cstdint>

#include "platform/result.h"
#include "platform/window.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

typedef uint32_t DWORD;
typedef uint32_t D3DCOLOR;  // 0xAARRGGBB

enum D3DFORMAT : uint32_t {
  D3DFMT_UNKNOWN = 0,
  D3DFMT_A8R8G8B8 = 21,
  D3DFMT_X8R8G8B8 = 22,
};
enum D3DDEVTYPE : uint32_t { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2 };
enum D3DMULTISAMPLE_TYPE : uint32_t { D3DMULTISAMPLE_NONE = 0 };
enum D3DSWAPEFFECT : uint32_t { D3DSWAPEFFECT_DISCARD = 1 };
enum D3DPOOL : uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1 };

constexpr UINT D3D_SDK_VERSION = 32;
constexpr UINT D3DADAPTER_DEFAULT = 0;
constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr DWORD D3DCLEAR_TARGET = 0x1;
constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// Failures of the device, all negative.
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x88760101u);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x88760102u);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760103u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760104u);

struct D3DPRESENT_PARAMETERS {
  UINT BackBufferWidth;   // 0: the window's client width
  UINT BackBufferHeight;  // 0: the window's client height
  D3DFORMAT BackBufferFormat;
  UINT BackBufferCount;
  D3DMULTISAMPLE_TYPE MultiSampleType;
  DWORD MultiSampleQuality;
  D3DSWAPEFFECT SwapEffect;
  HWND hDeviceWindow;
  BOOL Windowed;
  BOOL EnableAutoDepthStencil;
  D3DFORMAT AutoDepthStencilFormat;
  DWORD Flags;
  UINT FullScreen_RefreshRateInHz;
  UINT PresentationInterval;
};

struct D3DVIEWPORT9 {
  DWORD X, Y, Width, Height;
  float MinZ, MaxZ;
};

struct IDirect3DDevice9;

constexpr int kTextureCopies = 4;
constexpr int kOpacitySlots = 1024;  // a power of two

// A source rectangle of a texture, once looked at; all zero while free.
struct RectOpacity {
  int16_t left, top, right, bottom;
  bool known;
  bool opaque;  // no texel below full alpha
};

// A picture in the device's memory. A managed texture keeps its own copy of
// the texels and outlives a reset of the device.
struct IDirect3DTexture9 {
  int32_t refs;
  IDirect3DDevice9* device;
  int32_t width, height;
  uint32_t* texels;  // 0xAARRGGBB, row after row
  D3DPOOL pool;      // a texture outside the managed pool must go before a Reset
  // Copies in the renderer, one per kind of draw (TextureUse): the software
  // renderer sets up a picture's blit again, at the cost of an allocation,
  // whenever its blending, alpha or scaling changes.
  SDL_Texture* uploaded[kTextureCopies];
  uint32_t uploadedGeneration;

  // Whether each source rectangle drawn so far has no transparent texel.
  RectOpacity opacity[kOpacitySlots];

  uint32_t AddRef();
  uint32_t Release();
};

struct IDirect3DDevice9 {
  int32_t refs;
  D3DPRESENT_PARAMETERS params;
  D3DVIEWPORT9 viewport;
  bool inScene;
  bool lost;
  // Objects holding device memory that a Reset needs released first
  // (the sprite batch's and the font's, between their OnLost and OnReset).
  int32_t resetBlockers;
  uint32_t generation;  // counts the renderers the device has had
  SDL_Window* window;
  // Every draw goes through the renderer, into the window's pixels where
  // the window is 640 x 480 and else into the frame, a 640 x 480 picture
  // enlarged when presented; both are made anew by a Reset.
  SDL_Renderer* renderer;
  SDL_Texture* frame;
  bool ownsWindow;  // made for the device, not the game's window
  // Made with each renderer: rows of the last clear colour, copied over the
  // picture to clear it, and a screenful of texels in which a scaled or
  // translucent picture is made ready before it is blended onto the frame.
  SDL_Texture* clearTexture;
  D3DCOLOR clearColour;
  SDL_Texture* scaleTexture;

  uint32_t AddRef();
  uint32_t Release();
  HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR colour, float z,
                DWORD stencil);
  HRESULT BeginScene();
  HRESULT EndScene();
  HRESULT Present(const RECT* source, const RECT* dest, HWND destWindow, const void* dirty);
  HRESULT SetViewport(const D3DVIEWPORT9* viewport);
  // Negative while the device is lost (D3DERR_DEVICELOST) or waits for its
  // Reset (D3DERR_DEVICENOTRESET).
  HRESULT TestCooperativeLevel();
  HRESULT Reset(D3DPRESENT_PARAMETERS* params);
};

struct IDirect3D9 {
  int32_t refs;

  uint32_t AddRef();
  uint32_t Release();
  // A width or height of 0 in params comes back as the back buffer's size.
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
                       D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device);
};

// Null when the graphics system cannot start.
IDirect3D9* Direct3DCreate9(UINT sdkVersion);

// The hardware device with hardware vertex processing, else with software
// vertex processing, else the reference device; the first that can be made.
HRESULT CreateDeviceInTurn(IDirect3D9* d3d, HWND window, D3DPRESENT_PARAMETERS* params,
                           IDirect3DDevice9** device);
