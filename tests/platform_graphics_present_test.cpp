// Presenting on screens of every size: the frame is drawn at 640 x 480
// exactly as in a 640 x 480 window, and shown enlarged by the largest whole
// number of pixels that fits, centred, with black bars; after a reset of a
// lost device as before it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "draw/pictures.h"
#include "host/graphics.h"
#include "platform/faults.h"
#include "platform/offscreen.h"
#include "tests/support/graphics_fixture.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr int32_t kLargestScreen = 2000 * 1500;

uint32_t windowFrame[kFrameWidth * kFrameHeight];  // the frame as a 640 x 480 window shows it
uint32_t screen[kLargestScreen];

// One picture of every kind of draw: copied, blended by its texels, faded,
// scaled, turned, and a line of text.
void DrawMixedFrame() {
  d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  ASSERT_GE(d3dDevice->BeginScene(), 0);
  ASSERT_GE(sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_DONOTSAVESTATE), 0);
  DrawPicture(0, 0, 640, 480, 0, 0, kOpaque);
  DrawPicture(kWhiteCorner - 40, kWhiteCorner - 30, 48, 36, 100.4, 80.6, kOpaque);
  DrawPicture(300, 200, 64, 64, 400, 300, SpriteColour(0x80));
  DrawScaledSprite(512, 512, 200, 300, 2.5, kOpaque);
  DrawRotatedSprite(600, 100, 40, 20, 500, 120, 0.7, kOpaque);
  RECT line{40, 420, 600, 452};
  textFont->DrawTextA(sprite, "\x83\x65\x83\x58\x83\x67 640 x 480", -1, &line, 0, 0xFF000000u);
  sprite->End();
  d3dDevice->EndScene();
  d3dDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

// The main loop's answer to a lost device.
void LoseAndResetDevice() {
  platformFaults.deviceLost = true;
  ASSERT_LT(d3dDevice->TestCooperativeLevel(), 0);
  platformFaults.deviceLost = false;
  sprite->OnLostDevice();
  textFont->OnLostDevice();
  ASSERT_GE(d3dDevice->Reset(&presentParams), 0);
  sprite->OnResetDevice();
  textFont->OnResetDevice();
}

struct Screen {
  int32_t width, height;
  int32_t scale, left, top;  // where the picture goes on it
};

// The presented screen is the 640 x 480 window's frame, each pixel a
// scale x scale square from (left, top), and black everywhere else.
::testing::AssertionResult ShowsWindowFrameEnlarged(const Screen& s) {
  if (FAILED(ReadPresentedScreen(d3dDevice, s.width, s.height, screen))) {
    return ::testing::AssertionFailure() << "no presented screen of that size";
  }
  int wrong = 0, firstX = -1, firstY = -1;
  uint32_t shown = 0, wanted = 0;
  for (int32_t y = 0; y < s.height; ++y) {
    for (int32_t x = 0; x < s.width; ++x) {
      const int32_t fx = x - s.left, fy = y - s.top;
      const bool inside = fx >= 0 && fy >= 0 && fx < kFrameWidth * s.scale &&
                          fy < kFrameHeight * s.scale;
      const uint32_t want =
          inside ? windowFrame[(fy / s.scale) * kFrameWidth + fx / s.scale] : kBlack;
      if (screen[y * s.width + x] == want) continue;
      if (wrong++ == 0) firstX = x, firstY = y, shown = screen[y * s.width + x], wanted = want;
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  char colours[40];
  std::snprintf(colours, sizeof colours, "0x%08x for 0x%08x", shown, wanted);
  return ::testing::AssertionFailure() << wrong << " pixels wrong, the first at (" << firstX
                                       << "," << firstY << "): " << colours;
}

class Presenting : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearPlatformFaults();
    MakeGraphics(kFrameWidth, kFrameHeight);
    DrawMixedFrame();
    ASSERT_NE(CapturedFrame(), nullptr);
    std::memcpy(windowFrame, CapturedFrame(), sizeof windowFrame);
    DropGraphics();
  }
  void TearDown() override {
    DropGraphics();
    ClearPlatformFaults();
  }
  void MakeGraphics(int32_t width, int32_t height) {
    ASSERT_GE(CreateOffscreenGraphics(TestAtlasPath().c_str(), &graphics, width, height), 0);
    UseGraphics(graphics);
    CaptureFrames(true);
  }
  void DropGraphics() {
    CaptureFrames(false);
    ForgetGraphics();
    ReleaseOffscreenGraphics(&graphics);
  }
  OffscreenGraphics graphics{};
};

const Screen screens[] = {
      {640, 480, 1, 0, 0},        // a window
      {1280, 960, 2, 0, 0},       // twice over, no bars
      {1280, 1024, 2, 0, 32},     // bars above and below
      {1024, 768, 1, 192, 144},   // no whole scale above 1: bars all round
      {1920, 1080, 2, 320, 60},   // a wide screen: bars at the sides too
      {2000, 1500, 3, 40, 30},
};

TEST_F(Presenting, EveryScreenShowsTheWindowFrameByWholePixelsCentredBetweenBlackBars) {
  for (const Screen& s : screens) {
    SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
    MakeGraphics(s.width, s.height);
    EXPECT_EQ(presentParams.BackBufferWidth, static_cast<UINT>(s.width));
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "made" : "after a reset");
      if (pass == 1) LoseAndResetDevice();
      DrawMixedFrame();
      ASSERT_NE(CapturedFrame(), nullptr);
      EXPECT_EQ(std::memcmp(CapturedFrame(), windowFrame, sizeof windowFrame), 0)
          << "the frame differs from the window's";
      EXPECT_TRUE(ShowsWindowFrameEnlarged(s));
    }
    DropGraphics();
  }
}

// A window given another size by the desktop, with no reset: the next
// frame is drawn and shown for the size it has, back to 640 x 480 as well.
TEST_F(Presenting, AWindowResizedBetweenFramesShowsTheNextOneForItsNewSize) {
  MakeGraphics(kFrameWidth, kFrameHeight);
  for (int round = 0; round < 2; ++round) {
    for (const Screen& s : screens) {
      SCOPED_TRACE(::testing::Message() << "round " << round << ", " << s.width << " x " << s.height);
      SDL_SetWindowSize(d3dDevice->window, s.width, s.height);
      DrawMixedFrame();
      ASSERT_NE(CapturedFrame(), nullptr);
      EXPECT_EQ(std::memcmp(CapturedFrame(), windowFrame, sizeof windowFrame), 0)
          << "the frame differs from the window's";
      EXPECT_TRUE(ShowsWindowFrameEnlarged(s));
    }
  }
}

}  // namespace
