// Numbers drawn from the glyph rows: which glyph goes in which slot, and
// which leading zeros leave their slot empty.
#include <gtest/gtest.h>

#include <vector>

#include "draw/digits.h"
#include "draw/pictures.h"
#include "platform/graphics_record.h"
#include "tests/support/graphics_fixture.h"

namespace {

// A test draws between BeginTestFrame and EndTestFrame, and Slots then turns the recorded sprite
// draws back into digits. The record grows until it is cleared, so a test that draws more than
// once clears it before each round.
class Digits : public GraphicsTest {
 protected:
  // The digit each recorded draw shows, by its slot; -1 for an empty slot.
  std::vector<int32_t> Slots(const GlyphRow& row, double x0, int32_t count) {
    // Starting from -1 keeps a slot that was skipped apart from one where the glyph 0 was drawn.
    std::vector<int32_t> slots(count, -1);
    for (int32_t i = 0; i < RecordedSpriteDrawCount(); ++i) {
      const SpriteDrawRecord& d = RecordedSpriteDraw(i);
      EXPECT_EQ(d.source.top, row.top);
      EXPECT_EQ(d.source.right - d.source.left, row.width);
      EXPECT_EQ(d.source.bottom - d.source.top, row.height);
      // With x0 220 and width 12, a draw at x 244 gives (244 - 220) / 12 = slot 2.
      const int32_t slot = static_cast<int32_t>((d.position.x - x0) / row.width);
      // The cast above drops fractions, so a draw a few pixels off would still land in a slot.
      // Rebuilding x from the slot catches that.
      EXPECT_EQ(d.position.x, static_cast<float>(x0 + slot * row.width));
      // The glyph comes from the source rectangle: in the small row, which starts at 412, a left
      // edge of 484 is (484 - 412) / 12 = 6.
      if (slot >= 0 && slot < count) slots[slot] = (d.source.left - row.left) / row.width;
    }
    return slots;
  }
};

TEST_F(Digits, LeadingZeroRules) {
  struct Case {
    double value;
    int32_t count;
    LeadingZeros rule;
    std::vector<int32_t> slots;
  };
  // TwoZerosHidden empties at most the first two slots, so 0 still shows three zeros. Zeros after
  // the first nonzero digit stay, as in 10005.
  const Case cases[] = {
      {629, 5, TwoZerosHidden, {-1, -1, 6, 2, 9}},
      {629, 5, FirstZeroHidden, {-1, 0, 6, 2, 9}},
      {629, 5, ZerosDrawn, {0, 0, 6, 2, 9}},
      {0, 5, TwoZerosHidden, {-1, -1, 0, 0, 0}},
      {12345, 5, TwoZerosHidden, {1, 2, 3, 4, 5}},
      {10005, 5, TwoZerosHidden, {1, 0, 0, 0, 5}},
      {1005, 5, TwoZerosHidden, {-1, 1, 0, 0, 5}},
      {500, 5, FirstZeroHidden, {-1, 0, 5, 0, 0}},
      {6000, 5, FirstZeroHidden, {-1, 6, 0, 0, 0}},
      {10000, 5, FirstZeroHidden, {1, 0, 0, 0, 0}},
      {100, 3, ZerosDrawn, {1, 0, 0}},
      {7, 3, ZerosDrawn, {0, 0, 7}},
      {15, 2, ZerosDrawn, {1, 5}},
      {9, 1, ZerosDrawn, {9}},
      {99999, 5, ZerosDrawn, {9, 9, 9, 9, 9}},
      // A real value shows the digits of its truncation.
      {629.99, 5, ZerosDrawn, {0, 0, 6, 2, 9}},
      {99.999, 3, ZerosDrawn, {0, 9, 9}},
      {0.7, 3, ZerosDrawn, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    ClearGraphicsRecord();
    BeginTestFrame();
    DrawDigits(c.value, c.count, smallDigitGlyphs, 220, 104, kOpaque, c.rule);
    EndTestFrame();
    EXPECT_EQ(Slots(smallDigitGlyphs, 220, c.count), c.slots) << c.value << " rule " << c.rule;
  }
}

// The same number goes in once as an int32_t and once as a double half a unit higher. Truncation
// must bring 629.5 back to the digits of 629.
TEST_F(Digits, IntegerAndRealValuesSplitAlike) {
  const int32_t values[] = {0, 7, 42, 629, 1005, 7731, 10000, 54321, 99999};
  for (int32_t v : values) {
    ClearGraphicsRecord();
    BeginTestFrame();
    DrawDigits(v, 5, largeDigitGlyphs, 32, 444, kOpaque, ZerosDrawn);
    EndTestFrame();
    // Read before the record is cleared, because Slots works on the live record.
    const std::vector<int32_t> fromInt = Slots(largeDigitGlyphs, 32, 5);
    ClearGraphicsRecord();
    BeginTestFrame();
    DrawDigits(v + 0.5, 5, largeDigitGlyphs, 32, 444, kOpaque, ZerosDrawn);
    EndTestFrame();
    EXPECT_EQ(Slots(largeDigitGlyphs, 32, 5), fromInt) << v;
  }
}

TEST_F(Digits, GlyphRowsSitWhereTheAtlasHasThem) {
  struct Case {
    const GlyphRow* row;
    int32_t digit, left, top, width, height;
  };
  // Slots measures from the row's own origin, so a misplaced row would pass there; these are
  // absolute atlas positions. Digit 10 is the cell after 9: 412 + 10 * 12 = 532.
  const Case cases[] = {
      {&smallDigitGlyphs, 0, 412, 360, 12, 16},  {&smallDigitGlyphs, 9, 520, 360, 12, 16},
      {&smallDigitGlyphs, 10, 532, 360, 12, 16}, {&largeDigitGlyphs, 0, 560, 344, 16, 24},
      {&largeDigitGlyphs, 9, 704, 344, 16, 24},  {&hiddenDigitGlyphs, 3, 816, 344, 16, 24},
  };
  for (const Case& c : cases) {
    ClearGraphicsRecord();
    BeginTestFrame();
    DrawGlyph(*c.row, c.digit, 10, 20, kOpaque);
    EndTestFrame();
    ASSERT_EQ(RecordedSpriteDrawCount(), 1);
    const RECT s = RecordedSpriteDraw(0).source;
    EXPECT_EQ(s.left, c.left);
    EXPECT_EQ(s.top, c.top);
    EXPECT_EQ(s.right, c.left + c.width);
    EXPECT_EQ(s.bottom, c.top + c.height);
  }
}

TEST_F(Digits, ColourAndRowPositionPassThrough) {
  BeginTestFrame();
  DrawDigits(42, 2, smallDigitGlyphs, 336, 12, SpriteColour(0x80), ZerosDrawn);
  EndTestFrame();
  ASSERT_EQ(RecordedSpriteDrawCount(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    // The alpha argument ends up in the top byte over white.
    EXPECT_EQ(RecordedSpriteDraw(i).colour, 0x80FFFFFFu);
    EXPECT_EQ(RecordedSpriteDraw(i).position.y, 12.0f);
  }
  EXPECT_EQ(RecordedSpriteDraw(0).position.x, 336.0f);
  // One glyph width further on: 336 + 12.
  EXPECT_EQ(RecordedSpriteDraw(1).position.x, 348.0f);
}

TEST_F(Digits, KeyAndButtonGlyphsAreDrawnFromTheirRow) {
  BeginTestFrame();
  DrawKeyGlyph(203, 100, 200, kOpaque);
  DrawPadGlyph(9, 120, 200, kOpaque);
  EndTestFrame();
  ASSERT_EQ(RecordedSpriteDrawCount(), 2);
  const RECT key = RecordedSpriteDraw(0).source;
  EXPECT_EQ(key.left, 932);
  EXPECT_EQ(key.top, 804);
  EXPECT_EQ(key.right, 948);
  EXPECT_EQ(key.bottom, 832);
  EXPECT_EQ(RecordedSpriteDraw(1).source.left, 500);
}

TEST_F(Digits, DrawnDigitsShowTheirCellsOnScreen) {
  BeginTestFrame();
  DrawDigits(9, 1, largeDigitGlyphs, 300, 400, kOpaque, ZerosDrawn);
  EndTestFrame();
  // Screen point (305, 410) is 5 right and 10 down in the glyph, hence the same offsets into the
  // cell of digit 9.
  EXPECT_TRUE(ShowsTexel(305, 410, 560 + 16 * 9 + 5, 344 + 10));
}

}  // namespace
