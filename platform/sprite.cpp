// The sprite batch and the matrices of its transform.
#include <SDL.h>

#include <cmath>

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

void DrawTexturedQuad(IDirect3DDevice9* device, SDL_Texture* texture, int32_t texWidth,
                      int32_t texHeight, const RECT& source, const D3DXVECTOR3 corners[4],
                      D3DCOLOR colour, bool plain) {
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
  // Sharing the diagonal from the top-left corner, the two triangles of a
  // plain picture are known by the software renderer for one rectangle and
  // blitted texel for pixel. A turned or scaled picture goes one triangle at
  // a time, which keeps it off that path: there a quarter turn comes out
  // unturned, and a scaled blit alternating with plain ones sets up the
  // texture's blit again, and allocates, every time.
  static const int rectangle[6] = {0, 1, 3, 0, 3, 2};
  if (plain) {
    SDL_RenderGeometry(device->renderer, texture, v, 4, rectangle, 6);
    return;
  }
  SDL_RenderGeometry(device->renderer, texture, v, 4, rectangle, 3);
  SDL_RenderGeometry(device->renderer, texture, v, 4, rectangle + 3, 3);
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
  SDL_Texture* t = UploadedTexture(texture, (colour >> 24) != 0xFF ? UseTranslucent : UseOpaque);
  if (t == nullptr) return E_FAIL;
  SDL_BlendMode wanted = (flags & D3DXSPRITE_ALPHABLEND) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  SDL_BlendMode current;
  if (SDL_GetTextureBlendMode(t, &current) == 0 && current != wanted) {
    SDL_SetTextureBlendMode(t, wanted);
  }
  DrawTexturedQuad(device, t, texture->width, texture->height, src, corners, colour,
                   IsPlainTransform(transform));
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
