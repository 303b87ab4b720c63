#include "host/graphics.h"

IDirect3D9* d3d = nullptr;
IDirect3DDevice9* d3dDevice = nullptr;
D3DPRESENT_PARAMETERS presentParams = {};
IDirect3DTexture9* atlasTexture = nullptr;
ID3DXSprite* sprite = nullptr;
ID3DXFont* textFont = nullptr;
