// The graphics objects every frame is drawn with; null until the set-up
// makes them, released by the shutdown.
#pragma once
#include <cstdint>

#include "platform/d3d9.h"
#include "platform/d3dx9.h"

// The full-screen picture.
constexpr UINT fullscreenWidth = 640;
constexpr UINT fullscreenHeight = 480;
constexpr D3DFORMAT fullscreenFormat = D3DFMT_X8R8G8B8;

extern IDirect3D9* d3d;
extern IDirect3DDevice9* d3dDevice;
extern D3DPRESENT_PARAMETERS presentParams;  // kept for every Reset
extern IDirect3DTexture9* atlasTexture;      // game/bitmap.png
extern ID3DXSprite* sprite;                  // the one sprite batch
extern ID3DXFont* textFont;                  // the 16-pixel Shift-JIS font of all texts

struct OffscreenGraphics;
// Puts objects made for a headless run into the globals, and nulls them again
// (the objects themselves stay with their maker).
void UseGraphics(const OffscreenGraphics& graphics);
void ForgetGraphics();
