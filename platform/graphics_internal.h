// Shared by the graphics layer's own files; nothing outside platform/ includes it.
#pragma once
#include <SDL_pixels.h>

#include <cstdint>

#include "platform/d3dx9.h"

// Every frame is drawn in these coordinates, into a picture of this size:
// the window's own pixels, or the device's `frame` enlarged when presented.
constexpr int kLogicalWidth = 640;
constexpr int kLogicalHeight = 480;

// The pixel format the frame is drawn in: the atlas's texels
// (0xAARRGGBB words, the alpha ignored) copy into it unchanged, and so does
// the frame into the window's pixels on every display of 24 or 32 bits.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB888;

// The kinds of draw that each keep a copy of a texture in the renderer, so
// that no copy ever changes how it is blitted.
enum TextureUse : int32_t {
  UseOpaque = 0,       // blended by the texels' alpha, at full alpha, plain or turned
  UseTranslucent = 1,  // turned, blended by the texels' alpha times the draw's
  UseUnblended = 2,    // a rectangle with no transparent texel, at full alpha: copied as it is
  UseFaded = 3,        // such a rectangle below full alpha: one alpha for the whole picture
};

// The texture's copy in the device's current renderer for that kind of
// draw, uploaded when missing. The unblended and faded copies are in the
// frame's own pixel format, so that they go to it without conversion.
SDL_Texture* UploadedTexture(IDirect3DTexture9* texture, TextureUse use);

// A source rectangle that is not empty and lies wholly inside the texture.
bool RectangleInside(const IDirect3DTexture9* texture, const RECT& source);

// True when the texture's source rectangle has no texel below full alpha;
// worked out on a rectangle's first draw and kept with the texture.
bool OpaqueRectangle(IDirect3DTexture9* texture, const RECT& source);

// Draws the source rectangle of a picture of texWidth x texHeight onto the
// four screen corners (top-left, top-right, bottom-left, bottom-right), the
// texels multiplied by colour, in the texture's own blend mode. An unturned,
// unscaled picture (`plain`) is copied texel for pixel with its top-left
// corner on the nearest whole pixel; any other goes as two triangles.
void DrawTexturedQuad(IDirect3DDevice9* device, SDL_Texture* texture, int32_t texWidth,
                      int32_t texHeight, const RECT& source, const D3DXVECTOR3 corners[4],
                      D3DCOLOR colour, bool plain);

// An object takes (hold) or lets go of device memory that must be gone
// before a Reset; `ready` records which.
void HoldDeviceObjects(IDirect3DDevice9* device, bool* ready, bool hold);

// Neither turns nor scales (it may move).
bool IsPlainTransform(const D3DXMATRIX& m);

// Called by Present with the finished frame, its draws all carried out.
void KeepFinishedFrame(IDirect3DDevice9* device);

// Shows the finished frame: the window's pixels as drawn, or the frame put
// onto them scaled by the largest whole number at which it fits, centred,
// the rest black.
void ShowFrame(IDirect3DDevice9* device);
