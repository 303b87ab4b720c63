#include "platform/d3d9.h"

#include <SDL.h>

#include "platform/faults.h"
#include "platform/graphics_internal.h"
#include "platform/graphics_record.h"

// The picture is always laid out in these coordinates; SDL scales it to the window.
constexpr int kLogicalWidth = 640;
constexpr int kLogicalHeight = 480;

static SDL_Renderer* CreateRenderer(SDL_Window* window) {
  // The software renderer draws the same pixels on every machine, display or not.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return nullptr;
  SDL_RenderSetLogicalSize(renderer, kLogicalWidth, kLogicalHeight);
  // Whole-pixel scaling only: at a fractional scale the blits of neighbouring
  // tiles round apart and the clear colour shows through the seams.
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  return renderer;
}

// Fills in the sizes left at 0 from the window's client area.
static void CompleteParams(SDL_Window* window, D3DPRESENT_PARAMETERS* params) {
  int w = kLogicalWidth, h = kLogicalHeight;
  if (params->Windowed) SDL_GetWindowSize(window, &w, &h);
  if (params->BackBufferWidth == 0) params->BackBufferWidth = static_cast<UINT>(w);
  if (params->BackBufferHeight == 0) params->BackBufferHeight = static_cast<UINT>(h);
  if (params->BackBufferFormat == D3DFMT_UNKNOWN) params->BackBufferFormat = D3DFMT_X8R8G8B8;
  if (params->BackBufferCount == 0) params->BackBufferCount = 1;
}

// The game's window takes the whole display in full screen; it is sized to
// it by hand as well, for a desktop with no window manager to do it.
static void CoverDisplay(SDL_Window* window, Uint32 flags) {
  SDL_Rect bounds;
  if (flags != 0 && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) == 0) {
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
  }
  SDL_SetWindowFullscreen(window, flags);
}

static void LetGoOfWindow(SDL_Window* window, bool owned) {
  if (window == nullptr) return;
  if (owned) {
    SDL_DestroyWindow(window);
    return;
  }
  SDL_SetWindowFullscreen(window, 0);
  ReturnSdlWindow(window);
}

IDirect3D9* Direct3DCreate9(UINT) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return nullptr;
  return new IDirect3D9{1};
}

uint32_t IDirect3D9::AddRef() { return static_cast<uint32_t>(++refs); }

uint32_t IDirect3D9::Release() {
  int32_t left = --refs;
  if (left == 0) {
    delete this;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  return static_cast<uint32_t>(left);
}

HRESULT IDirect3D9::CreateDevice(UINT, D3DDEVTYPE type, HWND focusWindow, DWORD,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) {
  if (device == nullptr || params == nullptr) return D3DERR_INVALIDCALL;
  *device = nullptr;
  if (platformFaults.createDevice) return D3DERR_NOTAVAILABLE;
  if (platformFaults.hardwareDevice && type == D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return D3DERR_NOTAVAILABLE;

  // With no display SDL would stand a texture in for the window's pixels and
  // allocate on every Present; the offscreen driver's own framebuffer does not.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && SDL_strcmp(driver, "offscreen") == 0) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  // Full screen keeps the desktop's mode; the 640 x 480 picture is scaled into it.
  Uint32 flags = params->Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The device draws into the game's window; without one it makes its own.
  HWND target = params->hDeviceWindow != nullptr ? params->hDeviceWindow : focusWindow;
  SDL_Window* window = BorrowSdlWindow(target);
  const bool ownsWindow = window == nullptr;
  if (ownsWindow) {
    int w = params->BackBufferWidth != 0 ? static_cast<int>(params->BackBufferWidth) : kLogicalWidth;
    int h = params->BackBufferHeight != 0 ? static_cast<int>(params->BackBufferHeight) : kLogicalHeight;
    window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  }
  SDL_Renderer* renderer = window != nullptr ? CreateRenderer(window) : nullptr;
  if (renderer == nullptr) {
    LetGoOfWindow(window, ownsWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return D3DERR_NOTAVAILABLE;
  }
  // After the renderer: making its pixels would put the window back where it stood.
  if (!ownsWindow) CoverDisplay(window, flags);
  CompleteParams(window, params);

  IDirect3DDevice9* made = new IDirect3DDevice9{};
  made->refs = 1;
  made->params = *params;
  made->viewport = D3DVIEWPORT9{0, 0, params->BackBufferWidth, params->BackBufferHeight, 0.0f, 1.0f};
  made->generation = 1;
  made->window = window;
  made->renderer = renderer;
  made->ownsWindow = ownsWindow;
  *device = made;
  return S_OK;
}

HRESULT CreateDeviceInTurn(IDirect3D9* d3d, HWND window, D3DPRESENT_PARAMETERS* params,
                           IDirect3DDevice9** device) {
  struct Try {
    D3DDEVTYPE type;
    DWORD behaviour;
  };
  static const Try tries[] = {
      {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
      {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
      {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
  };
  for (const Try& t : tries) {
    if (SUCCEEDED(d3d->CreateDevice(D3DADAPTER_DEFAULT, t.type, window, t.behaviour, params,
                                    device))) {
      return S_OK;
    }
  }
  return E_FAIL;
}

uint32_t IDirect3DDevice9::AddRef() { return static_cast<uint32_t>(++refs); }

uint32_t IDirect3DDevice9::Release() {
  int32_t left = --refs;
  if (left == 0) {
    SDL_DestroyRenderer(renderer);
    LetGoOfWindow(window, ownsWindow);
    delete this;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  return static_cast<uint32_t>(left);
}

HRESULT IDirect3DDevice9::Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR colour,
                                float, DWORD) {
  graphicsCounts.clears += 1;
  graphicsCounts.lastClearColour = colour;
  if ((flags & D3DCLEAR_TARGET) == 0) return D3DERR_INVALIDCALL;
  if (lost) return S_OK;
  if (count == 0 || rects == nullptr) {
    // The bars around a picture smaller than the screen stay black; only the
    // picture itself takes the colour.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0xFF);
    SDL_RenderClear(renderer);
  }
  SDL_SetRenderDrawColor(renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF,
                         colour >> 24);
  if (count == 0 || rects == nullptr) {
    SDL_RenderFillRect(renderer, nullptr);
    return S_OK;
  }
  for (DWORD i = 0; i < count; ++i) {
    SDL_Rect r{rects[i].left, rects[i].top, rects[i].right - rects[i].left,
               rects[i].bottom - rects[i].top};
    SDL_RenderFillRect(renderer, &r);
  }
  return S_OK;
}

HRESULT IDirect3DDevice9::BeginScene() {
  graphicsCounts.beginScenes += 1;
  HRESULT hr = S_OK;
  if (platformFaults.beginScene || inScene) hr = D3DERR_INVALIDCALL;
  else if (lost) hr = D3DERR_DEVICELOST;
  if (FAILED(hr)) {
    graphicsCounts.failedBeginScenes += 1;
    return hr;
  }
  inScene = true;
  return S_OK;
}

HRESULT IDirect3DDevice9::EndScene() {
  graphicsCounts.endScenes += 1;
  if (!inScene) return D3DERR_INVALIDCALL;
  inScene = false;
  return S_OK;
}

HRESULT IDirect3DDevice9::Present(const RECT*, const RECT*, HWND, const void*) {
  graphicsCounts.presents += 1;
  if (lost) return D3DERR_DEVICELOST;
  KeepFinishedFrame(this);
  SDL_RenderPresent(renderer);
  return S_OK;
}

HRESULT IDirect3DDevice9::SetViewport(const D3DVIEWPORT9* v) {
  if (v == nullptr || platformFaults.setViewport) return D3DERR_INVALIDCALL;
  if (v->X + v->Width > params.BackBufferWidth || v->Y + v->Height > params.BackBufferHeight) {
    return D3DERR_INVALIDCALL;
  }
  viewport = *v;
  return S_OK;
}

HRESULT IDirect3DDevice9::TestCooperativeLevel() {
  if (platformFaults.deviceLost) {
    lost = true;
    return D3DERR_DEVICELOST;
  }
  return lost ? D3DERR_DEVICENOTRESET : S_OK;
}

HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* p) {
  graphicsCounts.resetCalls += 1;
  if (p == nullptr) return D3DERR_INVALIDCALL;
  // A failed reset leaves the device lost until a later one takes.
  if (platformFaults.deviceLost || platformFaults.reset) {
    lost = true;
    return D3DERR_DEVICELOST;
  }
  if (resetBlockers > 0) {
    lost = true;
    return D3DERR_INVALIDCALL;
  }
  // A fresh renderer: every texture of the old one is gone, managed textures
  // upload their texels again when next drawn.
  SDL_DestroyRenderer(renderer);
  SDL_SetWindowFullscreen(window, p->Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  renderer = CreateRenderer(window);
  generation += 1;
  if (renderer == nullptr) {
    lost = true;
    return D3DERR_DEVICELOST;
  }
  CompleteParams(window, p);
  params = *p;
  viewport = D3DVIEWPORT9{0, 0, p->BackBufferWidth, p->BackBufferHeight, 0.0f, 1.0f};
  inScene = false;
  lost = false;
  graphicsCounts.resets += 1;
  return S_OK;
}

uint32_t IDirect3DTexture9::AddRef() { return static_cast<uint32_t>(++refs); }

uint32_t IDirect3DTexture9::Release() {
  int32_t left = --refs;
  if (left == 0) {
    if (uploadedGeneration == device->generation) {
      for (SDL_Texture* t : uploaded) {
        if (t != nullptr) SDL_DestroyTexture(t);
      }
    }
    delete[] texels;
    if (pool != D3DPOOL_MANAGED) device->resetBlockers -= 1;
    device->Release();
    delete this;
  }
  return static_cast<uint32_t>(left);
}

SDL_Texture* UploadedTexture(IDirect3DTexture9* texture, TextureUse use) {
  IDirect3DDevice9* device = texture->device;
  if (texture->uploadedGeneration != device->generation) {
    // The renderer these belonged to is gone, and its textures with it.
    for (SDL_Texture*& t : texture->uploaded) t = nullptr;
    texture->uploadedGeneration = device->generation;
  }
  SDL_Texture*& t = texture->uploaded[use];
  if (t != nullptr) return t;
  t = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                        texture->width, texture->height);
  if (t == nullptr) return nullptr;
  SDL_UpdateTexture(t, nullptr, texture->texels, texture->width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

void HoldDeviceObjects(IDirect3DDevice9* device, bool* ready, bool hold) {
  if (*ready == hold) return;
  *ready = hold;
  device->resetBlockers += hold ? 1 : -1;
}
