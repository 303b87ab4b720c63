/*
 * Queues atlas rectangles in the sprite batch, so calls belong between its Begin and End. Turned
 * and scaled pictures set a transform, go through the plain draw, then put the identity back,
 * because the sprite keeps its transform for whatever is drawn next. All of them overwrite the
 * shared drawState.
 */
#include "draw/pictures.h"

#include <cmath>

#include "draw/drawing_state.h"
#include "host/graphics.h"

DrawingState drawState;

void ClearDrawingState() { drawState = DrawingState{}; }

D3DCOLOR SpriteColour(double alpha) {
  const int64_t a = static_cast<int64_t>(std::trunc(alpha));
  return (static_cast<uint32_t>(a & 0xFF) << 24) | 0x00FFFFFFu;
}

void DrawPicture(int32_t left, int32_t top, int32_t width, int32_t height, double x, double y,
                 D3DCOLOR colour) {
  drawState.source = RECT{left, top, left + width, top + height};
  drawState.position = D3DXVECTOR3{static_cast<float>(x), static_cast<float>(y), 0.0f};
  sprite->Draw(atlasTexture, &drawState.source, nullptr, &drawState.position, colour);
}

void DrawRotatedSprite(int32_t left, int32_t top, int32_t width, int32_t height, double cx,
                       double cy, double angle, D3DCOLOR colour) {
  D3DXMatrixRotationZ(&drawState.transform, static_cast<float>(angle));
  sprite->SetTransform(&drawState.transform);
  // The transform turns the position too: start from the centre turned back.
  const double c = std::cos(-angle), s = std::sin(-angle);
  // A quarter turn about (100, 50) gives c = 0, s = -1 and the centre (50, -100), which the
  // transform carries back to (100, 50).
  const double x = c * cx - s * cy - width / 2.0;
  const double y = c * cy + s * cx - height / 2.0;
  DrawPicture(left, top, width, height, x, y, colour);
  D3DXMatrixRotationZ(&drawState.transform, 0.0f);
  sprite->SetTransform(&drawState.transform);
}

void DrawScaledSprite(int32_t left, int32_t top, double bx, double by, double s,
                      D3DCOLOR colour) {
  const float f = static_cast<float>(s);
  D3DXMatrixScaling(&drawState.transform, f, f, 1.0f);
  sprite->SetTransform(&drawState.transform);
  // Dividing by s cancels the scaling of the position: bx = 100, s = 2 gives 42, drawn from 84 to
  // 148, still centred on 116.
  DrawPicture(left, top, 32, 32, (bx + 16 - 16 * s) / s, (by + 16 - 16 * s) / s, colour);
  D3DXMatrixScaling(&drawState.transform, 1.0f, 1.0f, 1.0f);
  sprite->SetTransform(&drawState.transform);
}
