/*
 * Scans the recorded frame from its first draw to its last and keeps the exact matches, so results
 * stay in drawing order.
 */
#include "tests/support/recorded_draws.h"

#include <cstring>


// A RECT's right and bottom lie one past the picture: left 32 with width 16 ends at 48.
static bool Same(const RECT& s, const AtlasRect& r) {
  return s.left == r.left && s.top == r.top && s.right == r.left + r.width &&
         s.bottom == r.top + r.height;
}

// The pointers lead into the record itself, not to copies.
std::vector<const SpriteDrawRecord*> DrawsOf(const AtlasRect& r) {
  std::vector<const SpriteDrawRecord*> found;
  for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
    if (Same(RecordedSpriteDraw(i).source, r)) found.push_back(&RecordedSpriteDraw(i));
  }
  return found;
}

// Indices let a test compare which of two pictures was drawn first.
std::vector<int32_t> DrawIndicesOf(const AtlasRect& r) {
  std::vector<int32_t> found;
  for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
    if (Same(RecordedSpriteDraw(i).source, r)) found.push_back(i);
  }
  return found;
}

std::vector<const TextDrawRecord*> TextsOf(const char* text) {
  std::vector<const TextDrawRecord*> found;
  for (int32_t i = 0; i < RecordedTextDrawCount(); ++i) {
    if (std::strcmp(RecordedTextDraw(i).text, text) == 0) found.push_back(&RecordedTextDraw(i));
  }
  return found;
}
