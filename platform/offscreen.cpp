/*
 * Sets up a device, atlas, sprite and font that need no display, and reads finished frames back
 * for callers. CreateOffscreenGraphics picks the video driver, then builds the objects in order of
 * dependence from the given atlas or a temporary one. Captured frames pass through one buffer
 * shared by all devices: KeepFinishedFrame fills it while capturing is on, and the readers answer
 * from it only while a frame is held. ReadPresentedScreen bypasses that buffer and copies the
 * window's surface directly.
 */
#include "platform/offscreen.h"

#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/graphics_internal.h"

static bool capturing = false;
// The buffer is never wiped, so its pixels count only while this is set; turning capture off drops
// the frame.
static bool haveFrame = false;
static uint32_t frame[kFrameWidth * kFrameHeight];

void UseOffscreenVideo() {
  // Only a missing variable is tested, so even an empty one keeps the hint from being set.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
}

void CaptureFrames(bool on) {
  capturing = on;
  if (!on) haveFrame = false;
}

// Rows of 32-bit pixels read out opaque: the window's fourth byte means nothing.
static void CopyOpaque(const SDL_Surface* from, int32_t width, int32_t height, uint32_t* to) {
  for (int32_t y = 0; y < height; ++y) {
    // The pitch is in bytes and may exceed width * 4, so the row start is found on a byte pointer;
    // the output rows are packed.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(from->pixels) + y * from->pitch);
    for (int32_t x = 0; x < width; ++x) to[y * width + x] = row[x] | 0xFF000000u;
  }
}

// Read from where the frame was drawn, the window's pixels or the device's
// frame; the pixels come out opaque.
void KeepFinishedFrame(IDirect3DDevice9* device) {
  if (!capturing) return;
  if (SDL_RenderReadPixels(device->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame,
                           kFrameWidth * 4) == 0) {
    // A failed read does not clear the flag set by an earlier frame.
    haveFrame = true;
  }
}

HRESULT ReadPresentedScreen(IDirect3DDevice9* device, int32_t width, int32_t height,
                            uint32_t* pixels) {
  SDL_Surface* screen = SDL_GetWindowSurface(device->window);
  // The caller's buffer holds exactly width x height pixels, and CopyOpaque reads each pixel as 32
  // bits.
  if (screen == nullptr || screen->w != width || screen->h != height ||
      screen->format->BytesPerPixel != 4) {
    return E_FAIL;
  }
  CopyOpaque(screen, width, height, pixels);
  return S_OK;
}

const uint32_t* CapturedFrame() { return haveFrame ? frame : nullptr; }

uint32_t CapturedPixel(int32_t x, int32_t y) {
  // Without the range check, x = 640, y = 0 would give index 640, which is pixel (0, 1).
  if (!haveFrame || x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) return 0;
  return frame[y * kFrameWidth + x];
}

HRESULT SaveCapturedFrame(const char* path) {
  if (!haveFrame) return E_FAIL;
  return SavePng(path, kFrameWidth, kFrameHeight, frame);
}

HRESULT WriteStandInAtlas(const char* path) {
  static uint32_t texels[kMaxTextureSize * kMaxTextureSize];
  for (int32_t y = 0; y < kMaxTextureSize; ++y) {
    for (int32_t x = 0; x < kMaxTextureSize; ++x) {
      // Lines win over marks: (32, 4) is a line, (4, 8) a mark, (5, 8) plain. None of the greys
      // equals the colour key used in loading, so no texel is keyed out.
      const bool line = x % 32 == 0 || y % 32 == 0;
      const bool mark = x % 4 == 0 && y % 4 == 0;
      texels[y * kMaxTextureSize + x] = line ? 0xFF404040u : mark ? 0xFF909090u : 0xFFC8C8C8u;
    }
  }
  return SavePng(path, kMaxTextureSize, kMaxTextureSize, texels);
}

// Returns at the first failure with the earlier objects still in *g; the caller releases them.
static HRESULT MakeOffscreenGraphics(const char* atlasPath, int32_t width, int32_t height,
                                     OffscreenGraphics* g) {
  g->d3d = Direct3DCreate9(0x80000000u | D3D_SDK_VERSION);
  if (g->d3d == nullptr) return E_FAIL;
  g->params = D3DPRESENT_PARAMETERS{};
  g->params.BackBufferWidth = static_cast<UINT>(width);
  g->params.BackBufferHeight = static_cast<UINT>(height);
  g->params.BackBufferFormat = D3DFMT_UNKNOWN;
  g->params.BackBufferCount = 1;
  g->params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  g->params.Windowed = 1;
  g->params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  if (FAILED(CreateDeviceInTurn(g->d3d, nullptr, &g->params, &g->device))) return E_FAIL;
  D3DVIEWPORT9 viewport{0, 0, g->params.BackBufferWidth, g->params.BackBufferHeight, 0.0f, 1.0f};
  if (FAILED(g->device->SetViewport(&viewport))) return E_FAIL;
  if (FAILED(D3DXCreateTextureFromFileExA(g->device, atlasPath, D3DX_DEFAULT, D3DX_DEFAULT,
                                          D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                          D3DX_DEFAULT, D3DX_DEFAULT, 0xFFFFFFFFu, nullptr,
                                          nullptr, &g->atlas))) {
    return E_FAIL;
  }
  if (FAILED(D3DXCreateSprite(g->device, &g->sprite))) return E_FAIL;
  g->sprite->OnResetDevice();
  return D3DXCreateFontA(g->device, 16, 0, FW_NORMAL, 1, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "", &g->font);
}

// The graphics made with the stand-in atlas, whose file and folder are gone
// again once it is loaded, whatever happens after.
static HRESULT MakeWithStandInAtlas(int32_t width, int32_t height, OffscreenGraphics* g) {
  const char* root = std::getenv("TMPDIR");
  if (root == nullptr || root[0] == '\0') root = "/tmp";
  char folder[4096];
  // snprintf returns the length it needed, so a result of 4096 or more means the path was cut.
  // mkdtemp then replaces the X's in place, leaving the real folder name.
  if (std::snprintf(folder, sizeof folder, "%s/stand_in_atlas_XXXXXX", root) >=
          static_cast<int>(sizeof folder) ||
      mkdtemp(folder) == nullptr) {
    return E_FAIL;
  }
  char path[4096 + 16];
  std::snprintf(path, sizeof path, "%s/bitmap.png", folder);
  HRESULT hr = WriteStandInAtlas(path);
  if (SUCCEEDED(hr)) hr = MakeOffscreenGraphics(path, width, height, g);
  // Runs on success and failure alike, file first because rmdir removes only an empty folder; hr
  // keeps the earlier result.
  unlink(path);
  rmdir(folder);
  return hr;
}

HRESULT CreateOffscreenGraphics(const char* atlasPath, OffscreenGraphics* out,
                                int32_t screenWidth, int32_t screenHeight) {
  *out = OffscreenGraphics{};
  UseOffscreenVideo();
  HRESULT hr = atlasPath != nullptr
                   ? MakeOffscreenGraphics(atlasPath, screenWidth, screenHeight, out)
                   : MakeWithStandInAtlas(screenWidth, screenHeight, out);
  // *out was cleared on entry, so objects never reached are null and skipped.
  if (FAILED(hr)) ReleaseOffscreenGraphics(out);
  return hr;
}

// Clearing the struct at the end makes a second call do nothing.
void ReleaseOffscreenGraphics(OffscreenGraphics* g) {
  if (g->sprite != nullptr) {
    g->sprite->OnLostDevice();
    g->sprite->Release();
  }
  if (g->font != nullptr) g->font->Release();
  if (g->atlas != nullptr) g->atlas->Release();
  if (g->device != nullptr) g->device->Release();
  if (g->d3d != nullptr) g->d3d->Release();
  *g = OffscreenGraphics{};
}
