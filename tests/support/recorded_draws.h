// Looking up the pictures and texts of the recorded frame, and checking that
// every picture was cut from inside a painted cell of the atlas.
#pragma once
#include <gtest/gtest.h>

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

// The rectangle lies inside one cell of the atlas's cell table.
bool InsideACell(const RECT& source);
// Every recorded picture lies inside one cell of the atlas's cell table.
::testing::AssertionResult EveryDrawInsideACell();

// The alpha byte of a picture's colour.
inline uint32_t AlphaOf(const SpriteDrawRecord& d) { return d.colour >> 24; }
