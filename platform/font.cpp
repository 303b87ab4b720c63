// The text font: a face found through fontconfig, rendered with SDL_ttf,
// each distinct string kept as a texture once rendered.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/d3dx9.h"
#include "platform/faults.h"
#include "platform/graphics_internal.h"
#include "platform/graphics_record.h"

constexpr int kFacePathBytes = 1024;
constexpr int kUtf8Bytes = 1024;

static TTF_Font* Face(ID3DXFont* font) { return static_cast<TTF_Font*>(font->face); }

// The game's lines were laid out for a proportional Japanese Gothic face; the
// layer asks for that family when the caller names none.
static const char kPreferredFace[] = "IPAPGothic";
static const char kFacePackage[] = "fonts-ipafont-gothic";

// The file of the face that fontconfig picks for the name and character set:
// the family asked for where it is installed, else the nearest face that
// still covers the character set's language. Where none covers Japanese the
// game goes on with what fontconfig gives, and says so once.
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

HRESULT D3DXCreateFontA(IDirect3DDevice9* device, int32_t height, UINT, UINT, UINT, BOOL,
                        DWORD charset, DWORD, DWORD, DWORD, const char* faceName,
                        ID3DXFont** font) {
  if (font == nullptr) return D3DERR_INVALIDCALL;
  *font = nullptr;
  if (device == nullptr || height == 0) return D3DERR_INVALIDCALL;
  if (platformFaults.createFont) return D3DXERR_NOFONTFACE;
  if (height < 0) height = -height;
  char path[kFacePathBytes];
  if (!FindFace(faceName, charset, path)) return D3DXERR_NOFONTFACE;
  iconv_t converter = iconv_open("UTF-8", charset == SHIFTJIS_CHARSET ? "CP932" : "CP1252");
  if (converter == reinterpret_cast<iconv_t>(-1)) return D3DXERR_NOFONTFACE;
  if (TTF_Init() < 0) {
    iconv_close(converter);
    return E_FAIL;
  }
  TTF_Font* face = OpenFitting(path, height);
  if (face == nullptr) {
    TTF_Quit();
    iconv_close(converter);
    return D3DXERR_NOFONTFACE;
  }
  ID3DXFont* made = new ID3DXFont{};
  made->refs = 1;
  made->device = device;
  device->AddRef();
  made->face = face;
  made->converter = converter;
  made->height = height;
  HoldDeviceObjects(device, &made->ready, true);
  *font = made;
  return S_OK;
}

uint32_t ID3DXFont::AddRef() { return static_cast<uint32_t>(++refs); }

uint32_t ID3DXFont::Release() {
  int32_t left = --refs;
  if (left == 0) {
    OnLostDevice();
    TTF_CloseFont(Face(this));
    TTF_Quit();
    iconv_close(static_cast<iconv_t>(converter));
    device->Release();
    delete this;
  }
  return static_cast<uint32_t>(left);
}

static void FreeEntry(FontCacheEntry& e) {
  if (e.texture != nullptr) SDL_DestroyTexture(e.texture);
  e = FontCacheEntry{};
}

HRESULT ID3DXFont::OnLostDevice() {
  for (FontCacheEntry& e : cache) FreeEntry(e);
  HoldDeviceObjects(device, &ready, false);
  return S_OK;
}

HRESULT ID3DXFont::OnResetDevice() {
  HoldDeviceObjects(device, &ready, true);
  return S_OK;
}

static uint32_t HashText(const char* text, int32_t length) {
  uint32_t h = 2166136261u;
  for (int32_t i = 0; i < length; ++i) {
    h = (h ^ static_cast<unsigned char>(text[i])) * 16777619u;
  }
  return h;
}

// Shift-JIS to UTF-8; a byte that does not convert shows as '?'.
static void ToUtf8(iconv_t converter, const char* text, int32_t length, char* out) {
  char* in = const_cast<char*>(text);
  size_t inLeft = static_cast<size_t>(length);
  char* dst = out;
  size_t outLeft = kUtf8Bytes - 1;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0 && outLeft > 0) {
    if (iconv(converter, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) break;
    *dst++ = '?';
    outLeft -= 1;
    in += 1;
    inLeft -= 1;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  *dst = '\0';
}

// A white picture of the text on a transparent ground, tinted when drawn.
static SDL_Texture* RenderText(ID3DXFont* font, const char* text, int32_t length, int32_t* w,
                               int32_t* h) {
  char utf8[kUtf8Bytes];
  ToUtf8(static_cast<iconv_t>(font->converter), text, length, utf8);
  if (utf8[0] == '\0') return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(Face(font), utf8, SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(font->device->renderer, surface);
  *w = surface->w;
  *h = surface->h;
  SDL_FreeSurface(surface);
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  graphicsCounts.textRenders += 1;
  return texture;
}

static FontCacheEntry* FindCachedText(ID3DXFont* font, const char* text, int32_t length) {
  const uint32_t hash = HashText(text, length);
  for (FontCacheEntry& e : font->cache) {
    if (e.length == length && e.hash == hash && std::memcmp(e.text, text, length) == 0) return &e;
  }
  return nullptr;
}

static FontCacheEntry* CachedText(ID3DXFont* font, const char* text, int32_t length) {
  FontCacheEntry* found = FindCachedText(font, text, length);
  if (found != nullptr) {
    found->lastUse = ++font->useClock;
    return found;
  }
  const uint32_t hash = HashText(text, length);
  // A free entry, or else the one drawn longest ago, takes the new text.
  FontCacheEntry* oldest = nullptr;
  for (FontCacheEntry& e : font->cache) {
    if (oldest != nullptr && oldest->length == 0) continue;
    if (oldest == nullptr || e.length == 0 || e.lastUse < oldest->lastUse) oldest = &e;
  }
  FreeEntry(*oldest);
  int32_t w = 0, h = 0;
  SDL_Texture* texture = RenderText(font, text, length, &w, &h);
  if (texture == nullptr) return nullptr;
  std::memcpy(oldest->text, text, length);
  oldest->length = length;
  oldest->hash = hash;
  oldest->texture = texture;
  oldest->width = w;
  oldest->height = h;
  oldest->lastUse = ++font->useClock;
  return oldest;
}

// The text's size as it would be drawn: a text drawn before is measured by
// its kept picture, so a line measured and drawn every frame allocates nothing.
static int32_t MeasureText(ID3DXFont* font, const char* text, int32_t length, RECT* rect) {
  int w = 0, h = 0;
  const bool kept = length > 0 && length <= kFontCacheTextBytes;
  const FontCacheEntry* e = kept ? FindCachedText(font, text, length) : nullptr;
  if (e != nullptr) {
    w = e->width;
    h = e->height;
  } else if (length > 0) {
    char utf8[kUtf8Bytes];
    ToUtf8(static_cast<iconv_t>(font->converter), text, length, utf8);
    if (utf8[0] != '\0' && TTF_SizeUTF8(Face(font), utf8, &w, &h) != 0) w = h = 0;
  }
  rect->right = rect->left + w;
  rect->bottom = rect->top + h;
  return h;
}

int32_t ID3DXFont::DrawTextA(ID3DXSprite* sprite, const char* text, int32_t count, RECT* rect,
                             DWORD format, D3DCOLOR colour) {
  if ((format & DT_CALCRECT) == 0) graphicsCounts.textDraws += 1;
  if (text == nullptr || rect == nullptr) return 0;
  int32_t length = 0;
  while ((count < 0 || length < count) && text[length] != '\0') length += 1;
  if ((format & DT_CALCRECT) != 0) return MeasureText(this, text, length, rect);
  RecordTextDraw(text, length, *rect, format, colour);
  if (!ready || device->lost || length == 0) return 0;

  SDL_Texture* texture = nullptr;
  int32_t w = 0, h = 0;
  const bool cached = length <= kFontCacheTextBytes;
  if (cached) {
    const FontCacheEntry* e = CachedText(this, text, length);
    if (e != nullptr) {
      texture = e->texture;
      w = e->width;
      h = e->height;
    }
  } else {
    texture = RenderText(this, text, length, &w, &h);
  }
  if (texture == nullptr) return 0;

  RECT source{0, 0, w, h};
  if ((format & DT_NOCLIP) == 0) {
    source.right = rect->right - rect->left < w ? rect->right - rect->left : w;
    source.bottom = rect->bottom - rect->top < h ? rect->bottom - rect->top : h;
  }
  if (source.right > 0 && source.bottom > 0) {
    D3DXMATRIX identity;
    const D3DXMATRIX& m = sprite != nullptr ? sprite->transform : *D3DXMatrixIdentity(&identity);
    const float x0 = static_cast<float>(rect->left), y0 = static_cast<float>(rect->top);
    const float x1 = x0 + static_cast<float>(source.right);
    const float y1 = y0 + static_cast<float>(source.bottom);
    const D3DXVECTOR3 corners[4] = {TransformPoint(m, x0, y0), TransformPoint(m, x1, y0),
                                    TransformPoint(m, x0, y1), TransformPoint(m, x1, y1)};
    DrawTexturedQuad(device, texture, w, h, source, corners, colour, IsPlainTransform(m));
  }
  if (!cached) SDL_DestroyTexture(texture);
  return h;
}
