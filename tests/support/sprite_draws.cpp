/*
 * Answers questions about a frame by walking its recorded sprite draws in order. Pictures are
 * matched by source rectangle and position, glyphs by their place in an evenly spaced row, and
 * whole frames by testing each source rectangle against the atlas table. The record must still
 * hold the frame when these are called.
 */
#include "tests/support/sprite_draws.h"

#include "platform/graphics_record.h"
#include "tools/atlas_cells.h"

// Recorded positions are floats, so the expected doubles are narrowed the same way before the
// exact comparison; 0.1 as a double would not equal its float.
static bool Matches(const SpriteDrawRecord& d, const Picture& p) {
  return d.source.left == p.left && d.source.top == p.top &&
         d.source.right == p.left + p.width && d.source.bottom == p.top + p.height &&
         d.position.x == static_cast<float>(p.x) && d.position.y == static_cast<float>(p.y);
}

// To walk through repeats of one picture, pass the last index found plus one as from.
int32_t FindPicture(const Picture& p, int32_t from) {
  for (int32_t i = from; i < RecordedSpriteDrawCount(); ++i) {
    if (Matches(RecordedSpriteDraw(i), p)) return i;
  }
  return -1;
}

int32_t CountSource(int32_t left, int32_t top, int32_t width, int32_t height) {
  int32_t n = 0;
  for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
    const RECT& s = RecordedSpriteDraw(i).source;
    if (s.left == left && s.top == top && s.right == left + width && s.bottom == top + height) ++n;
  }
  return n;
}

::testing::AssertionResult DrewPicture(const Picture& p, D3DCOLOR colour) {
  const int32_t i = FindPicture(p);
  if (i < 0) {
    return ::testing::AssertionFailure() << "no draw of (" << p.left << ", " << p.top << ") "
                                         << p.width << " x " << p.height << " at (" << p.x
                                         << ", " << p.y << ")";
  }
  const D3DCOLOR got = RecordedSpriteDraw(i).colour;
  if (got != colour) {
    // std::hex stays in force on the stream, so the expected colour is printed in hexadecimal too.
    return ::testing::AssertionFailure() << "(" << p.left << ", " << p.top << ") drawn with 0x"
                                         << std::hex << got << ", not 0x" << colour;
  }
  return ::testing::AssertionSuccess();
}

// The source must start a whole number of cells from the row's left. With left 560 and width 16, a
// source at 592 is cell 2, while 600 is refused because 40 % 16 is 8. The test against row.left is
// needed since 544 would also leave no remainder.
static bool InRow(const SpriteDrawRecord& d, const GlyphRow& row, double y) {
  return d.source.top == row.top && d.source.bottom == row.top + row.height &&
         d.source.right - d.source.left == row.width && d.source.left >= row.left &&
         (d.source.left - row.left) % row.width == 0 && d.position.y == static_cast<float>(y);
}

std::string GlyphsDrawn(const GlyphRow& row, double y) {
  std::string out;
  for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
    const SpriteDrawRecord& d = RecordedSpriteDraw(i);
    if (!InRow(d, row, y)) continue;
    if (!out.empty()) out += ' ';
    // The x position is cut to a whole number, so a glyph of cell 3 drawn at 100.5 reads "100:3".
    out += std::to_string(static_cast<int>(d.position.x)) + ":" +
           std::to_string((d.source.left - row.left) / row.width);
  }
  return out;
}

D3DCOLOR GlyphColour(const GlyphRow& row, double y) {
  for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
    const SpriteDrawRecord& d = RecordedSpriteDraw(i);
    if (InRow(d, row, y)) return d.colour;
  }
  return 0;
}

// Edges may touch: in a cell at x 412 of width 12, a source from 412 to 424 fits and one from 413
// to 425 does not. A source that spans two neighbouring cells fails, since cells are tried one at
// a time.
bool InsideSomeAtlasCell(const RECT& s) {
  for (int i = 0; i < atlasCellCount; ++i) {
    const AtlasCell& c = atlasCells[i];
    if (s.left >= c.x && s.top >= c.y && s.right <= c.x + c.w && s.bottom <= c.y + c.h &&
        s.left < s.right && s.top < s.bottom) {
      return true;
    }
  }
  return false;
}

::testing::AssertionResult AllDrawsInsideAtlasCells() {
  // Stops at the first bad draw. A frame with no draws passes, so a test should also check that
  // something was drawn.
  for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
    const RECT& s = RecordedSpriteDraw(i).source;
    if (!InsideSomeAtlasCell(s)) {
      return ::testing::AssertionFailure()
             << "draw " << i << " reads (" << s.left << ", " << s.top << ")-(" << s.right << ", "
             << s.bottom << "), outside every atlas cell";
    }
  }
  return ::testing::AssertionSuccess();
}
