// A finished frame read back as pixels: where pictures land, how they blend,
// and the PNG the frame is saved as.
#include <gtest/gtest.h>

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
