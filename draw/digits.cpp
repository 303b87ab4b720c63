/*
 * Draws numbers and key or button glyphs as cells of fixed-width atlas rows. Both DrawDigits
 * overloads split the value into five decimal places in drawState.digits, then draw from that
 * shared buffer, so each call overwrites the previous split. ClampShown bounds a value to what
 * five places can hold, and has to run before drawing.
 */
#include "draw/digits.h"

#include <cmath>

#include "draw/drawing_state.h"
#include "draw/pictures.h"

const GlyphRow smallDigitGlyphs = {412, 360, 12, 16};
const GlyphRow largeDigitGlyphs = {560, 344, 16, 24};
const GlyphRow hiddenDigitGlyphs = {768, 344, 16, 24};
const GlyphRow keyGlyphs = {356, 804, 16, 28};

constexpr int kDigitPlaces = 5;

// Runs from ten-thousands to units: 1234 becomes 0, 1, 2, 3, 4. Above 99999 the first entry
// exceeds 9 and would select a cell beyond the ten digits.
static void SplitDigits(int64_t v) {
  int32_t* d = drawState.digits;
  d[0] = static_cast<int32_t>(v / 10000);
  v -= 10000 * static_cast<int64_t>(d[0]);
  d[1] = static_cast<int32_t>(v / 1000);
  v -= 1000 * d[1];
  d[2] = static_cast<int32_t>(v / 100);
  v -= 100 * d[2];
  d[3] = static_cast<int32_t>(v / 10);
  d[4] = static_cast<int32_t>(v - 10 * d[3]);
}

// Places count from the ten-thousands whatever the width drawn. With TwoZerosHidden, 50 shows as
// 050, since hundreds and below stay.
static bool Suppressed(int32_t place, LeadingZeros rule) {
  const int32_t* d = drawState.digits;
  if (place == 0) return rule != ZerosDrawn && d[0] == 0;
  if (place == 1) return rule == TwoZerosHidden && d[0] == 0 && d[1] == 0;
  return false;
}

static void DrawSplitDigits(int32_t digits, const GlyphRow& row, double x0, double y,
                            D3DCOLOR colour, LeadingZeros rule) {
  // Narrower fields keep the low places: three digits of 12345 show 345.
  const int32_t first = kDigitPlaces - digits;
  for (int32_t slot = 0; slot < digits; ++slot) {
    const int32_t place = first + slot;
    // A hidden zero still takes its slot, so the other digits don't shift.
    if (Suppressed(place, rule)) continue;
    DrawGlyph(row, drawState.digits[place], x0 + slot * row.width, y, colour);
  }
}

void DrawDigits(int32_t value, int32_t digits, const GlyphRow& row, double x0, double y,
                D3DCOLOR colour, LeadingZeros rule) {
  SplitDigits(value);
  DrawSplitDigits(digits, row, x0, y, colour, rule);
}

void DrawDigits(double value, int32_t digits, const GlyphRow& row, double x0, double y,
                D3DCOLOR colour, LeadingZeros rule) {
  // Truncation keeps a fraction from rounding up: 59.9 shows 59.
  SplitDigits(static_cast<int64_t>(std::trunc(value)));
  DrawSplitDigits(digits, row, x0, y, colour, rule);
}

void DrawGlyph(const GlyphRow& row, int32_t cell, double x, double y, D3DCOLOR colour) {
  DrawPicture(row.left + cell * row.width, row.top, row.width, row.height, x, y, colour);
}

// The letter rows continue the digit row without a gap: code 11 lands at 500, code 16 at 516.
int32_t KeyGlyphX(int32_t k) {
  if (k <= 11) return 356 + 16 * (k - 2);   // digit row 1 to 0
  if (k <= 25) return 516 + 16 * (k - 16);  // Q to P
  if (k <= 38) return 676 + 16 * (k - 30);  // A to L
  if (k <= 50) return 820 + 16 * (k - 44);  // Z to M
  switch (k) {
    case 203: return 932;  // left arrow
    case 205: return 948;  // right arrow
    case 200: return 964;  // up arrow
    case 208: return 980;  // down arrow
    default: return 996;   // a key without a glyph of its own
  }
}

// Buttons 0 to 9 show as the digit keys 1 to 9 and 0.
int32_t PadGlyphX(int32_t button) { return 356 + 16 * button; }

void DrawKeyGlyph(int32_t code, double x, double y, D3DCOLOR colour) {
  DrawPicture(KeyGlyphX(code), keyGlyphs.top, keyGlyphs.width, keyGlyphs.height, x, y, colour);
}

void DrawPadGlyph(int32_t button, double x, double y, D3DCOLOR colour) {
  DrawPicture(PadGlyphX(button), keyGlyphs.top, keyGlyphs.width, keyGlyphs.height, x, y, colour);
}

// Changes the caller's own variable.
void ClampShown(int32_t& value) {
  if (value > 99999) value = 99999;
  if (value < 0) value = 0;
}

void ClampShown(double& value) {
  if (value > 99999) value = 99999;
  if (value < 0) value = 0;
}
