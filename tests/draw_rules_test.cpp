// The drawing's colour, blink and alpha rules and the key glyph cells.
#include <gtest/gtest.h>

#include "draw/blink.h"
#include "draw/digits.h"
#include "draw/pictures.h"
#include "flow/clock.h"
#include "match/state.h"

namespace {

// The alpha is truncated toward zero and its low eight bits become the top byte over white, so
// out-of-range values wrap instead of clamping: 256 gives 0x00 and -1 gives 0xFF. 255 * 0.7 is
// 178.5, truncated to 178, or 0xB2.
TEST(SpriteColour, OnlyTheLowEightBitsOfTheTruncatedAlphaCount) {
  struct Case {
    double alpha;
    uint32_t colour;
  };
  const Case cases[] = {
      {255, 0xFFFFFFFFu}, {0, 0x00FFFFFFu},      {0x80, 0x80FFFFFFu}, {256, 0x00FFFFFFu},
      {-1, 0xFFFFFFFFu},  {127.99, 0x7FFFFFFFu}, {0.99, 0x00FFFFFFu}, {-0.5, 0x00FFFFFFu},
      {511, 0xFFFFFFFFu}, {255 * 0.7, 0xB2FFFFFFu},
  };
  for (const Case& c : cases) EXPECT_EQ(SpriteColour(c.alpha), c.colour) << c.alpha;
}

// The phase is on from 0 up to but not including 0.25, and strictly between 0.5 and 0.75. The walk
// frame is 1 in the first window, 2 in the second and 0 whenever the blink is off.
TEST(BlinkWindows, QuarterBoundsAreOff) {
  struct Case {
    double phase;
    bool on;
    int32_t walk;
  };
  const Case cases[] = {
      {0.0, true, 1},   {0.2, true, 1},    {0.25, false, 0}, {0.4, false, 0},
      {0.5, false, 0},  {0.5001, true, 2}, {0.6, true, 2},   {0.75, false, 0},
      {0.9, false, 0},  {0.999, false, 0}, {0.2499, true, 1}, {0.7499, true, 2},
  };
  // The phase is a global shared with other tests, so it is put back after the loop; EXPECT does
  // not return early, so the restore is reached.
  const double kept = blinkPhase;
  for (const Case& c : cases) {
    blinkPhase = c.phase;
    EXPECT_EQ(BlinkOn(), c.on) << c.phase;
    EXPECT_EQ(WalkFrame(), c.walk) << c.phase;
  }
  blinkPhase = kept;
}

// At hp 0 the alpha is blink times 255, truncated: 0.99 gives 252.45, so 252. At the other hp
// values here, any blink below 1 gives a flat 0x80.
TEST(AlphaRules, ObjectFadesWhileDyingAndFlashesWhenHit) {
  struct Case {
    int32_t hp;
    double blink;
    int32_t alpha;
  };
  const Case cases[] = {
      {1, 1.0, 255}, {0, 1.0, 255},  {3, 0.99, 0x80}, {HpImmune, 0.5, 0x80},
      {0, 0.5, 127}, {0, 0.99, 252}, {0, 0.0, 0},     {0, 0.004, 1},
  };
  for (const Case& c : cases) {
    Actor a{};
    a.hp = c.hp;
    a.blink = c.blink;
    EXPECT_EQ(objectAlpha(a), c.alpha) << c.hp << " " << c.blink;
  }
}

// Unlike an object, the opponent does not fade at hp 0: it stays at 0x80 whatever the blink.
TEST(AlphaRules, OpponentIsHalfTransparentWhenFlashingOrDown) {
  struct Case {
    int32_t hp;
    double blink;
    int32_t alpha;
  };
  const Case cases[] = {{3, 1.0, 255}, {3, 0.99, 0x80}, {0, 1.0, 0x80}, {0, 0.3, 0x80},
                        {HpUnhittable, 1.0, 255}};
  const Actor kept = opponent;
  for (const Case& c : cases) {
    opponent.hp = c.hp;
    opponent.blink = c.blink;
    EXPECT_EQ(opponentAlpha(), c.alpha) << c.hp << " " << c.blink;
  }
  opponent = kept;
}

// Cells are 16 px apart within a run of codes: 11 is nine cells after 2, 356 + 144 = 500. Code 12
// gives 452, four cells back from code 16, which is also the cell of code 8. Codes 51, 57, 199 and
// 255 share the cell at 996.
TEST(KeyGlyphs, CellsByKeyCode) {
  struct Case {
    int32_t code;
    int32_t x;
  };
  const Case cases[] = {
      {2, 356},   {11, 500},  {16, 516},  {25, 660},  {30, 676},  {38, 804},  {44, 820},
      {50, 916},  {203, 932}, {205, 948}, {200, 964}, {208, 980}, {1, 340},   {51, 996},
      {57, 996},  {199, 996}, {255, 996}, {12, 452},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyGlyphX(c.code), c.x) << c.code;
}

TEST(KeyGlyphs, JoystickButtonsShowAsTheDigitKeys) {
  for (int32_t b = 0; b <= 9; ++b) EXPECT_EQ(PadGlyphX(b), 356 + 16 * b) << b;
  // Button 0 is the glyph of the key 1, button 9 that of the key 0.
  EXPECT_EQ(PadGlyphX(0), KeyGlyphX(2));
  EXPECT_EQ(PadGlyphX(9), KeyGlyphX(11));
}

TEST(ShownNumbers, ClampsWriteBackFiveDigits) {
  struct Case {
    double in, out;
  };
  const Case cases[] = {{100000, 99999}, {99999, 99999}, {99999.5, 99999}, {-1, 0},
                        {-0.25, 0},      {0, 0},         {629.7, 629.7},   {1e12, 99999}};
  for (const Case& c : cases) {
    double v = c.in;
    ClampShown(v);
    EXPECT_EQ(v, c.out) << c.in;
    // Converting 1e12 to int32_t would be undefined behaviour, so large inputs are replaced by a
    // value that fits and still exceeds the limit.
    int32_t i = static_cast<int32_t>(c.in > 2e9 ? 2000000000 : c.in);
    ClampShown(i);
    EXPECT_GE(i, 0);
    EXPECT_LE(i, 99999);
  }
}

}  // namespace
