// Running the graphics with no display, and reading finished frames back.
#pragma once
#include <cstdint>

#include "platform/d3dx9.h"

constexpr int32_t kFrameWidth = 640;
constexpr int32_t kFrameHeight = 480;

// Chooses SDL's offscreen video driver unless a driver is chosen already;
// before the first device is created.
void UseOffscreenVideo();

// While on, every Present keeps a copy of the finished 640 x 480 frame.
void CaptureFrames(bool on);
// The last frame kept, 0xAARRGGBB row after row; null before the first.
const uint32_t* CapturedFrame();
// One pixel of it, 0 outside or before the first frame.
uint32_t CapturedPixel(int32_t x, int32_t y);
HRESULT SaveCapturedFrame(const char* path);

// The device's window as it was last presented, width x height pixels
// (0xAARRGGBB, opaque); fails when the window is not that size.
HRESULT ReadPresentedScreen(IDirect3DDevice9* device, int32_t width, int32_t height,
                            uint32_t* pixels);

// Writes 0xAARRGGBB pixels as an RGBA PNG file.
HRESULT SavePng(const char* path, int32_t width, int32_t height, const uint32_t* pixels);

// A plain stand-in for the atlas when the real one is missing: a grey grid
// of 32-pixel cells, so placed pictures still show.
HRESULT WriteStandInAtlas(const char* path);

// The objects a headless frame needs, made as the game's own set-up makes them:
// a windowed device, the atlas with the white colour key, the sprite batch and
// the 16-pixel Shift-JIS font. The device's window is screenWidth x
// screenHeight; the 640 x 480 picture is shown in it as on a screen that size.
struct OffscreenGraphics {
  IDirect3D9* d3d;
  IDirect3DDevice9* device;
  D3DPRESENT_PARAMETERS params;
  IDirect3DTexture9* atlas;
  ID3DXSprite* sprite;
  ID3DXFont* font;
};

// With no atlas path, the atlas is the stand-in, written for the loader into a
// fresh folder under TMPDIR (or /tmp) and removed once loaded.
// On failure the objects made so far are released and *out is cleared.
HRESULT CreateOffscreenGraphics(const char* atlasPath, OffscreenGraphics* out,
                                int32_t screenWidth = kFrameWidth,
                                int32_t screenHeight = kFrameHeight);
// Releases what is not null, in the order of the game's shutdown.
void ReleaseOffscreenGraphics(OffscreenGraphics* graphics);
