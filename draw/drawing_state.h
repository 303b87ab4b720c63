// The drawing state of one frame, shared by the drawing helpers; set to zero
// at the start of every frame so nothing carries from one frame to the next.
#pragma once
#include <cstdint>

#include "platform/d3dx9.h"

struct DrawingState {
  RECT source;           // the picture's atlas rectangle, or a text line's layout rectangle
  D3DXVECTOR3 position;  // where the picture's top-left corner goes
  D3DXMATRIX transform;  // of the rotated or scaled picture being drawn
  int32_t digits[5];     // ten thousands to ones of the number last split
};

extern DrawingState drawState;

void ClearDrawingState();
