// Lines of Shift-JIS text, drawn opaque black with the text font.
#pragma once
#include <cstdint>

#include "platform/d3dx9.h"

constexpr D3DCOLOR kTextColour = 0xFF000000u;

// Both kinds of line: one that would run past the screen's right edge is
// drawn further left, ending 8 px inside the screen, at its own top.

// The line uncovered from the left at 640 px per unit of t, in the rectangle
// from (left, top) to (left + 640 t, top + 32), clipped; a real left or top
// is truncated first.
void DrawRevealedLine(const char* text, double left, double top, double t);

// The line in the 320 x 32 rectangle from (left, top), not clipped.
void DrawFixedText(const char* text, int32_t left, int32_t top);

// A revealed line of dialogue or commentary; an empty line is absent and
// draws nothing at all.
void DrawSpokenLine(const char* text, double left, double top, double t);
