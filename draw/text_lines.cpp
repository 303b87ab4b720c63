#include "draw/text_lines.h"

#include <cmath>

#include "draw/drawing_state.h"
#include "host/graphics.h"

void DrawRevealedLine(const char* text, double left, double top, double t) {
  const int32_t l = static_cast<int32_t>(std::trunc(left));
  const int32_t tp = static_cast<int32_t>(std::trunc(top));
  drawState.source = RECT{l, tp, static_cast<int32_t>(std::trunc(l + 640 * t)), tp + 32};
  textFont->DrawTextA(sprite, text, -1, &drawState.source, 0, kTextColour);
}

void DrawFixedText(const char* text, int32_t left, int32_t top) {
  drawState.source = RECT{left, top, left + 320, top + 32};
  textFont->DrawTextA(sprite, text, -1, &drawState.source, DT_NOCLIP, kTextColour);
}

void DrawSpokenLine(const char* text, double left, double top, double t) {
  if (text == nullptr || text[0] == '\0') return;
  DrawRevealedLine(text, left, top, t);
}
