#include "draw/text_lines.h"

#include <cmath>

#include "draw/drawing_state.h"
#include "host/graphics.h"

constexpr int32_t kScreenRight = 640;
// A line too long for its place still ends this far inside the screen.
constexpr int32_t kScreenMargin = 8;

// A line that would run past the screen's right edge starts further left,
// just enough to end inside it; the others keep their left edge.
static int32_t LeftInsideScreen(const char* text, int32_t left, int32_t top) {
  RECT measured{left, top, left, top};
  textFont->DrawTextA(sprite, text, -1, &measured, DT_CALCRECT, kTextColour);
  if (measured.right <= kScreenRight) return left;
  return left - (measured.right - (kScreenRight - kScreenMargin));
}

void DrawRevealedLine(const char* text, double left, double top, double t) {
  const int32_t tp = static_cast<int32_t>(std::trunc(top));
  const int32_t l = LeftInsideScreen(text, static_cast<int32_t>(std::trunc(left)), tp);
  drawState.source = RECT{l, tp, static_cast<int32_t>(std::trunc(l + 640 * t)), tp + 32};
  textFont->DrawTextA(sprite, text, -1, &drawState.source, 0, kTextColour);
}

void DrawFixedText(const char* text, int32_t left, int32_t top) {
  left = LeftInsideScreen(text, left, top);
  drawState.source = RECT{left, top, left + 320, top + 32};
  textFont->DrawTextA(sprite, text, -1, &drawState.source, DT_NOCLIP, kTextColour);
}

void DrawSpokenLine(const char* text, double left, double top, double t) {
  if (text == nullptr || text[0] == '\0') return;
  DrawRevealedLine(text, left, top, t);
}
