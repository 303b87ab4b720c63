// What a test can see of the frames drawn: how often each device and sprite
// call ran, and the last sprite draws and text lines with what they were given.
#pragma once
#include <cstdint>

#include "platform/d3dx9.h"

struct GraphicsCounts {
  int32_t clears;
  int32_t beginScenes;        // calls, failed ones included
  int32_t failedBeginScenes;
  int32_t endScenes;
  int32_t presents;
  int32_t spriteBegins;
  int32_t spriteEnds;
  int32_t spriteDraws;
  int32_t setTransforms;
  int32_t unblendedDraws;  // plain pictures copied as they are: no transparent texel, full alpha, white
  int32_t textDraws;
  int32_t glyphsAdded;  // characters first met in a text drawn, not made with the font
  int32_t glyphTexturesMade;
  int32_t glyphTexturesReleased;
  int32_t resets;       // successful ones
  int32_t resetCalls;   // every Reset, failed ones included
  D3DCOLOR lastClearColour;
  DWORD lastBeginFlags;
};

struct SpriteDrawRecord {
  const IDirect3DTexture9* texture;
  RECT source;
  D3DXVECTOR3 position;
  D3DCOLOR colour;
  D3DXMATRIX transform;
};

constexpr int kRecordedTextBytes = 128;

struct TextDrawRecord {
  char text[kRecordedTextBytes];  // cut short when longer
  RECT rect;
  DWORD format;
  D3DCOLOR colour;
};

constexpr int kRecordedSpriteDraws = 4096;
constexpr int kRecordedTextDraws = 64;

extern GraphicsCounts graphicsCounts;

// Forgets the counts and the recorded draws.
void ClearGraphicsRecord();
// The draws kept since the last clear, oldest first; the oldest give way when full.
int32_t RecordedSpriteDrawCount();
const SpriteDrawRecord& RecordedSpriteDraw(int32_t i);
int32_t RecordedTextDrawCount();
const TextDrawRecord& RecordedTextDraw(int32_t i);

// Used by the layer itself.
void RecordSpriteDraw(const SpriteDrawRecord& draw);
void RecordTextDraw(const char* text, int32_t length, const RECT& rect, DWORD format,
                    D3DCOLOR colour);
