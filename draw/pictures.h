// Pictures cut from the atlas and put on the 640 x 480 screen through the
// sprite batch: plain, turned about their centre, or scaled about their box.
#pragma once
#include <cstdint>

#include "platform/d3dx9.h"

// Pictures without an alpha rule.
constexpr D3DCOLOR kOpaque = 0xFFFFFFFFu;

// White with the alpha in the top byte: only the low eight bits of the
// truncated alpha count, so 256 is invisible and -1 opaque.
D3DCOLOR SpriteColour(double alpha);

// The atlas rectangle (left, top) width x height with its top-left corner at (x, y).
void DrawPicture(int32_t left, int32_t top, int32_t width, int32_t height, double x, double y,
                 D3DCOLOR colour);

// The picture turned by angle radians (clockwise on the screen) about the
// screen point (cx, cy), where its centre lands.
void DrawRotatedSprite(int32_t left, int32_t top, int32_t width, int32_t height, double cx,
                       double cy, double angle, D3DCOLOR colour);

// A 32 x 32 picture whose box has its corner at (bx, by), scaled by s > 0
// about the box's centre.
void DrawScaledSprite(int32_t left, int32_t top, double bx, double by, double s,
                      D3DCOLOR colour);
