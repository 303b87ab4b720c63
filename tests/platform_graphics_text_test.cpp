// The text font: Shift-JIS lines drawn black from the rectangle's corner,
// cut at its edges unless asked not to, each string rendered only once.
#include <gtest/gtest.h>

#include <string>

#include "host/graphics.h"
#include "platform/faults.h"
#include "platform/graphics_record.h"
#include "platform/offscreen.h"
#include "tests/support/graphics_fixture.h"

namespace {

// "テスト表示" in Shift-JIS.
const char kJapanese[] = "\x83\x65\x83\x58\x83\x67\x95\x5c\x8e\xa6";

struct Box {
  int32_t left, top, right, bottom;  // of the dark pixels; right/bottom exclusive
  int count;
};

Box DarkBox() {
  Box b{kFrameWidth, kFrameHeight, 0, 0, 0};
  for (int32_t y = 0; y < kFrameHeight; ++y) {
    for (int32_t x = 0; x < kFrameWidth; ++x) {
      const uint32_t p = CapturedPixel(x, y);
      if (((p >> 16) & 0xFF) >= 96 || ((p >> 8) & 0xFF) >= 96 || (p & 0xFF) >= 96) continue;
      b.count += 1;
      if (x < b.left) b.left = x;
      if (y < b.top) b.top = y;
      if (x + 1 > b.right) b.right = x + 1;
      if (y + 1 > b.bottom) b.bottom = y + 1;
    }
  }
  return b;
}

class Font : public GraphicsTest {
 protected:
  int32_t Draw(const char* text, RECT rect, DWORD format) {
    BeginTestFrame();
    const int32_t h = textFont->DrawTextA(sprite, text, -1, &rect, format, 0xFF000000u);
    EndTestFrame();
    return h;
  }
};

TEST_F(Font, ShiftJisLineIsDrawnBlackFromTheCorner) {
  const int32_t h = Draw(kJapanese, RECT{200, 100, 520, 132}, 0);
  EXPECT_GT(h, 0);
  EXPECT_LE(h, 16 + 1);
  const Box b = DarkBox();
  ASSERT_GT(b.count, 40);
  EXPECT_GE(b.left, 200);
  EXPECT_LT(b.left, 204);
  EXPECT_GE(b.top, 100);
  EXPECT_LT(b.top, 106);
  EXPECT_LE(b.bottom, 117);
  // Five wide characters of a 16-pixel face.
  EXPECT_GT(b.right - b.left, 60);
  EXPECT_LT(b.right - b.left, 90);
  EXPECT_EQ(CapturedPixel(300, 200), 0xFF0000FFu);
}

TEST_F(Font, LineIsCutAtTheRectangleUnlessNotClipped) {
  struct Case {
    RECT rect;
    DWORD format;
    int32_t maxRight, maxBottom;
  };
  const Case cases[] = {
      {{100, 100, 130, 132}, 0, 130, 132},
      {{100, 100, 130, 132}, DT_NOCLIP, 200, 132},
      {{100, 100, 500, 108}, 0, 500, 108},
  };
  for (const Case& c : cases) {
    Draw(kJapanese, c.rect, c.format);
    const Box b = DarkBox();
    ASSERT_GT(b.count, 0);
    EXPECT_LE(b.right, c.maxRight) << c.format;
    EXPECT_LE(b.bottom, c.maxBottom) << c.format;
    if (c.format == DT_NOCLIP) {
      EXPECT_GT(b.right, 150);
    }
  }
}

TEST_F(Font, EmptyRectangleShowsNothing) {
  const RECT rects[] = {{100, 100, 100, 132}, {100, 100, 50, 132}, {100, 100, 300, 100}};
  for (const RECT& r : rects) {
    Draw(kJapanese, r, 0);
    EXPECT_EQ(DarkBox().count, 0) << r.left << " " << r.right;
  }
}

TEST_F(Font, EachStringIsRenderedOnce) {
  for (int i = 0; i < 50; ++i) {
    BeginTestFrame();
    RECT a{10, 10, 330, 42}, b{10, 50, 330, 82};
    textFont->DrawTextA(sprite, kJapanese, -1, &a, 0, 0xFF000000u);
    textFont->DrawTextA(sprite, "Ver 1.00", -1, &b, 0, 0xFF000000u);
    EndTestFrame();
  }
  EXPECT_EQ(graphicsCounts.textRenders, 2);
  EXPECT_EQ(graphicsCounts.textDraws, 100);
}

TEST_F(Font, CountLimitsTheBytesDrawn) {
  RECT r{10, 10, 330, 42};
  BeginTestFrame();
  textFont->DrawTextA(sprite, kJapanese, 4, &r, 0, 0xFF000000u);
  EndTestFrame();
  EXPECT_EQ(RecordedTextDraw(0).text, std::string(kJapanese, 4));
  const Box b = DarkBox();
  EXPECT_LT(b.right - b.left, 40);
}

TEST_F(Font, FullCacheGivesWayToTheLeastRecentlyDrawn) {
  char text[16];
  RECT r{10, 10, 330, 42};
  BeginTestFrame();
  for (int i = 0; i < kFontCacheEntries + 8; ++i) {
    std::snprintf(text, sizeof text, "line %d", i);
    textFont->DrawTextA(sprite, text, -1, &r, 0, 0xFF000000u);
  }
  EndTestFrame();
  EXPECT_EQ(graphicsCounts.textRenders, kFontCacheEntries + 8);
  // The newest lines are still kept, the oldest were given up.
  BeginTestFrame();
  std::snprintf(text, sizeof text, "line %d", kFontCacheEntries + 7);
  textFont->DrawTextA(sprite, text, -1, &r, 0, 0xFF000000u);
  EXPECT_EQ(graphicsCounts.textRenders, kFontCacheEntries + 8);
  textFont->DrawTextA(sprite, "line 0", -1, &r, 0, 0xFF000000u);
  EXPECT_EQ(graphicsCounts.textRenders, kFontCacheEntries + 9);
  EndTestFrame();
}

TEST_F(Font, BytesOutsideShiftJisDoNotStopTheLine) {
  const char broken[] = "A\x85\x40" "B\x83";
  EXPECT_GT(Draw(broken, RECT{10, 10, 330, 42}, 0), 0);
  EXPECT_GT(DarkBox().count, 0);
}

TEST_F(Font, LongLinesAreDrawnUncached) {
  std::string line(kFontCacheTextBytes + 10, 'x');
  Draw(line.c_str(), RECT{0, 0, 640, 32}, 0);
  Draw(line.c_str(), RECT{0, 0, 640, 32}, 0);
  EXPECT_EQ(graphicsCounts.textRenders, 2);
  EXPECT_GT(DarkBox().count, 0);
}

TEST(FontCreation, FailureReportsItsOwnCode) {
  OffscreenGraphics g{};
  ASSERT_GE(CreateOffscreenGraphics(TestAtlasPath().c_str(), &g), 0);
  platformFaults.createFont = true;
  ID3DXFont* font = reinterpret_cast<ID3DXFont*>(1);
  const HRESULT hr = D3DXCreateFontA(g.device, 16, 0, FW_NORMAL, 1, 0, SHIFTJIS_CHARSET,
                                     OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "", &font);
  EXPECT_EQ(hr, D3DXERR_NOFONTFACE);
  EXPECT_NE(hr, E_FAIL);
  EXPECT_EQ(font, nullptr);
  ClearPlatformFaults();
  // The set-up itself passes the font's code on.
  platformFaults.createFont = true;
  OffscreenGraphics h{};
  EXPECT_EQ(CreateOffscreenGraphics(TestAtlasPath().c_str(), &h), D3DXERR_NOFONTFACE);
  EXPECT_EQ(h.device, nullptr);
  ClearPlatformFaults();
  ReleaseOffscreenGraphics(&g);
}

}  // namespace
