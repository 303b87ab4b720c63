// The text font: a face found through fontconfig, its glyphs rendered by
// SDL_ttf into one texture, each line drawn glyph by glyph from it through
// the same path as the pictures.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/d3dx9.h"
#include "platform/faults.h"
#include "platform/font_glyphs.h"
#include "platform/graphics_internal.h"
#include "platform/graphics_record.h"

constexpr int kFacePathBytes = 1024;
// Characters decoded at a time; a longer line is decoded in several goes.
constexpr int kDecodedChunk = 128;
// SDL keeps a frame's draws in a queue until the frame is shown, and the
// queue grows the first time a frame has more draws than any before. Every
// glyph is a draw of its own, so room for the busiest frames (about 500
// pictures and a hundred glyphs) is made while allocating is allowed.
constexpr int kQueuedDraws = 2048;
constexpr D3DCOLOR kTextColour = 0xFF000000u;

static TTF_Font* Face(ID3DXFont* font) { return static_cast<TTF_Font*>(font->face); }

// The game's lines were laid out for a proportional Japanese Gothic face; the
// layer asks for that family when the caller names none.
static const char kPreferredFace[] = "IPAPGothic";
static const char kFacePackage[] = "fonts-ipafont-gothic";

// Without any face the font cannot be made and the game does not start; the
// player is told first which package brings one.
static void TellNoFace() {
  static bool told = false;
  if (told) return;
  told = true;
  std::fprintf(stderr, "No usable font found at all; the game cannot start without one. "
                       "Install the Debian package %s.\n", kFacePackage);
}

// The file of the face that fontconfig picks for the name and character set:
// the family asked for where it is installed, else the nearest face that
// still covers the character set's language. Where none covers Japanese the
// game goes on with what fontconfig gives, and says so once. Fontconfig only
// finds the file: it is let go again before the face is opened, so the next
// font made reads the font configuration afresh.
static bool FindFace(const char* faceName, DWORD charset, char* path) {
  if (!FcInit()) return false;
  const bool named = faceName != nullptr && faceName[0] != '\0';
  const char* family = named ? faceName : (charset == SHIFTJIS_CHARSET ? kPreferredFace : nullptr);
  FcPattern* pattern = FcPatternCreate();
  if (family != nullptr) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  }
  const FcChar8* japanese = reinterpret_cast<const FcChar8*>("ja");
  if (charset == SHIFTJIS_CHARSET) FcPatternAddString(pattern, FC_LANG, japanese);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool found = false;
  FcChar8* file = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    std::strncpy(path, reinterpret_cast<const char*>(file), kFacePathBytes - 1);
    path[kFacePathBytes - 1] = '\0';
    found = true;
    FcLangSet* langs = nullptr;
    const bool coversJapanese = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                                FcLangSetHasLang(langs, japanese) == FcLangEqual;
    static bool told = false;
    if (charset == SHIFTJIS_CHARSET && !coversJapanese && !told) {
      told = true;
      std::fprintf(stderr, "No font with Japanese characters found; the texts will not show. "
                           "Install the Debian package %s.\n", kFacePackage);
    }
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcFini();
  return found;
}

// The largest size whose line height fits the cell height asked for.
static TTF_Font* OpenFitting(const char* path, int32_t height) {
  TTF_Font* face = TTF_OpenFont(path, height);
  if (face == nullptr) return nullptr;
  for (int size = height; size > 1 && TTF_FontHeight(face) > height;) {
    TTF_SetFontSize(face, --size);
  }
  return face;
}

// Draws that show nothing: a clear texel, in the colour of the game's texts,
// so that SDL's blit for the glyphs stays set up as the frames want it.
// Carried out at once, they leave their room in the queue for the frames.
static void MakeRoomInDrawQueue(IDirect3DDevice9* device, SDL_Texture* texture) {
  const RECT clear{kGlyphTextureWidth - 1, kGlyphTextureHeight - 1, kGlyphTextureWidth,
                   kGlyphTextureHeight};
  const D3DXVECTOR3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  for (int i = 0; i < kQueuedDraws; ++i) {
    DrawTexturedQuad(device, texture, kGlyphTextureWidth, kGlyphTextureHeight, clear, corners,
                     kTextColour, true);
  }
  SDL_RenderFlush(device->renderer);
}

HRESULT D3DXCreateFontA(IDirect3DDevice9* device, int32_t height, UINT, UINT, UINT, BOOL,
                        DWORD charset, DWORD, DWORD, DWORD, const char* faceName,
                        ID3DXFont** font) {
  if (font == nullptr) return D3DERR_INVALIDCALL;
  *font = nullptr;
  if (device == nullptr || height == 0) return D3DERR_INVALIDCALL;
  if (platformFaults.createFont) return D3DXERR_NOFONTFACE;
  if (height < 0) height = -height;
  char path[kFacePathBytes];
  if (!FindFace(faceName, charset, path)) {
    TellNoFace();
    return D3DXERR_NOFONTFACE;
  }
  iconv_t converter = iconv_open("WCHAR_T", charset == SHIFTJIS_CHARSET ? "CP932" : "CP1252");
  if (converter == reinterpret_cast<iconv_t>(-1)) return D3DXERR_NOFONTFACE;
  if (TTF_Init() < 0) {
    iconv_close(converter);
    return E_FAIL;
  }
  TTF_Font* face = OpenFitting(path, height);
  if (face == nullptr) {
    TellNoFace();
    TTF_Quit();
    iconv_close(converter);
    return D3DXERR_NOFONTFACE;
  }
  FontGlyphs* glyphs = new FontGlyphs;
  StartGlyphs(glyphs, face);
  if (!CreateGlyphTexture(glyphs, face, device)) {
    delete glyphs;
    TTF_CloseFont(face);
    TTF_Quit();
    iconv_close(converter);
    return E_OUTOFMEMORY;
  }
  AddFontGlyphs(glyphs, face, device);
  MakeRoomInDrawQueue(device, glyphs->texture);
  ID3DXFont* made = new ID3DXFont{};
  made->refs = 1;
  made->device = device;
  device->AddRef();
  made->face = face;
  made->converter = converter;
  made->height = height;
  made->glyphs = glyphs;
  HoldDeviceObjects(device, &made->ready, true);
  *font = made;
  return S_OK;
}

uint32_t ID3DXFont::AddRef() { return static_cast<uint32_t>(++refs); }

uint32_t ID3DXFont::Release() {
  int32_t left = --refs;
  if (left == 0) {
    OnLostDevice();
    delete glyphs;
    TTF_CloseFont(Face(this));
    TTF_Quit();
    iconv_close(static_cast<iconv_t>(converter));
    device->Release();
    delete this;
  }
  return static_cast<uint32_t>(left);
}

HRESULT ID3DXFont::OnLostDevice() {
  ReleaseGlyphTexture(glyphs, device);
  HoldDeviceObjects(device, &ready, false);
  return S_OK;
}

// Painting the glyphs again allocates; a reset may, a frame may not.
HRESULT ID3DXFont::OnResetDevice() {
  if (ready) return S_OK;
  if (CreateGlyphTexture(glyphs, Face(this), device)) MakeRoomInDrawQueue(device, glyphs->texture);
  HoldDeviceObjects(device, &ready, true);
  return S_OK;
}

// Calls place(glyph, pen) for each character of the Shift-JIS text in turn,
// the pen moved on by the face's advances and kerning; returns where the pen
// ends. A byte that is no Shift-JIS shows as '?'. Decodes into a buffer of
// its own, so a line of any length needs no memory.
template <typename Place>
static int32_t LayOutLine(ID3DXFont* font, const char* text, int32_t length, Place place) {
  iconv_t converter = static_cast<iconv_t>(font->converter);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(text);
  size_t inLeft = static_cast<size_t>(length);
  int32_t pen = 0;
  uint32_t before = 0;
  auto next = [&](uint32_t c) {
    const FontGlyph& g = GlyphOf(font->glyphs, Face(font), font->device, c);
    if (before != 0) pen += Kerning(font->glyphs, before, c);
    place(g, pen);
    pen += g.advance;
    before = c;
  };
  while (inLeft > 0) {
    wchar_t decoded[kDecodedChunk];
    char* out = reinterpret_cast<char*>(decoded);
    size_t outLeft = sizeof decoded;
    const bool broken = iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) &&
                        errno != E2BIG;
    const size_t n = (sizeof decoded - outLeft) / sizeof(wchar_t);
    for (size_t i = 0; i < n; ++i) next(static_cast<uint32_t>(decoded[i]));
    if (broken) {
      next('?');
      in += 1;
      inLeft -= 1;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return pen;
}

// The box that the face's own rendering of the whole line takes, from the
// pen's start at the line's top: every glyph and the full line height. A
// glyph reaching left of the start or above the top widens it that way.
static RECT LineBox(ID3DXFont* font, const char* text, int32_t length) {
  RECT box{0, 0, 0, font->glyphs->lineHeight};
  const int32_t end = LayOutLine(font, text, length, [&box](const FontGlyph& g, int32_t pen) {
    if (pen + g.left < box.left) box.left = pen + g.left;
    if (pen + g.left + g.width > box.right) box.right = pen + g.left + g.width;
    if (g.top < box.top) box.top = g.top;
    if (g.top + g.height > box.bottom) box.bottom = g.top + g.height;
  });
  if (end > box.right) box.right = end;
  return box;
}

// Cuts the screen rectangle on to the clip rectangle, and the source with
// it; false when nothing is left.
static bool CutTo(const RECT& clip, RECT* on, RECT* source) {
  const int32_t left = on->left < clip.left ? clip.left - on->left : 0;
  const int32_t top = on->top < clip.top ? clip.top - on->top : 0;
  const int32_t right = on->right > clip.right ? on->right - clip.right : 0;
  const int32_t bottom = on->bottom > clip.bottom ? on->bottom - clip.bottom : 0;
  *on = RECT{on->left + left, on->top + top, on->right - right, on->bottom - bottom};
  *source = RECT{source->left + left, source->top + top, source->right - right,
                 source->bottom - bottom};
  return on->left < on->right && on->top < on->bottom;
}

int32_t ID3DXFont::DrawTextA(ID3DXSprite* sprite, const char* text, int32_t count, RECT* rect,
                             DWORD format, D3DCOLOR colour) {
  const bool measuring = (format & DT_CALCRECT) != 0;
  if (!measuring) graphicsCounts.textDraws += 1;
  if (text == nullptr || rect == nullptr) return 0;
  int32_t length = 0;
  while ((count < 0 || length < count) && text[length] != '\0') length += 1;
  if (measuring) {
    const RECT box = LineBox(this, text, length);
    rect->right = rect->left + box.right - box.left;
    rect->bottom = rect->top + box.bottom - box.top;
    return box.bottom - box.top;
  }
  RecordTextDraw(text, length, *rect, format, colour);
  if (!ready || device->lost || length == 0 || glyphs->texture == nullptr) return 0;

  const RECT box = LineBox(this, text, length);
  const int32_t x0 = rect->left - box.left, y0 = rect->top - box.top;
  const bool clipped = (format & DT_NOCLIP) == 0;
  D3DXMATRIX identity;
  const D3DXMATRIX& m = sprite != nullptr ? sprite->transform : *D3DXMatrixIdentity(&identity);
  const bool plain = IsPlainTransform(m);
  LayOutLine(this, text, length, [&](const FontGlyph& g, int32_t pen) {
    if (g.width <= 0 || g.height <= 0) return;
    RECT on{x0 + pen + g.left, y0 + g.top, x0 + pen + g.left + g.width, y0 + g.top + g.height};
    RECT source{g.x, g.y, g.x + g.width, g.y + g.height};
    if (clipped && !CutTo(*rect, &on, &source)) return;
    const float l = static_cast<float>(on.left), t = static_cast<float>(on.top);
    const float r = static_cast<float>(on.right), b = static_cast<float>(on.bottom);
    const D3DXVECTOR3 corners[4] = {TransformPoint(m, l, t), TransformPoint(m, r, t),
                                    TransformPoint(m, l, b), TransformPoint(m, r, b)};
    DrawTexturedQuad(device, glyphs->texture, kGlyphTextureWidth, kGlyphTextureHeight, source,
                     corners, colour, plain);
  });
  return box.bottom - box.top;
}
