// The drawing services over the device: the texture loader, the sprite batch,
// the text font and the matrices the sprite transform is built from.
#pragma once
#include <cstdint>

#include "platform/d3d9.h"

struct D3DXVECTOR3 {
  float x, y, z;
};

// Row vectors: a point (x, y, z, 1) is multiplied from the left.
struct D3DXMATRIX {
  float m[4][4];
};

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
// Turns by angle radians about z; on the screen (y down) a positive angle
// turns clockwise.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
// Where the matrix takes the point (x, y, 0).
D3DXVECTOR3 TransformPoint(const D3DXMATRIX& m, float x, float y);

constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr DWORD D3DXSPRITE_DONOTSAVESTATE = 0x01;
constexpr DWORD D3DXSPRITE_ALPHABLEND = 0x10;

constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760201u);
// D3DXCreateFontA's own failure: no face for the character set.
constexpr HRESULT D3DXERR_NOFONTFACE = static_cast<HRESULT>(0x88760202u);

// The largest picture the loader accepts, in either direction.
constexpr int32_t kMaxTextureSize = 1024;

struct D3DXIMAGE_INFO;
struct PALETTEENTRY;

// Loads a PNG or JPEG file in its own size. Texels equal to colorKey (an
// 0xAARRGGBB value, 0 for none) become transparent black. Missing, truncated
// or corrupt files and pictures above kMaxTextureSize fail with a negative
// result and leave *texture null.
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, const char* path, UINT width,
                                     UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                     D3DPOOL pool, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                     D3DXIMAGE_INFO* info, PALETTEENTRY* palette,
                                     IDirect3DTexture9** texture);

// The sprite batch: pictures are drawn in call order, blended by their alpha,
// each texel multiplied by the draw's colour.
struct ID3DXSprite {
  int32_t refs;
  IDirect3DDevice9* device;
  bool begun;
  bool ready;  // holds its device objects (false between OnLostDevice and OnResetDevice)
  DWORD flags;
  D3DXMATRIX transform;

  uint32_t AddRef();
  uint32_t Release();
  HRESULT Begin(DWORD flags);
  // The source rectangle's top-left corner goes to position, then the
  // transform applies to the whole picture; a null rect is the whole texture.
  HRESULT Draw(IDirect3DTexture9* texture, const RECT* source, const D3DXVECTOR3* centre,
               const D3DXVECTOR3* position, D3DCOLOR colour);
  HRESULT SetTransform(const D3DXMATRIX* transform);
  HRESULT GetTransform(D3DXMATRIX* transform);
  HRESULT End();
  HRESULT OnLostDevice();
  HRESULT OnResetDevice();
};

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite);

constexpr DWORD DT_TOP = 0x000;
constexpr DWORD DT_LEFT = 0x000;
constexpr DWORD DT_NOCLIP = 0x100;
// Measures the line instead of drawing it.
constexpr DWORD DT_CALCRECT = 0x400;

constexpr DWORD FW_NORMAL = 400;
constexpr DWORD SHIFTJIS_CHARSET = 128;
constexpr DWORD OUT_DEFAULT_PRECIS = 0;
constexpr DWORD DEFAULT_QUALITY = 0;
constexpr DWORD DEFAULT_PITCH = 0;
constexpr DWORD FF_DONTCARE = 0;

struct FontGlyphs;

// A Shift-JIS text font. Its glyphs are rendered once, when it is made, into
// one texture; a line is drawn as one picture per glyph, cut from it.
struct ID3DXFont {
  int32_t refs;
  IDirect3DDevice9* device;
  void* face;       // the opened font face
  void* converter;  // Shift-JIS to code points
  int32_t height;
  bool ready;
  FontGlyphs* glyphs;  // the glyph texture and where each glyph lies in it

  uint32_t AddRef();
  uint32_t Release();
  // Draws text (count bytes, or up to its NUL when count is -1) from the
  // rectangle's top-left corner, cut at the rectangle's edges unless format
  // has DT_NOCLIP. Returns the line's height, 0 when nothing was drawn.
  // With DT_CALCRECT nothing is drawn: the rectangle's right and bottom are
  // set to its left and top plus the line's width and height, and the
  // height is returned.
  int32_t DrawTextA(ID3DXSprite* sprite, const char* text, int32_t count, RECT* rect,
                    DWORD format, D3DCOLOR colour);
  // Before a reset the glyph texture is let go; after it, made and painted again.
  HRESULT OnLostDevice();
  HRESULT OnResetDevice();
};

// height is the line's cell height in pixels; an empty face name asks for
// the default face of the character set.
HRESULT D3DXCreateFontA(IDirect3DDevice9* device, int32_t height, UINT width, UINT weight,
                        UINT mipLevels, BOOL italic, DWORD charset, DWORD outputPrecision,
                        DWORD quality, DWORD pitchAndFamily, const char* faceName,
                        ID3DXFont** font);
