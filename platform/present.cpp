// Presenting: the finished 640 x 480 frame goes onto the window's pixels,
// enlarged by whole pixels and centred, with black bars around it.
#include <SDL.h>

#include <cstring>

#include "platform/graphics_internal.h"

// The largest whole scale at which the picture fits the screen (at least 1),
// and the picture's top-left corner there.
static void PresentedPlace(int32_t screenWidth, int32_t screenHeight, int32_t* scale, int32_t* left,
                    int32_t* top) {
  const int32_t across = screenWidth / kLogicalWidth, down = screenHeight / kLogicalHeight;
  *scale = across < down ? across : down;
  if (*scale < 1) *scale = 1;
  *left = (screenWidth - kLogicalWidth * *scale) / 2;
  *top = (screenHeight - kLogicalHeight * *scale) / 2;
}

// Each row of the frame written once, every pixel `scale` times over, then
// copied down into the further rows it covers.
static void EnlargeFrame(const SDL_Surface* frame, SDL_Surface* screen, int32_t scale,
                         int32_t left, int32_t top) {
  const int32_t width = kLogicalWidth * scale;
  for (int32_t y = 0; y < kLogicalHeight; ++y) {
    const uint32_t* in = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch);
    uint8_t* first = static_cast<uint8_t*>(screen->pixels) + (top + y * scale) * screen->pitch;
    uint32_t* out = reinterpret_cast<uint32_t*>(first) + left;
    if (scale == 1) {
      std::memcpy(out, in, sizeof(uint32_t) * kLogicalWidth);
      continue;
    }
    if (scale == 2) {
      for (int32_t x = 0; x < kLogicalWidth; ++x) out[2 * x] = out[2 * x + 1] = in[x];
    } else {
      for (int32_t x = 0; x < kLogicalWidth; ++x) {
        for (int32_t k = 0; k < scale; ++k) out[x * scale + k] = in[x];
      }
    }
    for (int32_t k = 1; k < scale; ++k) {
      std::memcpy(first + k * screen->pitch + left * sizeof(uint32_t), out,
                  sizeof(uint32_t) * width);
    }
  }
}

// The bars around the picture, black: the window's pixels may be made anew
// (a resize, a change of screen mode) holding anything.
static void FillBars(SDL_Surface* screen, const SDL_Rect& picture) {
  const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
  const SDL_Rect bars[] = {
      {0, 0, screen->w, picture.y},
      {0, picture.y + picture.h, screen->w, screen->h - picture.y - picture.h},
      {0, picture.y, picture.x, picture.h},
      {picture.x + picture.w, picture.y, screen->w - picture.x - picture.w, picture.h},
  };
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(screen, &bar, black);
  }
}

void ShowFrame(IDirect3DDevice9* device) {
  SDL_Surface* screen = SDL_GetWindowSurface(device->window);
  if (screen == nullptr || device->frame == nullptr) return;
  int32_t scale = 1, left = 0, top = 0;
  PresentedPlace(screen->w, screen->h, &scale, &left, &top);
  SDL_Rect picture{left, top, kLogicalWidth * scale, kLogicalHeight * scale};
  FillBars(screen, picture);
  const bool inside = left >= 0 && top >= 0;
  if (inside && screen->format->format == device->frame->format->format) {
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return;
    EnlargeFrame(device->frame, screen, scale, left, top);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  } else if (scale == 1) {
    // a screen of another pixel format, or smaller than the picture: cut
    // and converted by SDL
    SDL_BlitSurface(device->frame, nullptr, screen, &picture);
  } else {
    SDL_BlitScaled(device->frame, nullptr, screen, &picture);
  }
  SDL_UpdateWindowSurface(device->window);
}
