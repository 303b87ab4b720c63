/*
 * Holds the shared graphics pointers. UseGraphics borrows them without adding references, so
 * ForgetGraphics only nulls them and releases nothing; presentParams keeps its last values.
 */
#include "host/graphics.h"

#include "platform/offscreen.h"

IDirect3D9* d3d = nullptr;
IDirect3DDevice9* d3dDevice = nullptr;
D3DPRESENT_PARAMETERS presentParams = {};
IDirect3DTexture9* atlasTexture = nullptr;
ID3DXSprite* sprite = nullptr;
ID3DXFont* textFont = nullptr;

void UseGraphics(const OffscreenGraphics& g) {
  d3d = g.d3d;
  d3dDevice = g.device;
  presentParams = g.params;
  atlasTexture = g.atlas;
  sprite = g.sprite;
  textFont = g.font;
}

void ForgetGraphics() {
  d3d = nullptr;
  d3dDevice = nullptr;
  atlasTexture = nullptr;
  sprite = nullptr;
  textFont = nullptr;
}
