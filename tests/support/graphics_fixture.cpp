/*
 * Encodes each atlas position as a colour, so a pixel read back from a drawn frame tells which
 * texel it shows. The atlas is built once per program and loaded by each test's SetUp; draws go
 * between BeginTestFrame and EndTestFrame, and ShowsTexel then decodes the captured pixels.
 */
#include "tests/support/graphics_fixture.h"

#include <cstdlib>
#include <ios>

#include "host/graphics.h"
#include "platform/faults.h"
#include "platform/graphics_record.h"

// Red holds x's upper eight bits, green x's low two above y's upper six, blue y's low four in its
// high nibble: (5, 18) gives 0xFF014120.
uint32_t TestAtlasTexel(int32_t x, int32_t y) {
  if (x >= kWhiteCorner && y >= kWhiteCorner) return 0xFFFFFFFFu;
  const uint32_t r = static_cast<uint32_t>(x) >> 2;
  const uint32_t g = ((static_cast<uint32_t>(x) & 3) << 6) | (static_cast<uint32_t>(y) >> 4);
  const uint32_t b = (static_cast<uint32_t>(y) & 15) << 4;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

bool TestAtlasPosition(uint32_t pixel, int32_t* x, int32_t* y) {
  const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  // Coded colours leave blue's low nibble 0, so this turns away both the white corner and the blue
  // that BeginTestFrame clears to.
  if ((b & 15) != 0) return false;
  *x = static_cast<int32_t>((r << 2) | (g >> 6));
  *y = static_cast<int32_t>(((g & 63) << 4) | (b >> 4));
  // Encoding again rejects colours that decode into the white corner; alpha is ignored.
  return TestAtlasTexel(*x, *y) == (pixel | 0xFF000000u);
}

::testing::AssertionResult ShowsTexel(int32_t sx, int32_t sy, int32_t ax, int32_t ay,
                                      int32_t tolerance) {
  int32_t x = 0, y = 0;
  const uint32_t pixel = CapturedPixel(sx, sy);
  if (!TestAtlasPosition(pixel, &x, &y)) {
    return ::testing::AssertionFailure() << "pixel (" << sx << "," << sy << ") is 0x" << std::hex
                                         << pixel << ", no atlas texel";
  }
  if (std::abs(x - ax) > tolerance || std::abs(y - ay) > tolerance) {
    return ::testing::AssertionFailure() << "pixel (" << sx << "," << sy << ") shows texel (" << x
                                         << "," << y << "), not (" << ax << "," << ay << ")";
  }
  return ::testing::AssertionSuccess();
}

const std::string& TestAtlasPath() {
  static std::string path;
  if (path.empty()) {
    // Static because 4 MiB of texels could overflow the stack.
    static uint32_t texels[kTestAtlasSize * kTestAtlasSize];
    for (int32_t y = 0; y < kTestAtlasSize; ++y) {
      for (int32_t x = 0; x < kTestAtlasSize; ++x) {
        texels[y * kTestAtlasSize + x] = TestAtlasTexel(x, y);
      }
    }
    path = TemporaryFolder() + "/bitmap.png";
    SavePng(path.c_str(), kTestAtlasSize, kTestAtlasSize, texels);
  }
  return path;
}

void GraphicsTest::SetUp() {
  ClearPlatformFaults();
  ASSERT_GE(CreateOffscreenGraphics(TestAtlasPath().c_str(), &graphics), 0);
  UseGraphics(graphics);
  CaptureFrames(true);
  ClearGraphicsRecord();
}

void GraphicsTest::TearDown() {
  CaptureFrames(false);
  ForgetGraphics();
  ReleaseOffscreenGraphics(&graphics);
  ClearPlatformFaults();
}

void GraphicsTest::BeginTestFrame() {
  d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_GE(d3dDevice->BeginScene(), 0);
  ASSERT_GE(sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_DONOTSAVESTATE), 0);
}

void GraphicsTest::EndTestFrame() {
  // Ending the batch flushes its queued sprites, so it must come before EndScene.
  sprite->End();
  d3dDevice->EndScene();
  d3dDevice->Present(nullptr, nullptr, nullptr, nullptr);
}
