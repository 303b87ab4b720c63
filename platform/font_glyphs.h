// The text font's glyph texture: every character the font draws, rendered
// once by the face, white with its coverage in alpha, into one texture. The
// glyphs' places and metrics are kept with the font; the texture itself is a
// device object, let go before a reset and painted again after it.
#pragma once
#include <SDL_ttf.h>

#include <cstdint>

#include "platform/d3dx9.h"

constexpr int32_t kGlyphTextureWidth = 1024;
constexpr int32_t kGlyphTextureHeight = 512;  // its bottom row is never drawn into
constexpr int32_t kFontGlyphs = 2048;
// Shift-JIS decodes to the basic plane only.
constexpr uint32_t kFontCodePoints = 0x10000;
// The printable half-width set, in every font; kerning is kept for its pairs,
// the only ones the faces kern.
constexpr uint32_t kFirstPrintable = 0x20;
constexpr uint32_t kLastPrintable = 0x7E;
constexpr int32_t kPrintables = kLastPrintable - kFirstPrintable + 1;

struct FontGlyph {
  uint32_t codePoint;
  int16_t x, y;  // its picture's corner in the glyph texture
  int16_t width, height;
  int16_t left, top;  // the picture's corner from the pen and from the line's top
  int16_t advance;
};

struct FontGlyphs {
  FontGlyph glyphs[kFontGlyphs];
  int32_t count;
  uint16_t slots[kFontCodePoints];  // 1 + the glyph's index; 0: not in the texture
  int8_t kerning[kPrintables][kPrintables];
  int32_t ascent;
  int32_t lineHeight;  // the face's own, at the size it was opened at
  // The shelf being filled: its top, how far it is taken and how tall it is.
  int32_t shelfTop, shelfX, shelfHeight;
  SDL_Texture* texture;
  uint32_t textureGeneration;  // the device's renderer it belongs to
};

// Every character of the game's texts as Shift-JIS decodes them, made at
// build time from the UTF-8 text sources (tools/gen_text_characters.cpp).
extern const uint32_t textCharacters[];
extern const int32_t textCharacterCount;

// An empty set for the face.
void StartGlyphs(FontGlyphs* glyphs, TTF_Font* face);
// The glyphs of the printable half-width set, the half-width katakana and
// the game's texts, painted into the texture made before, with the kerning
// of the printable pairs.
void AddFontGlyphs(FontGlyphs* glyphs, TTF_Font* face, IDirect3DDevice9* device);

// Makes the texture on the device's current renderer and paints every glyph
// into it; false when the renderer cannot make it.
bool CreateGlyphTexture(FontGlyphs* glyphs, TTF_Font* face, IDirect3DDevice9* device);
void ReleaseGlyphTexture(FontGlyphs* glyphs, IDirect3DDevice9* device);

// The glyph of a character. One not met before is rendered into spare room
// of the texture (only texts from outside the game's own get there); with no
// room left it shows as '?'.
const FontGlyph& GlyphOf(FontGlyphs* glyphs, TTF_Font* face, IDirect3DDevice9* device,
                         uint32_t codePoint);

// What the face moves the second character by after the first.
int32_t Kerning(const FontGlyphs* glyphs, uint32_t before, uint32_t after);
