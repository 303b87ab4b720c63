#include "platform/font_glyphs.h"

#include <SDL.h>

#include <cstring>

#include "platform/graphics_record.h"

constexpr uint32_t kFirstHalfWidthKana = 0xFF61;
constexpr uint32_t kLastHalfWidthKana = 0xFF9F;
constexpr uint32_t kMissingMark = '?';

// Glyphs stand one texel apart, so a turned or scaled line picks up none of
// its neighbours' edges.
constexpr int32_t kGlyphGap = 1;

// A place for the glyph's picture on the shelves, filled left to right and
// top to bottom; false when the texture is full.
static bool Place(FontGlyphs* glyphs, FontGlyph* g) {
  if (glyphs->shelfX + g->width > kGlyphTextureWidth) {
    glyphs->shelfTop += glyphs->shelfHeight + kGlyphGap;
    glyphs->shelfX = 0;
    glyphs->shelfHeight = 0;
  }
  // The bottom row stays clear, for draws that must show nothing.
  if (g->width > kGlyphTextureWidth || glyphs->shelfTop + g->height > kGlyphTextureHeight - 1) {
    return false;
  }
  g->x = static_cast<int16_t>(glyphs->shelfX);
  g->y = static_cast<int16_t>(glyphs->shelfTop);
  glyphs->shelfX += g->width + kGlyphGap;
  if (g->height > glyphs->shelfHeight) glyphs->shelfHeight = g->height;
  return true;
}

// Copies the glyph's picture from the face's rendering of the character
// alone: there the pen starts far enough right, and the line low enough,
// for the whole picture to show.
static void PaintGlyph(const FontGlyphs* glyphs, TTF_Font* face, const FontGlyph& g) {
  if (g.width <= 0 || g.height <= 0) return;
  SDL_Surface* picture = TTF_RenderGlyph32_Blended(face, g.codePoint, SDL_Color{255, 255, 255, 255});
  if (picture == nullptr) return;
  const int32_t fromX = g.left > 0 ? g.left : 0;
  const int32_t fromY = g.top > 0 ? g.top : 0;
  const int32_t w = g.width < picture->w - fromX ? g.width : picture->w - fromX;
  const int32_t h = g.height < picture->h - fromY ? g.height : picture->h - fromY;
  if (w > 0 && h > 0 && picture->format->format == SDL_PIXELFORMAT_ARGB8888) {
    const SDL_Rect to{g.x, g.y, w, h};
    const Uint8* from = static_cast<const Uint8*>(picture->pixels) + fromY * picture->pitch + fromX * 4;
    SDL_UpdateTexture(glyphs->texture, &to, from, picture->pitch);
  }
  SDL_FreeSurface(picture);
}

static bool Painted(const FontGlyphs* glyphs, const IDirect3DDevice9* device) {
  return glyphs->texture != nullptr && glyphs->textureGeneration == device->generation;
}

// A character not in the set yet, with its metrics and its place in the
// texture, painted there when the texture is up; -1 when the face has
// nothing for it or there is no room.
static int32_t AddGlyph(FontGlyphs* glyphs, TTF_Font* face, IDirect3DDevice9* device, uint32_t c) {
  if (c >= kFontCodePoints || glyphs->count == kFontGlyphs) return -1;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(face, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return -1;
  FontGlyph g{};
  g.codePoint = c;
  g.width = static_cast<int16_t>(maxX - minX);
  g.height = static_cast<int16_t>(maxY - minY);
  g.left = static_cast<int16_t>(minX);
  g.top = static_cast<int16_t>(glyphs->ascent - maxY);
  g.advance = static_cast<int16_t>(advance);
  if (g.width > 0 && g.height > 0 && !Place(glyphs, &g)) return -1;
  glyphs->glyphs[glyphs->count] = g;
  glyphs->count += 1;
  glyphs->slots[c] = static_cast<uint16_t>(glyphs->count);
  if (Painted(glyphs, device)) PaintGlyph(glyphs, face, g);
  return glyphs->count - 1;
}

static void AddMissing(FontGlyphs* glyphs, TTF_Font* face, IDirect3DDevice9* device, uint32_t c) {
  if (c < kFontCodePoints && glyphs->slots[c] == 0) AddGlyph(glyphs, face, device, c);
}

void StartGlyphs(FontGlyphs* glyphs, TTF_Font* face) {
  std::memset(glyphs, 0, sizeof *glyphs);
  glyphs->ascent = TTF_FontAscent(face);
  glyphs->lineHeight = TTF_FontHeight(face);
}

void AddFontGlyphs(FontGlyphs* glyphs, TTF_Font* face, IDirect3DDevice9* device) {
  for (uint32_t c = kFirstPrintable; c <= kLastPrintable; ++c) AddMissing(glyphs, face, device, c);
  for (uint32_t c = kFirstHalfWidthKana; c <= kLastHalfWidthKana; ++c) {
    AddMissing(glyphs, face, device, c);
  }
  for (int32_t i = 0; i < textCharacterCount; ++i) AddMissing(glyphs, face, device, textCharacters[i]);
  for (uint32_t a = kFirstPrintable; a <= kLastPrintable; ++a) {
    for (uint32_t b = kFirstPrintable; b <= kLastPrintable; ++b) {
      const int k = TTF_GetFontKerningSizeGlyphs32(face, a, b);
      glyphs->kerning[a - kFirstPrintable][b - kFirstPrintable] =
          static_cast<int8_t>(k < -128 ? -128 : k > 127 ? 127 : k);
    }
  }
}

bool CreateGlyphTexture(FontGlyphs* glyphs, TTF_Font* face, IDirect3DDevice9* device) {
  ReleaseGlyphTexture(glyphs, device);
  SDL_Texture* t = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, kGlyphTextureWidth,
                                     kGlyphTextureHeight);
  if (t == nullptr) return false;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  static const uint32_t clearRow[kGlyphTextureWidth] = {};
  for (int32_t y = 0; y < kGlyphTextureHeight; ++y) {
    const SDL_Rect row{0, y, kGlyphTextureWidth, 1};
    SDL_UpdateTexture(t, &row, clearRow, sizeof clearRow);
  }
  glyphs->texture = t;
  glyphs->textureGeneration = device->generation;
  for (int32_t i = 0; i < glyphs->count; ++i) PaintGlyph(glyphs, face, glyphs->glyphs[i]);
  graphicsCounts.glyphTexturesMade += 1;
  return true;
}

void ReleaseGlyphTexture(FontGlyphs* glyphs, IDirect3DDevice9* device) {
  if (glyphs->texture == nullptr) return;
  // A reset's new renderer took the old one's textures with it.
  if (glyphs->textureGeneration == device->generation) SDL_DestroyTexture(glyphs->texture);
  glyphs->texture = nullptr;
  graphicsCounts.glyphTexturesReleased += 1;
}

const FontGlyph& GlyphOf(FontGlyphs* glyphs, TTF_Font* face, IDirect3DDevice9* device,
                         uint32_t c) {
  if (c < kFontCodePoints && glyphs->slots[c] != 0) return glyphs->glyphs[glyphs->slots[c] - 1];
  const int32_t added = AddGlyph(glyphs, face, device, c);
  if (added >= 0) {
    graphicsCounts.glyphsAdded += 1;
    return glyphs->glyphs[added];
  }
  const uint16_t mark = glyphs->slots[kMissingMark];
  // Tried once: from now on the character is the mark straight away.
  if (c < kFontCodePoints) glyphs->slots[c] = mark;
  return glyphs->glyphs[mark != 0 ? mark - 1 : 0];
}

int32_t Kerning(const FontGlyphs* glyphs, uint32_t before, uint32_t after) {
  const bool printable = before >= kFirstPrintable && before <= kLastPrintable &&
                         after >= kFirstPrintable && after <= kLastPrintable;
  if (!printable) return 0;
  return glyphs->kerning[before - kFirstPrintable][after - kFirstPrintable];
}
