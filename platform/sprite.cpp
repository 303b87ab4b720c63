// The sprite batch and the matrices of its transform.
#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/d3dx9.h"
#include "platform/faults.h"
#include "platform/graphics_internal.h"
#include "platform/graphics_record.h"

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX{};
  for (int i = 0; i < 4; ++i) out->m[i][i] = 1.0f;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->m[0][0] = c;
  out->m[0][1] = s;
  out->m[1][0] = -s;
  out->m[1][1] = c;
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
  *out = D3DXMATRIX{};
  out->m[0][0] = sx;
  out->m[1][1] = sy;
  out->m[2][2] = sz;
  out->m[3][3] = 1.0f;
  return out;
}

D3DXVECTOR3 TransformPoint(const D3DXMATRIX& m, float x, float y) {
  return D3DXVECTOR3{x * m.m[0][0] + y * m.m[1][0] + m.m[3][0],
                     x * m.m[0][1] + y * m.m[1][1] + m.m[3][1],
                     x * m.m[0][2] + y * m.m[1][2] + m.m[3][2]};
}

// The whole pixel a picture's corner lands on: one rule for every corner,
// so that a plain picture covers exactly its width x height wherever it stands.
static int CornerPixel(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

static void SetDrawColour(SDL_Texture* texture, D3DCOLOR colour) {
  SDL_SetTextureColorMod(texture, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                         static_cast<Uint8>(colour));
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(colour >> 24));
}

void DrawTexturedQuad(IDirect3DDevice9* device, SDL_Texture* texture, int32_t texWidth,
                      int32_t texHeight, const RECT& source, const D3DXVECTOR3 corners[4],
                      D3DCOLOR colour, bool plain) {
  if (plain) {
    SDL_Rect src{source.left, source.top, source.right - source.left, source.bottom - source.top};
    SDL_Rect dst{CornerPixel(corners[0].x), CornerPixel(corners[0].y), src.w, src.h};
    // Cut to the frame here, texel for pixel: SDL is only ever asked for a
    // copy that lies inside it.
    const SDL_Rect screen{0, 0, kLogicalWidth, kLogicalHeight};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&dst, &screen, &cut)) return;
    src = SDL_Rect{src.x + cut.x - dst.x, src.y + cut.y - dst.y, cut.w, cut.h};
    SetDrawColour(texture, colour);
    SDL_RenderCopy(device->renderer, texture, &src, &cut);
    return;
  }
  const SDL_Color c{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                    static_cast<Uint8>(colour), static_cast<Uint8>(colour >> 24)};
  const float u0 = static_cast<float>(source.left) / static_cast<float>(texWidth);
  const float u1 = static_cast<float>(source.right) / static_cast<float>(texWidth);
  const float v0 = static_cast<float>(source.top) / static_cast<float>(texHeight);
  const float v1 = static_cast<float>(source.bottom) / static_cast<float>(texHeight);
  const SDL_Vertex v[4] = {
      {{corners[0].x, corners[0].y}, c, {u0, v0}},
      {{corners[1].x, corners[1].y}, c, {u1, v0}},
      {{corners[2].x, corners[2].y}, c, {u0, v1}},
      {{corners[3].x, corners[3].y}, c, {u1, v1}},
  };
  // One triangle at a time: the software renderer takes two triangles that
  // make a rectangle for a plain blit, and a quarter turn would come out unturned.
  static const int rectangle[6] = {0, 1, 3, 0, 3, 2};
  SDL_RenderGeometry(device->renderer, texture, v, 4, rectangle, 3);
  SDL_RenderGeometry(device->renderer, texture, v, 4, rectangle + 3, 3);
}

// The source texel under each screen pixel of one axis of a scaled
// picture: the pixels [a, b) show the texels [s, s + n), each pixel the
// texel under its centre. Only the pixels on the screen's [0, limit) are
// kept, in texel[]; false when none is.
static bool TexelsUnder(int a, int b, int s, int n, int limit, int* first, int* last,
                        int texel[]) {
  *first = a > 0 ? a : 0;
  *last = b < limit ? b : limit;
  if (*last <= *first) return false;
  const double texelsPerPixel = static_cast<double>(n) / (b - a);
  for (int p = *first; p < *last; ++p) {
    int t = static_cast<int>((p - a + 0.5) * texelsPerPixel);
    texel[p - *first] = s + (t < n ? t : n - 1);
  }
  return true;
}

// The texel with its alpha multiplied by the draw's.
static uint32_t Faded(uint32_t texel, uint32_t alpha) {
  return (texel & 0xFFFFFFu) | (((texel >> 24) * alpha / 255) << 24);
}

// A picture that is scaled, or plain below full alpha, onto the pixels from
// (left, top) to (right, bottom), cut to the screen: its texels are put here
// into the device's screenful of texels, scaled and with the draw's alpha
// multiplied in, then blended onto the frame as one unscaled copy by their
// own alpha alone. SDL's blend of a scaled
// copy, or of one whose texels' alpha is multiplied by the draw's, goes
// pixel by pixel through its slowest blitter; and a scaled copy reaching
// past the screen has it make and free a surface on every draw.
static void DrawPreparedCopy(IDirect3DDevice9* device, const IDirect3DTexture9* texture,
                             const RECT& source, int left, int top, int right, int bottom,
                             D3DCOLOR colour, bool blend) {
  static int columns[kLogicalWidth], rows[kLogicalHeight];
  const uint32_t alpha = colour >> 24;
  if (device->scaleTexture == nullptr || (blend && alpha == 0)) return;
  if (!RectangleInside(texture, source)) return;
  int x0, x1, y0, y1;
  if (!TexelsUnder(left, right, source.left, source.right - source.left, kLogicalWidth, &x0, &x1,
                   columns) ||
      !TexelsUnder(top, bottom, source.top, source.bottom - source.top, kLogicalHeight, &y0, &y1,
                   rows)) {
    return;
  }
  const SDL_Rect part{0, 0, x1 - x0, y1 - y0};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(device->scaleTexture, &part, &pixels, &pitch) != 0) return;
  uint32_t* previous = nullptr;
  for (int y = 0; y < part.h; ++y) {
    uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    const uint32_t* in = texture->texels + static_cast<size_t>(rows[y]) * texture->width;
    if (y > 0 && rows[y] == rows[y - 1]) {
      std::memcpy(out, previous, sizeof(uint32_t) * part.w);
    } else if (alpha == 0xFF) {
      for (int x = 0; x < part.w; ++x) out[x] = in[columns[x]];
    } else {
      for (int x = 0; x < part.w; ++x) out[x] = Faded(in[columns[x]], alpha);
    }
    previous = out;
  }
  SDL_UnlockTexture(device->scaleTexture);
  const SDL_Rect dst{x0, y0, part.w, part.h};
  SDL_SetTextureBlendMode(device->scaleTexture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  // full alpha always: the alpha is in the texels, and the copy's blit stays set up
  SetDrawColour(device->scaleTexture, colour | 0xFF000000u);
  SDL_RenderCopy(device->renderer, device->scaleTexture, &part, &dst);
}

static bool IsScaleOnly(const D3DXMATRIX& m) {
  return m.m[0][1] == 0.0f && m.m[1][0] == 0.0f && m.m[0][0] > 0.0f && m.m[1][1] > 0.0f;
}

bool IsPlainTransform(const D3DXMATRIX& m) {
  return m.m[0][0] == 1.0f && m.m[1][1] == 1.0f && m.m[0][1] == 0.0f && m.m[1][0] == 0.0f;
}

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite) {
  if (sprite == nullptr) return D3DERR_INVALIDCALL;
  *sprite = nullptr;
  if (device == nullptr) return D3DERR_INVALIDCALL;
  if (platformFaults.createSprite) return E_OUTOFMEMORY;
  ID3DXSprite* made = new ID3DXSprite{};
  made->refs = 1;
  made->device = device;
  device->AddRef();
  HoldDeviceObjects(device, &made->ready, true);
  D3DXMatrixIdentity(&made->transform);
  *sprite = made;
  return S_OK;
}

uint32_t ID3DXSprite::AddRef() { return static_cast<uint32_t>(++refs); }

uint32_t ID3DXSprite::Release() {
  int32_t left = --refs;
  if (left == 0) {
    OnLostDevice();
    device->Release();
    delete this;
  }
  return static_cast<uint32_t>(left);
}

HRESULT ID3DXSprite::Begin(DWORD f) {
  graphicsCounts.spriteBegins += 1;
  graphicsCounts.lastBeginFlags = f;
  if (begun || !ready) return D3DERR_INVALIDCALL;
  begun = true;
  flags = f;
  return S_OK;
}

HRESULT ID3DXSprite::Draw(IDirect3DTexture9* texture, const RECT* source,
                          const D3DXVECTOR3* centre, const D3DXVECTOR3* position,
                          D3DCOLOR colour) {
  if (!begun || texture == nullptr) return D3DERR_INVALIDCALL;
  graphicsCounts.spriteDraws += 1;
  const RECT src = source != nullptr ? *source : RECT{0, 0, texture->width, texture->height};
  const D3DXVECTOR3 c = centre != nullptr ? *centre : D3DXVECTOR3{0, 0, 0};
  const D3DXVECTOR3 p = position != nullptr ? *position : D3DXVECTOR3{0, 0, 0};
  RecordSpriteDraw(SpriteDrawRecord{texture, src, p, colour, transform});
  if (device->lost) return S_OK;

  const float x0 = p.x - c.x, y0 = p.y - c.y;
  const float x1 = x0 + static_cast<float>(src.right - src.left);
  const float y1 = y0 + static_cast<float>(src.bottom - src.top);
  const D3DXVECTOR3 corners[4] = {TransformPoint(transform, x0, y0),
                                  TransformPoint(transform, x1, y0),
                                  TransformPoint(transform, x0, y1),
                                  TransformPoint(transform, x1, y1)};
  const bool blend = (flags & D3DXSPRITE_ALPHABLEND) != 0;
  const bool fullAlpha = (colour >> 24) == 0xFF;
  const bool plain = IsPlainTransform(transform);
  if (!plain && IsScaleOnly(transform)) {
    DrawPreparedCopy(device, texture, src, CornerPixel(corners[0].x), CornerPixel(corners[0].y),
                     CornerPixel(corners[3].x), CornerPixel(corners[3].y), colour, blend);
    return S_OK;
  }
  const bool white = (colour & 0xFFFFFFu) == 0xFFFFFFu;
  const bool opaque = plain && white && OpaqueRectangle(texture, src);
  if (plain && blend && !fullAlpha && !opaque) {
    const int left = CornerPixel(corners[0].x), top = CornerPixel(corners[0].y);
    DrawPreparedCopy(device, texture, src, left, top, left + src.right - src.left,
                     top + src.bottom - src.top, colour, blend);
    return S_OK;
  }
  // Nothing to blend within an opaque rectangle: copied, or faded as a whole.
  const TextureUse use = opaque ? (fullAlpha ? UseUnblended : UseFaded)
                                : (fullAlpha ? UseOpaque : UseTranslucent);
  if (use == UseUnblended) graphicsCounts.unblendedDraws += 1;
  SDL_Texture* t = UploadedTexture(texture, use);
  if (t == nullptr) return E_FAIL;
  // outside an alpha-blending batch every picture is drawn unblended
  const SDL_BlendMode wanted = blend && use != UseUnblended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  SDL_BlendMode current;
  if (SDL_GetTextureBlendMode(t, &current) == 0 && current != wanted) {
    SDL_SetTextureBlendMode(t, wanted);
  }
  DrawTexturedQuad(device, t, texture->width, texture->height, src, corners, colour, plain);
  return S_OK;
}

HRESULT ID3DXSprite::SetTransform(const D3DXMATRIX* m) {
  if (m == nullptr) return D3DERR_INVALIDCALL;
  graphicsCounts.setTransforms += 1;
  transform = *m;
  return S_OK;
}

HRESULT ID3DXSprite::GetTransform(D3DXMATRIX* m) {
  if (m == nullptr) return D3DERR_INVALIDCALL;
  *m = transform;
  return S_OK;
}

HRESULT ID3DXSprite::End() {
  graphicsCounts.spriteEnds += 1;
  if (!begun) return D3DERR_INVALIDCALL;
  begun = false;
  return S_OK;
}

HRESULT ID3DXSprite::OnLostDevice() {
  begun = false;
  HoldDeviceObjects(device, &ready, false);
  return S_OK;
}

HRESULT ID3DXSprite::OnResetDevice() {
  HoldDeviceObjects(device, &ready, true);
  return S_OK;
}
