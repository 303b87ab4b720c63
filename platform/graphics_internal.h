// Shared by the graphics layer's own files; nothing outside platform/ includes it.
#pragma once
#include <cstdint>

#include "platform/d3dx9.h"

// Makes sure the texture has its copy in the device's current renderer.
SDL_Texture* UploadedTexture(IDirect3DTexture9* texture);

// Draws the source rectangle of a picture of texWidth x texHeight onto the
// four screen corners (top-left, top-right, bottom-left, bottom-right) as
// two textured triangles, the texels multiplied by colour.
void DrawTexturedQuad(IDirect3DDevice9* device, SDL_Texture* texture, int32_t texWidth,
                      int32_t texHeight, const RECT& source, const D3DXVECTOR3 corners[4],
                      D3DCOLOR colour);

// Called by Present with the finished frame still in the renderer.
void KeepFinishedFrame(IDirect3DDevice9* device);
