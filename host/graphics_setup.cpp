/*
 * Builds the graphics objects in order of dependence: Direct3D, the device, then the viewport,
 * atlas, sprite batch and font. The results go straight into the shared globals, and the first
 * step that fails ends the set-up with a failure code. The window must already exist and the
 * screen setting be loaded.
 */
#include "host/graphics_setup.h"

#include "flow/settings.h"
#include "host/graphics.h"
#include "host/window.h"

const char kAtlasPath[] = "game/bitmap.png";

// SDK version 32 with the debug-information bit.
constexpr UINT kD3dVersion = 0x80000020u;
// Opaque white texels of the atlas load fully transparent.
constexpr D3DCOLOR kAtlasColourKey = 0xFFFFFFFFu;
// A positive height asks for the character cell, not the glyph alone, to be 16 pixels.
constexpr int32_t kTextHeight = 16;

// Clears the whole structure first. ResetLostDevice passes the same structure to Reset, so what is
// set here also shapes the device after a loss.
static void FillPresentParams(bool fullscreen) {
  presentParams = D3DPRESENT_PARAMETERS{};
  // Windowed, the sizes left at 0 come back as the client area's.
  presentParams.BackBufferWidth = fullscreen ? fullscreenWidth : 0;
  presentParams.BackBufferHeight = fullscreen ? fullscreenHeight : 0;
  presentParams.BackBufferFormat = fullscreen ? fullscreenFormat : D3DFMT_UNKNOWN;
  presentParams.BackBufferCount = 1;
  presentParams.MultiSampleType = D3DMULTISAMPLE_NONE;
  presentParams.MultiSampleQuality = 0;
  // Discard leaves the back buffer undefined after each present, so a frame can't build on the one
  // before.
  presentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
  presentParams.hDeviceWindow = hMainWnd;
  presentParams.Windowed = fullscreen ? 0 : 1;
  presentParams.EnableAutoDepthStencil = 0;
  presentParams.AutoDepthStencilFormat = D3DFMT_UNKNOWN;
  presentParams.Flags = 0;
  presentParams.FullScreen_RefreshRateInHz = 0;
  // No waiting for the display: the main loop's sleep paces the frames.
  presentParams.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
}

HRESULT InitGraphics() {
  d3d = Direct3DCreate9(kD3dVersion);
  if (d3d == nullptr) return E_FAIL;
  FillPresentParams(fullscreenSetting != 0);
  if (FAILED(CreateDeviceInTurn(d3d, hMainWnd, &presentParams, &d3dDevice))) return E_FAIL;

  // Must follow the device creation, since the windowed back buffer sizes are still 0 before it.
  D3DVIEWPORT9 viewport{0, 0, presentParams.BackBufferWidth, presentParams.BackBufferHeight, 0.0f,
                        1.0f};
  if (FAILED(d3dDevice->SetViewport(&viewport))) return E_FAIL;

  // The managed pool keeps a system-memory copy, so the atlas survives a device reset without
  // being loaded again.
  if (FAILED(D3DXCreateTextureFromFileExA(d3dDevice, kAtlasPath, D3DX_DEFAULT, D3DX_DEFAULT,
                                          D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                          D3DX_DEFAULT, D3DX_DEFAULT, kAtlasColourKey, nullptr,
                                          nullptr, &atlasTexture))) {
    return E_FAIL;
  }

  if (FAILED(D3DXCreateSprite(d3dDevice, &sprite))) return E_FAIL;
  sprite->OnResetDevice();

  // The character set has to match the Shift-JIS bytes of the text tables.
  const HRESULT hr = D3DXCreateFontA(d3dDevice, kTextHeight, 0, FW_NORMAL, 1, 0, SHIFTJIS_CHARSET,
                                     OUT_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                     DEFAULT_PITCH | FF_DONTCARE, "", &textFont);
  if (FAILED(hr)) return hr;
  return S_OK;
}
