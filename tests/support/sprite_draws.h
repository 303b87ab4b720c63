// Reading back the pictures a frame submitted: which atlas rectangle went
// where with which colour, and whether each lies inside a painted atlas cell.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "draw/digits.h"
#include "platform/d3dx9.h"

struct Picture {
  int32_t left, top, width, height;
  double x, y;
};

// The index of the first recorded draw of the picture at or after `from`, or -1.
int32_t FindPicture(const Picture& p, int32_t from = 0);
// How many recorded draws used the atlas rectangle, wherever they went.
int32_t CountSource(int32_t left, int32_t top, int32_t width, int32_t height);
// The picture was drawn once at least, the first time with this colour.
::testing::AssertionResult DrewPicture(const Picture& p, D3DCOLOR colour);
// The cells of a glyph row drawn at height y, in drawing order, as "x:cell x:cell ...".
std::string GlyphsDrawn(const GlyphRow& row, double y);
// The colour of the first glyph of the row drawn at height y, or 0.
D3DCOLOR GlyphColour(const GlyphRow& row, double y);
// The rectangle is not empty and lies inside one cell of the atlas table.
bool InsideSomeAtlasCell(const RECT& source);
// Every recorded source rectangle is not empty and lies inside one cell of the atlas table.
::testing::AssertionResult AllDrawsInsideAtlasCells();
