// Shared by the graphics layer's own files; nothing outside platform/ includes it.
#pragma once
#include <cstdint>

#include "platform/d3dx9.h"

enum TextureUse : int32_t { UseOpaque = 0, UseTranslucent = 1 };

// The texture's copy in the device's current renderer for that kind of
// draw, uploaded when missing.
SDL_Texture* UploadedTexture(IDirect3DTexture9* texture, TextureUse use);

// Draws the source rectangle of a picture of texWidth x texHeight onto the
// four screen corners (top-left, top-right, bottom-left, bottom-right) as
// two textured triangles, the texels multiplied by colour. An unturned,
// unscaled picture (`plain`) is blitted texel for pixel.
void DrawTexturedQuad(IDirect3DDevice9* device, SDL_Texture* texture, int32_t texWidth,
                      int32_t texHeight, const RECT& source, const D3DXVECTOR3 corners[4],
                      D3DCOLOR colour, bool plain);

// An object takes (hold) or lets go of device memory that must be gone
// before a Reset; `ready` records which.
void HoldDeviceObjects(IDirect3DDevice9* device, bool* ready, bool hold);

// Neither turns nor scales (it may move).
bool IsPlainTransform(const D3DXMATRIX& m);

// Called by Present with the finished frame still in the renderer.
void KeepFinishedFrame(IDirect3DDevice9* device);
