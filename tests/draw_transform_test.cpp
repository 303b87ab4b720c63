// Turned and scaled pictures: where their corners go, and that the batch's
// transform is the identity again after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "draw/pictures.h"
#include "host/graphics.h"
#include "platform/graphics_record.h"
#include "tests/support/allocation_count.h"
#include "tests/support/graphics_fixture.h"

namespace {

// The tests draw one picture through the sprite batch and then check it in two ways: by applying
// the recorded transform to the recorded position, or by reading pixels of the captured frame. The
// batch's transform is shared, so a picture that did not restore it would move whatever is drawn
// next.
class Transforms : public GraphicsTest {
 protected:
  // Exact comparison is intended: the identity has to be set again, not reached by undoing the
  // turn, which would leave rounding errors.
  void ExpectIdentityTransform() {
    D3DXMATRIX m;
    sprite->GetTransform(&m);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) EXPECT_EQ(m.m[r][c], r == c ? 1.0f : 0.0f) << r << c;
    }
  }
};

constexpr double kPi = 3.14159265358979323846;

TEST_F(Transforms, TurnedPictureKeepsItsCentre) {
  struct Case {
    int32_t w, h;
    double cx, cy, angle;
  };
  // The angles include none, negative ones and more than a full turn (7.5 radians), as well as
  // pictures that are not square, where mixing up width and height would shift the centre.
  const Case cases[] = {
      {32, 32, 320, 240, 0.0},      {32, 32, 320, 240, kPi / 2}, {64, 16, 100, 400, kPi},
      {24, 40, 600, 20, -kPi / 3},  {32, 32, 17, 33, 0.1},       {48, 32, 500, 300, 7.5},
      {32, 32, 639, 479, -2 * kPi},
  };
  for (const Case& c : cases) {
    ClearGraphicsRecord();
    BeginTestFrame();
    DrawRotatedSprite(100, 100, c.w, c.h, c.cx, c.cy, c.angle, kOpaque);
    EndTestFrame();
    ASSERT_EQ(RecordedSpriteDrawCount(), 1);
    const SpriteDrawRecord& d = RecordedSpriteDraw(0);
    // The recorded position is the one before the transform, so the picture's centre has to be
    // sent through the transform to find it on the screen.
    const D3DXVECTOR3 centre = TransformPoint(d.transform, d.position.x + c.w / 2.0f,
                                              d.position.y + c.h / 2.0f);
    EXPECT_NEAR(centre.x, c.cx, 1e-3) << c.angle;
    EXPECT_NEAR(centre.y, c.cy, 1e-3) << c.angle;
    // The picture's top edge runs along the turned x axis.
    const D3DXVECTOR3 a = TransformPoint(d.transform, d.position.x, d.position.y);
    const D3DXVECTOR3 b = TransformPoint(d.transform, d.position.x + c.w, d.position.y);
    // A turn keeps lengths, so the top edge is still w long and points along (cos, sin). With y
    // growing downwards a positive angle turns clockwise.
    EXPECT_NEAR(b.x - a.x, c.w * std::cos(c.angle), 1e-3);
    EXPECT_NEAR(b.y - a.y, c.w * std::sin(c.angle), 1e-3);
    // One call sets the turn and one restores the identity. An angle of 0 takes both calls as
    // well.
    EXPECT_EQ(graphicsCounts.setTransforms, 2);
    ExpectIdentityTransform();
  }
}

TEST_F(Transforms, UnturnedPictureLandsExactlyOnItsBox) {
  BeginTestFrame();
  DrawRotatedSprite(100, 100, 32, 24, 120, 80, 0.0, kOpaque);
  EndTestFrame();
  const SpriteDrawRecord& d = RecordedSpriteDraw(0);
  // The position is the centre less half the size: 120 - 16 = 104 and 80 - 12 = 68. Here it must
  // be exact, so that texels and pixels line up one to one.
  EXPECT_EQ(d.position.x, 104.0f);
  EXPECT_EQ(d.position.y, 68.0f);
  EXPECT_TRUE(ShowsTexel(104, 68, 100, 100));
}

TEST_F(Transforms, QuarterTurnIsClockwiseOnTheScreen) {
  BeginTestFrame();
  DrawRotatedSprite(200, 300, 32, 16, 320, 240, kPi / 2, kOpaque);
  EndTestFrame();
  // The picture's top-left corner goes to the top-right of the turned box.
  EXPECT_TRUE(ShowsTexel(325, 227, 203, 303, 1));
  EXPECT_TRUE(ShowsTexel(313, 254, 230, 314, 1));
  // The turned box is 16 wide and 32 high.
  EXPECT_NE(CapturedPixel(313, 225), 0xFF0000FFu);
  EXPECT_EQ(CapturedPixel(310, 240), 0xFF0000FFu);
  EXPECT_EQ(CapturedPixel(330, 240), 0xFF0000FFu);
  EXPECT_NE(CapturedPixel(320, 254), 0xFF0000FFu);
  EXPECT_EQ(CapturedPixel(320, 258), 0xFF0000FFu);
}

TEST_F(Transforms, ScaledPictureKeepsItsBoxCentre) {
  struct Case {
    double bx, by, s;
  };
  // The position given is the top-left of the unscaled 32 px box, and the picture grows or shrinks
  // around that box's centre. At (100, 100) and scale 2 the corner moves to 116 - 32 = 84.
  const Case cases[] = {{100, 100, 1.0}, {100, 100, 2.0}, {300, 200, 0.5},
                        {0, 0, 3.25},    {608, 416, 1.7}, {17.5, 40.25, 0.1}};
  for (const Case& c : cases) {
    ClearGraphicsRecord();
    BeginTestFrame();
    DrawScaledSprite(64, 64, c.bx, c.by, c.s, kOpaque);
    EndTestFrame();
    ASSERT_EQ(RecordedSpriteDrawCount(), 1);
    const SpriteDrawRecord& d = RecordedSpriteDraw(0);
    EXPECT_EQ(d.source.right - d.source.left, 32);
    const D3DXVECTOR3 centre = TransformPoint(d.transform, d.position.x + 16, d.position.y + 16);
    EXPECT_NEAR(centre.x, c.bx + 16, 1e-3) << c.s;
    EXPECT_NEAR(centre.y, c.by + 16, 1e-3) << c.s;
    const D3DXVECTOR3 corner = TransformPoint(d.transform, d.position.x, d.position.y);
    EXPECT_NEAR(corner.x, c.bx + 16 - 16 * c.s, 1e-3);
    ExpectIdentityTransform();
  }
}

TEST_F(Transforms, DoubledPictureCoversTwiceItsBox) {
  BeginTestFrame();
  DrawScaledSprite(64, 64, 200, 200, 2.0, kOpaque);
  EndTestFrame();
  // Box centre (216, 216); the picture now spans 184 to 248.
  EXPECT_NE(CapturedPixel(185, 185), 0xFF0000FFu);
  EXPECT_NE(CapturedPixel(246, 246), 0xFF0000FFu);
  EXPECT_EQ(CapturedPixel(182, 216), 0xFF0000FFu);
  EXPECT_EQ(CapturedPixel(250, 216), 0xFF0000FFu);
  // The pixel's centre is 41.5 px from the left edge at 184; halved and cut to a whole number that
  // is 20, so the texel is 64 + 20 = 84.
  EXPECT_TRUE(ShowsTexel(216 + 9, 216 + 9, 84, 84, 1));
}

// A scaled picture reaching past the screen's edges shows the part on the
// screen, each pixel the texel under its centre, and costs no allocation.
TEST_F(Transforms, ScaledPicturePastTheEdgesIsCutToTheScreen) {
  struct Case {
    double bx, by, s;
    int32_t left, top;  // where the whole picture's corner lands, off the screen
  };
  // In the first case the box centre is (-84, -64) and half the scaled side is 128, so the corner
  // lands at (-212, -192) and the part on the screen ends at (44, 64).
  const Case cases[] = {
      {-100, -80, 8.0, -212, -192}, {560, 420, 6.0, 480, 340}, {300, -200, 15.0, 76, -424},
      {-100, 200, 15.0, -324, -24},
  };
  for (const Case& c : cases) {
    const int32_t size = static_cast<int32_t>(32 * c.s);
    const int32_t x0 = std::max(c.left, 0), x1 = std::min(c.left + size, 640);
    const int32_t y0 = std::max(c.top, 0), y1 = std::min(c.top + size, 480);
    auto texel = [&](int32_t p, int32_t corner) {
      // The half pixel samples at the pixel's centre. At screen x 0 in the first case, 212.5 / 8
      // is 26.56, so the texel is 64 + 26 = 90.
      return 64 + static_cast<int32_t>((p - corner + 0.5) / c.s);
    };
    CaptureFrames(false);
    for (int frame = 0; frame < 2; ++frame) {
      const long before = allocationCount;
      BeginTestFrame();
      DrawScaledSprite(64, 64, c.bx, c.by, c.s, kOpaque);
      EndTestFrame();
      // The first frame may still allocate; the second has to manage with what is already there.
      // Both run with capture off, and the pixels are read from a further frame with it on.
      if (frame == 1) {
        EXPECT_EQ(allocationCount - before, 0) << c.bx << "," << c.by;
      }
    }
    CaptureFrames(true);
    BeginTestFrame();
    DrawScaledSprite(64, 64, c.bx, c.by, c.s, kOpaque);
    EndTestFrame();
    const int32_t corners[][2] = {{x0, y0}, {x1 - 1, y0}, {x0, y1 - 1}, {x1 - 1, y1 - 1}};
    for (const auto& p : corners) {
      EXPECT_TRUE(ShowsTexel(p[0], p[1], texel(p[0], c.left), texel(p[1], c.top), 1))
          << c.bx << "," << c.by;
    }
    // just past the part on the screen, the blue
    const uint32_t beyond[] = {x1 < 640 ? CapturedPixel(x1, y0) : 0xFF0000FFu,
                               y1 < 480 ? CapturedPixel(x0, y1) : 0xFF0000FFu,
                               x0 > 0 ? CapturedPixel(x0 - 1, y0) : 0xFF0000FFu,
                               y0 > 0 ? CapturedPixel(x0, y0 - 1) : 0xFF0000FFu};
    for (uint32_t pixel : beyond) EXPECT_EQ(pixel, 0xFF0000FFu) << c.bx << "," << c.by;
  }
}

// The drawing relies on these conventions: a positive quarter turn takes the x axis to the y axis,
// and a zero angle gives exactly the identity.
TEST(Matrices, StandardRotationAndScaling) {
  D3DXMATRIX m;
  D3DXMatrixRotationZ(&m, static_cast<float>(kPi / 2));
  D3DXVECTOR3 p = TransformPoint(m, 1, 0);
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, 1, 1e-6);
  D3DXMatrixScaling(&m, 2, 3, 1);
  p = TransformPoint(m, 5, 7);
  EXPECT_EQ(p.x, 10.0f);
  EXPECT_EQ(p.y, 21.0f);
  D3DXMatrixRotationZ(&m, 0);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(m.m[r][c], r == c ? 1.0f : 0.0f);
  }
}

}  // namespace
