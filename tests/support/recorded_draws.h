// Looking up the pictures and texts of the recorded frame by what they show.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics_record.h"

// An atlas rectangle as the drawing names it: (left, top) width x height.
struct AtlasRect {
  int32_t left, top, width, height;
};

// The recorded draws of that rectangle, oldest first, and their indices.
std::vector<const SpriteDrawRecord*> DrawsOf(const AtlasRect& r);
std::vector<int32_t> DrawIndicesOf(const AtlasRect& r);
// The recorded text lines that show this text, oldest first.
std::vector<const TextDrawRecord*> TextsOf(const char* text);

// The alpha byte of a picture's colour.
inline uint32_t AlphaOf(const SpriteDrawRecord& d) { return d.colour >> 24; }
