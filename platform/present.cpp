// Presenting: a frame drawn into the window's own pixels is shown as it
// is; one drawn into the device's frame goes onto the window's pixels
// enlarged by whole pixels and centred, with black bars around it.
#include <SDL.h>

#include <cstring>

#include "platform/graphics_internal.h"

namespace {

// The largest scale a screen is given; a wider one shows bars.
constexpr int32_t kMostScale = 16;

uint32_t picture[kLogicalWidth * kLogicalHeight];  // the finished frame, read back
uint32_t wideRow[kLogicalWidth * kMostScale];      // a row enlarged, before conversion

// Where the picture goes on a screen: each of its pixels a scale x scale
// square, from (left, top) on the screen and from (fromX, fromY) in the
// picture, columns x rows of them. Only a screen smaller than the picture
// cuts it (at scale 1), keeping its middle.
struct Place {
  int32_t scale, left, top, fromX, fromY, columns, rows;
};

int32_t Smaller(int32_t a, int32_t b) { return a < b ? a : b; }

Place PresentedPlace(int32_t screenWidth, int32_t screenHeight) {
  Place p{};
  p.scale = Smaller(Smaller(screenWidth / kLogicalWidth, screenHeight / kLogicalHeight), kMostScale);
  if (p.scale < 1) p.scale = 1;
  p.columns = Smaller(kLogicalWidth, screenWidth / p.scale);
  p.rows = Smaller(kLogicalHeight, screenHeight / p.scale);
  p.fromX = (kLogicalWidth - p.columns) / 2;
  p.fromY = (kLogicalHeight - p.rows) / 2;
  p.left = (screenWidth - p.columns * p.scale) / 2;
  p.top = (screenHeight - p.rows * p.scale) / 2;
  return p;
}

// One row of the picture, every pixel `scale` times over.
void WidenRow(const uint32_t* in, int32_t columns, int32_t scale, uint32_t* out) {
  if (scale == 1) {
    std::memcpy(out, in, sizeof(uint32_t) * columns);
  } else if (scale == 2) {
    for (int32_t x = 0; x < columns; ++x) out[2 * x] = out[2 * x + 1] = in[x];
  } else {
    for (int32_t x = 0; x < columns; ++x) {
      for (int32_t k = 0; k < scale; ++k) out[x * scale + k] = in[x];
    }
  }
}

// Each row of the picture written once onto the screen, widened (and
// converted where the screen has pixels of another kind), then copied down
// into the further rows it covers.
void EnlargePicture(SDL_Surface* screen, const Place& p) {
  const bool sameFormat = screen->format->format == kFrameFormat;
  const int32_t width = p.columns * p.scale;
  const int32_t bytes = width * screen->format->BytesPerPixel;
  for (int32_t y = 0; y < p.rows; ++y) {
    const uint32_t* in = picture + (p.fromY + y) * kLogicalWidth + p.fromX;
    uint8_t* first = static_cast<uint8_t*>(screen->pixels) + (p.top + y * p.scale) * screen->pitch +
                     p.left * screen->format->BytesPerPixel;
    if (sameFormat) {
      WidenRow(in, p.columns, p.scale, reinterpret_cast<uint32_t*>(first));
    } else {
      WidenRow(in, p.columns, p.scale, wideRow);
      SDL_ConvertPixels(width, 1, kFrameFormat, wideRow, width * 4, screen->format->format, first,
                        screen->pitch);
    }
    for (int32_t k = 1; k < p.scale; ++k) std::memcpy(first + k * screen->pitch, first, bytes);
  }
}

// The bars around the picture, black: the window's pixels may be made anew
// (a resize, a change of screen mode) holding anything.
void FillBars(SDL_Surface* screen, const SDL_Rect& shown) {
  const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
  const SDL_Rect bars[] = {
      {0, 0, screen->w, shown.y},
      {0, shown.y + shown.h, screen->w, screen->h - shown.y - shown.h},
      {0, shown.y, shown.x, shown.h},
      {shown.x + shown.w, shown.y, screen->w - shown.x - shown.w, shown.h},
  };
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(screen, &bar, black);
  }
}

}  // namespace

void ShowFrame(IDirect3DDevice9* device) {
  SDL_Renderer* renderer = device->renderer;
  if (SDL_GetRenderTarget(renderer) == nullptr) {
    SDL_RenderPresent(renderer);  // drawn in the window's pixels
    return;
  }
  SDL_Surface* screen = SDL_GetWindowSurface(device->window);
  if (screen == nullptr) return;
  if (SDL_RenderReadPixels(renderer, nullptr, kFrameFormat, picture,
                           kLogicalWidth * sizeof(uint32_t)) != 0) {
    return;
  }
  const Place p = PresentedPlace(screen->w, screen->h);
  FillBars(screen, SDL_Rect{p.left, p.top, p.columns * p.scale, p.rows * p.scale});
  if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return;
  EnlargePicture(screen, p);
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  SDL_UpdateWindowSurface(device->window);
}
