// Numbers and key names drawn from the glyph rows of the atlas.
#pragma once
#include <cstdint>

#include "platform/d3dx9.h"

// A row of equal cells; the cell of value d starts at left + d x width.
struct GlyphRow {
  int32_t left, top, width, height;
};

extern const GlyphRow smallDigitGlyphs;   // cell 10 is the attempt display's extra glyph
extern const GlyphRow largeDigitGlyphs;
extern const GlyphRow hiddenDigitGlyphs;  // the hidden mode's best-score box
extern const GlyphRow keyGlyphs;          // the cells of keys and joystick buttons, by KeyGlyphX

// Which leading zeros leave their slot empty.
enum LeadingZeros : int32_t {
  ZerosDrawn = 0,
  FirstZeroHidden = 1,  // the ten-thousands digit when it is 0
  TwoZerosHidden = 2,   // that, and the thousands digit when both are 0
};

// Splits value into ten thousands, thousands, hundreds, tens and ones and
// draws the last `digits` of them (1 to 5) in slots x0, x0 + cell width, ...
// A real value is truncated toward zero first.
void DrawDigits(int32_t value, int32_t digits, const GlyphRow& row, double x0, double y,
                D3DCOLOR colour, LeadingZeros rule);
void DrawDigits(double value, int32_t digits, const GlyphRow& row, double x0, double y,
                D3DCOLOR colour, LeadingZeros rule);

// One cell of a row.
void DrawGlyph(const GlyphRow& row, int32_t cell, double x, double y, D3DCOLOR colour);

// The atlas x of a keyboard key code's glyph and of a joystick button's.
int32_t KeyGlyphX(int32_t code);
int32_t PadGlyphX(int32_t button);
void DrawKeyGlyph(int32_t code, double x, double y, D3DCOLOR colour);
void DrawPadGlyph(int32_t button, double x, double y, D3DCOLOR colour);

// The shown numbers have five digits: a value above 99999 is written back as
// 99999, one below 0 as 0.
void ClampShown(int32_t& value);
void ClampShown(double& value);
