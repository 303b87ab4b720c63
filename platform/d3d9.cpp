#include "platform/d3d9.h"

#include <SDL.h>

#include "platform/faults.h"
#include "platform/graphics_internal.h"
#include "platform/graphics_record.h"

// Rows of the clear colour, a texel wider than the picture: see UploadedTexture.
constexpr int kClearRows = 16;

static void FillClearRows(IDirect3DDevice9* device, D3DCOLOR colour) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(device->clearTexture, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < kClearRows; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    for (int x = 0; x <= kLogicalWidth; ++x) row[x] = colour;
  }
  SDL_UnlockTexture(device->clearTexture);
  device->clearColour = colour;
}

static void MakeRendererTextures(IDirect3DDevice9* device) {
  device->clearTexture =
      SDL_CreateTexture(device->renderer, kFrameFormat, SDL_TEXTUREACCESS_STREAMING,
                        kLogicalWidth + 1, kClearRows);
  if (device->clearTexture != nullptr) {
    SDL_SetTextureBlendMode(device->clearTexture, SDL_BLENDMODE_NONE);
    FillClearRows(device, 0);
  }
  device->scaleTexture = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, kLogicalWidth,
                                           kLogicalHeight);
  if (device->scaleTexture != nullptr) {
    SDL_SetTextureBlendMode(device->scaleTexture, SDL_BLENDMODE_BLEND);
  }
}

// Every frame is drawn at 640 x 480 by SDL's software renderer, which
// draws the same pixels on every machine, display or not. Where the window
// is the picture's size the draws go straight into its pixels; on a larger
// screen they go into the device's frame, which Present enlarges onto the
// window's pixels in one copy. Scaled draw by draw, every picture of a full
// screen went through SDL's slowest blitters.
static SDL_Renderer* CreateFrameRenderer(SDL_Window* window, SDL_Texture** frame) {
  // The window's pixels go to the window as they are: on X and Wayland SDL
  // would otherwise present them through an OpenGL context (a software one
  // where there is no GPU, with its threads and memory), and with no display
  // it would stand a texture in for them and allocate on every Present.
  // Only read when the window's pixels are first made.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) return nullptr;
  *frame = SDL_CreateTexture(renderer, kFrameFormat, SDL_TEXTUREACCESS_TARGET, kLogicalWidth,
                             kLogicalHeight);
  if (*frame == nullptr) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  SDL_SetTextureBlendMode(*frame, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  return renderer;
}

// The renderer and every texture made with it, the frame among them, gone together.
static void DestroyFrameRenderer(IDirect3DDevice9* device) {
  if (device->renderer != nullptr) {
    // Back to the window's pixels first: SDL loses track of some of its own
    // memory when a renderer goes while it draws into a texture.
    SDL_SetRenderTarget(device->renderer, nullptr);
    SDL_DestroyRenderer(device->renderer);
  }
  device->renderer = nullptr;
  device->frame = device->clearTexture = device->scaleTexture = nullptr;
}

static bool DrawsIntoFrame(IDirect3DDevice9* device) {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(device->window, &w, &h);
  return w != kLogicalWidth || h != kLogicalHeight;
}

// Aims the draws of the frame now begun at the window's pixels or at the
// frame, as the window's size now stands.
static void AimDraws(IDirect3DDevice9* device) {
  SDL_Texture* target = DrawsIntoFrame(device) ? device->frame : nullptr;
  if (SDL_GetRenderTarget(device->renderer) != target) SDL_SetRenderTarget(device->renderer, target);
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
  SDL_Texture* frame = nullptr;
  SDL_Renderer* renderer = window != nullptr ? CreateFrameRenderer(window, &frame) : nullptr;
  if (renderer == nullptr) {
    LetGoOfWindow(window, ownsWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return D3DERR_NOTAVAILABLE;
  }
  // After the renderer: making the window's pixels would put the window back where it stood.
  if (!ownsWindow) CoverDisplay(window, flags);
  CompleteParams(window, params);

  IDirect3DDevice9* made = new IDirect3DDevice9{};
  made->refs = 1;
  made->params = *params;
  made->viewport = D3DVIEWPORT9{0, 0, params->BackBufferWidth, params->BackBufferHeight, 0.0f, 1.0f};
  made->generation = 1;
  made->window = window;
  made->renderer = renderer;
  made->frame = frame;
  made->ownsWindow = ownsWindow;
  MakeRendererTextures(made);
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
    DestroyFrameRenderer(this);
    LetGoOfWindow(window, ownsWindow);
    delete this;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  return static_cast<uint32_t>(left);
}

// Clears the picture by copying rows of the colour over it. SDL's own fill
// writes past the processor's cache, and every picture blended onto the
// cleared frame would then wait on memory for what it covers.
static void FillPicture(IDirect3DDevice9* device, D3DCOLOR colour) {
  if (device->clearTexture == nullptr) return;
  if (device->clearColour != colour) FillClearRows(device, colour);
  const SDL_Rect rows{0, 0, kLogicalWidth, kClearRows};
  for (int y = 0; y < kLogicalHeight; y += kClearRows) {
    const SDL_Rect at{0, y, kLogicalWidth, kClearRows};
    SDL_RenderCopy(device->renderer, device->clearTexture, &rows, &at);
  }
}

HRESULT IDirect3DDevice9::Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR colour,
                                float, DWORD) {
  graphicsCounts.clears += 1;
  graphicsCounts.lastClearColour = colour;
  if ((flags & D3DCLEAR_TARGET) == 0) return D3DERR_INVALIDCALL;
  if (lost) return S_OK;
  AimDraws(this);
  if (count == 0 || rects == nullptr) {
    FillPicture(this, colour);
    return S_OK;
  }
  SDL_SetRenderDrawColor(renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF,
                         colour >> 24);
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
  AimDraws(this);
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
  SDL_RenderFlush(renderer);
  KeepFinishedFrame(this);
  ShowFrame(this);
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
  // A fresh renderer and frame: every texture of the old one is gone,
  // managed textures upload their texels again when next drawn.
  DestroyFrameRenderer(this);
  SDL_SetWindowFullscreen(window, p->Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  renderer = CreateFrameRenderer(window, &frame);
  generation += 1;
  if (renderer == nullptr) {
    lost = true;
    return D3DERR_DEVICELOST;
  }
  MakeRendererTextures(this);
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
  const bool copied = use == UseUnblended || use == UseFaded;
  const Uint32 format = copied ? kFrameFormat : Uint32{SDL_PIXELFORMAT_ARGB8888};
  // A texel wider than the picture for the copies: SDL copies rows whose
  // length is a multiple of 16 bytes with stores that pass the processor's
  // cache, and the pictures blended over them then wait on memory.
  const int spare = copied ? 1 : 0;
  t = SDL_CreateTexture(device->renderer, format, SDL_TEXTUREACCESS_STATIC,
                        texture->width + spare, texture->height);
  if (t == nullptr) return nullptr;
  const SDL_Rect whole{0, 0, texture->width, texture->height};
  SDL_UpdateTexture(t, &whole, texture->texels, texture->width * 4);
  SDL_SetTextureBlendMode(t, use == UseUnblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return t;
}

static uint32_t RectHash(const RECT& r) {
  const uint32_t h = static_cast<uint32_t>(r.left) * 73856093u ^
                     static_cast<uint32_t>(r.top) * 19349663u ^
                     static_cast<uint32_t>(r.right) * 83492791u ^
                     static_cast<uint32_t>(r.bottom) * 2654435761u;
  return h ^ (h >> 15);
}

static bool SameRect(const RectOpacity& o, const RECT& r) {
  return o.left == r.left && o.top == r.top && o.right == r.right && o.bottom == r.bottom;
}

static bool NoTransparentTexel(const IDirect3DTexture9* texture, const RECT& r) {
  for (int32_t y = r.top; y < r.bottom; ++y) {
    const uint32_t* row = texture->texels + static_cast<size_t>(y) * texture->width;
    for (int32_t x = r.left; x < r.right; ++x) {
      if ((row[x] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

bool RectangleInside(const IDirect3DTexture9* texture, const RECT& r) {
  return r.left >= 0 && r.top >= 0 && r.right <= texture->width && r.bottom <= texture->height &&
         r.left < r.right && r.top < r.bottom;
}

bool OpaqueRectangle(IDirect3DTexture9* texture, const RECT& r) {
  if (!RectangleInside(texture, r)) return false;
  // A few probes only: in a full neighbourhood a rectangle stays blended,
  // which looks the same, rather than being looked at on every draw.
  constexpr int kProbes = 16;
  const uint32_t first = RectHash(r);
  for (int i = 0; i < kProbes; ++i) {
    RectOpacity& o = texture->opacity[(first + i) & (kOpacitySlots - 1)];
    if (o.known && SameRect(o, r)) return o.opaque;
    if (o.known) continue;
    o = RectOpacity{static_cast<int16_t>(r.left), static_cast<int16_t>(r.top),
                    static_cast<int16_t>(r.right), static_cast<int16_t>(r.bottom), true,
                    NoTransparentTexel(texture, r)};
    return o.opaque;
  }
  return false;
}

void HoldDeviceObjects(IDirect3DDevice9* device, bool* ready, bool hold) {
  if (*ready == hold) return;
  *ready = hold;
  device->resetBlockers += hold ? 1 : -1;
}
