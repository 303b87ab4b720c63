// A finished frame read back as pixels: where pictures land, how they blend,
// and the PNG the frame is saved as.
#include <gtest/gtest.h>

#include <algorithm>

#include "draw/pictures.h"
#include "host/graphics.h"
#include "platform/graphics_record.h"
#include "platform/offscreen.h"
#include "tests/support/graphics_fixture.h"

namespace {

class ReadBack : public GraphicsTest {};

constexpr uint32_t kBlue = 0xFF0000FFu;

TEST_F(ReadBack, ClearedFrameIsOpaqueBlue) {
  BeginTestFrame();
  EndTestFrame();
  ASSERT_NE(CapturedFrame(), nullptr);
  const int32_t points[][2] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}};
  for (const auto& p : points) EXPECT_EQ(CapturedPixel(p[0], p[1]), kBlue) << p[0] << "," << p[1];
}

TEST_F(ReadBack, EachClearTakesItsOwnColour) {
  for (uint32_t colour : {0xFFFF0000u, 0xFF00FF00u, 0xFF00FF00u, kBlue}) {
    d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0);
    d3dDevice->Present(nullptr, nullptr, nullptr, nullptr);
    const int32_t points[][2] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 247}};
    for (const auto& p : points) EXPECT_EQ(CapturedPixel(p[0], p[1]), colour) << p[0] << "," << p[1];
  }
}

TEST_F(ReadBack, PictureTexelsLandAtTheirScreenPlaces) {
  BeginTestFrame();
  DrawPicture(200, 300, 32, 24, 100, 50, kOpaque);
  EndTestFrame();
  struct Case {
    int32_t sx, sy, ax, ay;
  };
  const Case cases[] = {{100, 50, 200, 300}, {131, 50, 231, 300}, {100, 73, 200, 323},
                        {131, 73, 231, 323}, {115, 60, 215, 310}};
  for (const Case& c : cases) {
    EXPECT_TRUE(ShowsTexel(c.sx, c.sy, c.ax, c.ay));
  }
  // Just outside the picture the blue shows.
  EXPECT_EQ(CapturedPixel(99, 50), kBlue);
  EXPECT_EQ(CapturedPixel(132, 50), kBlue);
  EXPECT_EQ(CapturedPixel(100, 49), kBlue);
  EXPECT_EQ(CapturedPixel(100, 74), kBlue);
}

// Wherever a plain picture stands, it covers its whole width x height,
// from its corner rounded to the nearest whole pixel: copied, blended by its
// texels or faded.
TEST_F(ReadBack, PlainPictureCoversItsWholeSizeAtAnyPosition) {
  struct Case {
    double x, y;
    int32_t left, top;  // the pixel its corner lands on
  };
  const Case cases[] = {
      {50.26, 212.26, 50, 212}, {50.5, 10.5, 51, 11},  {10.74, 100.49, 11, 100},
      {99.99, 0.01, 100, 0},    {320.0, 240.0, 320, 240}, {200.51, 300.499, 201, 300},
  };
  struct Look {
    int32_t left, top;  // the 32 x 24 source rectangle
    D3DCOLOR colour;
  };
  // the second and third with the atlas's one transparent texel in their far corner
  const Look looks[] = {{96, 160, kOpaque},
                        {kWhiteCorner - 31, kWhiteCorner - 23, kOpaque},
                        {kWhiteCorner - 31, kWhiteCorner - 23, SpriteColour(0xC0)}};
  for (const Look& look : looks) {
    for (const Case& c : cases) {
      BeginTestFrame();
      DrawPicture(look.left, look.top, 32, 24, c.x, c.y, look.colour);
      EndTestFrame();
      int32_t columns = 0, rows = 0;
      for (int32_t x = std::max(c.left - 2, 0); x < c.left + 34; ++x) {
        if (CapturedPixel(x, c.top + 12) != kBlue) columns += 1;
      }
      for (int32_t y = std::max(c.top - 2, 0); y < c.top + 26; ++y) {
        if (CapturedPixel(c.left + 16, y) != kBlue) rows += 1;
      }
      EXPECT_EQ(columns, 32) << c.x << "," << c.y << " " << look.left;
      EXPECT_EQ(rows, 24) << c.x << "," << c.y << " " << look.left;
      if (look.colour == kOpaque) {
        EXPECT_TRUE(ShowsTexel(c.left, c.top, look.left, look.top)) << c.x << "," << c.y;
        EXPECT_TRUE(ShowsTexel(c.left + 30, c.top + 23, look.left + 30, look.top + 23))
            << c.x << "," << c.y;
      }
    }
  }
}

TEST_F(ReadBack, LaterPicturesCoverEarlierOnes) {
  BeginTestFrame();
  DrawPicture(0, 0, 16, 16, 10, 10, kOpaque);
  DrawPicture(512, 512, 16, 16, 18, 18, kOpaque);
  EndTestFrame();
  EXPECT_TRUE(ShowsTexel(20, 20, 514, 514));
}

TEST_F(ReadBack, AlphaBlendsOverWhatLiesBelow) {
  BeginTestFrame();
  DrawPicture(400, 0, 8, 8, 300, 300, SpriteColour(0x80));
  DrawPicture(400, 0, 8, 8, 310, 300, SpriteColour(0));
  EndTestFrame();
  const uint32_t texel = TestAtlasTexel(400, 0);  // r 100, g 0, b 0
  const uint32_t p = CapturedPixel(300, 300);
  const int r = (p >> 16) & 0xFF, b = p & 0xFF;
  EXPECT_NEAR(r, ((texel >> 16) & 0xFF) / 2, 2);
  EXPECT_NEAR(b, 255 / 2, 2);
  EXPECT_EQ(CapturedPixel(310, 300), kBlue);
}

// A rectangle with no transparent texel, at full alpha, is copied without
// blending and shows its texels as a blend would; one with transparent
// texels, or drawn below full alpha, is blended.
TEST_F(ReadBack, OpaqueRectangleIsCopiedUnblended) {
  BeginTestFrame();
  DrawPicture(0, 0, 640, 480, 0, 0, SpriteColour(0x40));
  graphicsCounts.unblendedDraws = 0;
  DrawPicture(300, 200, 32, 32, 100, 100, kOpaque);
  EXPECT_EQ(graphicsCounts.unblendedDraws, 1);
  // the white corner of the test atlas is transparent
  DrawPicture(kWhiteCorner - 16, kWhiteCorner - 16, 32, 32, 200, 100, kOpaque);
  DrawPicture(300, 200, 32, 32, 300, 100, SpriteColour(0x80));
  DrawPicture(300, 200, 32, 32, 400, 100, kOpaque);
  EXPECT_EQ(graphicsCounts.unblendedDraws, 2);
  EndTestFrame();
  for (int32_t d = 0; d < 32; d += 7) {
    EXPECT_TRUE(ShowsTexel(100 + d, 100 + d, 300 + d, 200 + d));
    EXPECT_TRUE(ShowsTexel(400 + d, 100 + d, 300 + d, 200 + d));
  }
  EXPECT_TRUE(ShowsTexel(200, 100, kWhiteCorner - 16, kWhiteCorner - 16));
  // The transparent quarter shows the faint picture below; the half-alpha
  // copy is half its texel over it.
  struct Case {
    int32_t sx, sy;
    uint32_t over;
    int alpha;
  };
  const Case cases[] = {{231, 131, 0, 0},
                        {305, 105, TestAtlasTexel(305, 205), 0x80},
                        {330, 129, TestAtlasTexel(330, 229), 0x80}};
  for (const Case& c : cases) {
    const uint32_t below = TestAtlasTexel(c.sx, c.sy), p = CapturedPixel(c.sx, c.sy);
    for (int shift : {0, 8, 16}) {
      const int under = (((below >> shift) & 0xFF) * 0x40 + ((kBlue >> shift) & 0xFF) * 0xBF) / 255;
      const int want = (((c.over >> shift) & 0xFF) * c.alpha + under * (255 - c.alpha)) / 255;
      EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), want, 3) << c.sx << " " << shift;
    }
  }
}

TEST_F(ReadBack, SavedFrameLoadsBackWithTheSamePixels) {
  BeginTestFrame();
  DrawPicture(40, 40, 64, 64, 200, 100, kOpaque);
  EndTestFrame();
  const std::string path = TemporaryFolder() + "/frame.png";
  ASSERT_GE(SaveCapturedFrame(path.c_str()), 0);
  IDirect3DTexture9* loaded = nullptr;
  ASSERT_GE(D3DXCreateTextureFromFileExA(d3dDevice, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT,
                                         D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                         D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &loaded),
            0);
  ASSERT_EQ(loaded->width, kFrameWidth);
  ASSERT_EQ(loaded->height, kFrameHeight);
  const int32_t points[][2] = {{0, 0}, {200, 100}, {263, 163}, {230, 120}};
  for (const auto& p : points) {
    EXPECT_EQ(loaded->texels[p[1] * kFrameWidth + p[0]], CapturedPixel(p[0], p[1]));
  }
  loaded->Release();
}

TEST_F(ReadBack, NothingIsKeptWhileCaptureIsOff) {
  CaptureFrames(false);
  BeginTestFrame();
  EndTestFrame();
  EXPECT_EQ(CapturedFrame(), nullptr);
  EXPECT_LT(SaveCapturedFrame((TemporaryFolder() + "/none.png").c_str()), 0);
}

}  // namespace
