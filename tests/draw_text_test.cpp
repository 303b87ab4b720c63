// Text lines: the revealed line's rectangle grows from the left with its
// time, the fixed line is never cut.
#include <gtest/gtest.h>

#include "draw/text_lines.h"
#include "host/graphics.h"
#include "platform/graphics_record.h"
#include "platform/offscreen.h"
#include "tests/support/graphics_fixture.h"

namespace {

// "あいうえおかきくけこ" in Shift-JIS: ten wide characters, about 160 px.
const char kLine[] =
    "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9\x82\xab\x82\xad\x82\xaf\x82\xb1";

int DarkPixels(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  int n = 0;
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) {
      const uint32_t p = CapturedPixel(x, y);
      if (((p >> 16) & 0xFF) < 96 && ((p >> 8) & 0xFF) < 96 && (p & 0xFF) < 96) n += 1;
    }
  }
  return n;
}

class TextLines : public GraphicsTest {};

TEST_F(TextLines, RevealedLineRectangle) {
  struct Case {
    double left, top, t;
    RECT rect;
  };
  const Case cases[] = {
      {166, 258, 0.5, {166, 258, 486, 290}}, {166, 258, 0.0, {166, 258, 166, 290}},
      {32.9, 40.7, 0.25, {32, 40, 192, 72}}, {10, 10, 0.0015, {10, 10, 10, 42}},
      {10, 10, 0.0016, {10, 10, 11, 42}},    {100, 0, -0.5, {100, 0, -220, 32}},
      {0, 448, 2.0, {0, 448, 1280, 480}},
  };
  for (const Case& c : cases) {
    ClearGraphicsRecord();
    BeginTestFrame();
    DrawRevealedLine(kLine, c.left, c.top, c.t);
    EndTestFrame();
    ASSERT_EQ(RecordedTextDrawCount(), 1);
    const TextDrawRecord& r = RecordedTextDraw(0);
    EXPECT_EQ(r.rect.left, c.rect.left) << c.t;
    EXPECT_EQ(r.rect.top, c.rect.top) << c.t;
    EXPECT_EQ(r.rect.right, c.rect.right) << c.t;
    EXPECT_EQ(r.rect.bottom, c.rect.bottom) << c.t;
    EXPECT_EQ(r.format, 0u);
    EXPECT_EQ(r.colour, 0xFF000000u);
    EXPECT_STREQ(r.text, kLine);
  }
}

TEST_F(TextLines, RevealUncoversFromTheLeft) {
  BeginTestFrame();
  DrawRevealedLine(kLine, 100, 100, 0.0);
  EndTestFrame();
  EXPECT_EQ(DarkPixels(90, 95, 300, 135), 0);

  BeginTestFrame();
  DrawRevealedLine(kLine, 100, 100, 48.0 / 640);
  EndTestFrame();
  EXPECT_GT(DarkPixels(100, 100, 148, 132), 10);
  EXPECT_EQ(DarkPixels(148, 95, 300, 135), 0);

  BeginTestFrame();
  DrawRevealedLine(kLine, 100, 100, 1.0);
  EndTestFrame();
  EXPECT_GT(DarkPixels(148, 100, 300, 132), 10);
  EXPECT_EQ(DarkPixels(0, 0, 640, 99), 0);
}

TEST_F(TextLines, FixedTextIsNotCut) {
  BeginTestFrame();
  DrawFixedText(kLine, 200, 200);
  EndTestFrame();
  ASSERT_EQ(RecordedTextDrawCount(), 1);
  const TextDrawRecord& r = RecordedTextDraw(0);
  EXPECT_EQ(r.rect.left, 200);
  EXPECT_EQ(r.rect.right, 520);
  EXPECT_EQ(r.rect.bottom, 232);
  EXPECT_EQ(r.format, DT_NOCLIP);
  EXPECT_GT(DarkPixels(200, 200, 640, 232), 10);
}

// Measuring gives the drawn line's extent and neither draws nor records.
TEST_F(TextLines, MeasuringDrawsNothing) {
  BeginTestFrame();
  RECT m{100, 50, 100, 50};
  const int32_t height = textFont->DrawTextA(sprite, kLine, -1, &m, DT_CALCRECT, kTextColour);
  EndTestFrame();
  EXPECT_EQ(RecordedTextDrawCount(), 0);
  EXPECT_EQ(graphicsCounts.textDraws, 0);
  EXPECT_EQ(DarkPixels(0, 0, 640, 480), 0);
  EXPECT_GT(m.right - m.left, 100);
  EXPECT_EQ(m.bottom - m.top, height);
  EXPECT_GT(height, 10);

  // The measure spans the ink of the drawn line.
  BeginTestFrame();
  DrawFixedText(kLine, 100, 50);
  EndTestFrame();
  EXPECT_GT(DarkPixels(m.right - 16, 50, m.right, 82), 0);
  EXPECT_EQ(DarkPixels(m.right, 40, 640, 90), 0);
}

// A line that would end past the screen's right edge is moved left to end
// 8 px inside it, at its own top; one that just fits keeps its place. Both
// kinds of line, wherever they are cut.
TEST_F(TextLines, LineTooLongForTheScreenEndsInsideIt) {
  RECT m{0, 0, 0, 0};
  textFont->DrawTextA(sprite, kLine, -1, &m, DT_CALCRECT, kTextColour);
  const int32_t w = m.right;
  ASSERT_GT(w, 0);
  struct Case {
    bool fixed;
    int32_t left, drawnLeft;
  };
  const Case cases[] = {
      {true, 640 - w, 640 - w},     {true, 641 - w, 632 - w}, {true, 600, 632 - w},
      {false, 640 - w, 640 - w},    {false, 641 - w, 632 - w}, {false, 600, 632 - w},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fixed << " " << c.left);
    ClearGraphicsRecord();
    BeginTestFrame();
    if (c.fixed) DrawFixedText(kLine, c.left, 300);
    else DrawRevealedLine(kLine, c.left, 300, 1.0);
    EndTestFrame();
    ASSERT_EQ(RecordedTextDrawCount(), 1);
    const TextDrawRecord& r = RecordedTextDraw(0);
    EXPECT_EQ(r.rect.left, c.drawnLeft);
    EXPECT_EQ(r.rect.top, 300);
    EXPECT_EQ(r.rect.right, c.drawnLeft + (c.fixed ? 320 : 640));
    EXPECT_GT(DarkPixels(c.drawnLeft, 300, c.drawnLeft + 16, 332), 0);
    EXPECT_EQ(DarkPixels(c.drawnLeft + w, 290, 640, 340), 0);
  }
}

}  // namespace
