// The device: creation and its faults, the scene calls, and the lost-device
// path with the release and re-creation of the sprite's and font's objects.
#include <gtest/gtest.h>

#include "draw/pictures.h"
#include "host/graphics.h"
#include "platform/faults.h"
#include "platform/graphics_record.h"
#include "platform/offscreen.h"
#include "tests/support/graphics_fixture.h"

namespace {

// Hex escapes keep the bytes given to DrawTextA independent of the encoding this source is saved
// in.
const char kText[] = "\x83\x65\x83\x58\x83\x67";

// The checks read the captured frame, so DrawSomething or another Present has to run before
// PictureShows or TextPixels. The drawing positions and the points checked are tied together and
// must be changed together.
class Device : public GraphicsTest {
 protected:
  // The main loop's answer to a failed device test.
  HRESULT ResetSequence() {
    // Reset fails while the sprite or font still holds device objects, so both let go first.
    sprite->OnLostDevice();
    textFont->OnLostDevice();
    // The result is kept rather than acted on: the sprite and font are restored even after a
    // failed reset, which leaves them ready to let go again on the next try.
    const HRESULT hr = d3dDevice->Reset(&presentParams);
    sprite->OnResetDevice();
    textFont->OnResetDevice();
    return hr;
  }
  // A frame with one picture and one text line.
  void DrawSomething() {
    d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    // When the scene can't begin, the drawing is skipped but Present still runs, as a frame of the
    // lost device would go.
    if (SUCCEEDED(d3dDevice->BeginScene())) {
      sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_DONOTSAVESTATE);
      DrawPicture(300, 200, 32, 32, 50, 60, kOpaque);
      RECT r{200, 300, 520, 332};
      // The text goes through the open sprite, so it must stay between Begin and End. The length
      // of -1 makes the call read up to the terminating zero.
      textFont->DrawTextA(sprite, kText, -1, &r, 0, 0xFF000000u);
      sprite->End();
      d3dDevice->EndScene();
    }
    d3dDevice->Present(nullptr, nullptr, nullptr, nullptr);
  }
  bool PictureShows() {
    // The picture's corner, texel (300, 200), lands on (50, 60); five pixels in on both axes, the
    // screen point (55, 65) shows texel (305, 205).
    return ShowsTexel(55, 65, 305, 205);
  }
  // Dark text pixels in the line's rectangle.
  int TextPixels() {
    int n = 0;
    for (int32_t y = 300; y < 332; ++y) {
      for (int32_t x = 200; x < 520; ++x) {
        // The low byte is blue: 255 in the cleared background and 0 in black text. The limit of 96
        // counts the dark strokes and passes over paler edge pixels.
        if ((CapturedPixel(x, y) & 0xFF) < 96) n += 1;
      }
    }
    return n;
  }
};

TEST_F(Device, BackBufferSizeComesBackFromTheWindow) {
  EXPECT_EQ(presentParams.BackBufferWidth, 640u);
  EXPECT_EQ(presentParams.BackBufferHeight, 480u);
  EXPECT_EQ(presentParams.Windowed, 1);
}

TEST_F(Device, ViewportMustLieInTheBackBuffer) {
  D3DVIEWPORT9 whole{0, 0, 640, 480, 0.0f, 1.0f};
  D3DVIEWPORT9 tooWide{0, 0, 641, 480, 0.0f, 1.0f};
  EXPECT_GE(d3dDevice->SetViewport(&whole), 0);
  EXPECT_LT(d3dDevice->SetViewport(&tooWide), 0);
  // The same viewport that was accepted above now fails, so the fault alone is the cause. A
  // negative HRESULT means failure throughout these tests.
  platformFaults.setViewport = true;
  EXPECT_LT(d3dDevice->SetViewport(&whole), 0);
}

TEST_F(Device, SceneCallsPairUp) {
  EXPECT_LT(d3dDevice->EndScene(), 0);
  ASSERT_GE(d3dDevice->BeginScene(), 0);
  // A refused second begin leaves the first one open, which is why the end after it still
  // succeeds. The sprite keeps the same rule for its own pair.
  EXPECT_LT(d3dDevice->BeginScene(), 0);
  EXPECT_GE(d3dDevice->EndScene(), 0);
  EXPECT_LT(sprite->End(), 0);
  ASSERT_GE(sprite->Begin(D3DXSPRITE_ALPHABLEND), 0);
  EXPECT_LT(sprite->Begin(D3DXSPRITE_ALPHABLEND), 0);
  EXPECT_GE(sprite->End(), 0);
  RECT r{0, 0, 1, 1};
  D3DXVECTOR3 p{0, 0, 0};
  // The arguments are usable; the draw is refused because no Begin is open.
  EXPECT_LT(sprite->Draw(atlasTexture, &r, nullptr, &p, kOpaque), 0);
}

TEST_F(Device, FailedBeginSceneDrawsNothing) {
  DrawSomething();
  ASSERT_TRUE(PictureShows());
  platformFaults.beginScene = true;
  // Clear works outside a scene, so the new green shows where the picture's pixel was and proves
  // that nothing was drawn over it.
  d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
  EXPECT_LT(d3dDevice->BeginScene(), 0);
  d3dDevice->Present(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(CapturedPixel(55, 65), 0xFF00FF00u);
}

TEST_F(Device, LostDeviceWaitsForTheSpriteAndFontToLetGo) {
  DrawSomething();
  ASSERT_TRUE(PictureShows());
  const int shownText = TextPixels();
  // Without a real amount of text here, the equal count at the end could be nought against nought.
  ASSERT_GT(shownText, 20);

  platformFaults.deviceLost = true;
  EXPECT_EQ(d3dDevice->TestCooperativeLevel(), D3DERR_DEVICELOST);
  // While lost nothing reaches the screen and the reset does not take.
  DrawSomething();
  EXPECT_EQ(graphicsCounts.failedBeginScenes, 1);
  EXPECT_LT(ResetSequence(), 0);
  EXPECT_LT(d3dDevice->TestCooperativeLevel(), 0);
  // The glyph texture went before the reset and was made again after it.
  EXPECT_EQ(graphicsCounts.glyphTexturesReleased, 1);
  EXPECT_EQ(graphicsCounts.glyphTexturesMade, 1);

  // The device can come back now, but only once reset.
  platformFaults.deviceLost = false;
  // Clearing the fault only moves the state from lost to not reset; it takes a successful Reset to
  // reach S_OK.
  EXPECT_EQ(d3dDevice->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_LT(d3dDevice->Reset(&presentParams), 0);  // sprite and font still hold theirs
  EXPECT_GE(ResetSequence(), 0);
  EXPECT_EQ(d3dDevice->TestCooperativeLevel(), S_OK);
  // Reset has been called three times by now, and only the one that succeeded is counted.
  EXPECT_EQ(graphicsCounts.resets, 1);

  // Each of the two full sequences released and remade the texture once, the failed one included;
  // the bare Reset between them touched neither count.
  EXPECT_EQ(graphicsCounts.glyphTexturesReleased, 2);
  EXPECT_EQ(graphicsCounts.glyphTexturesMade, 2);

  // The managed atlas survived; the text shows from the new glyph texture as before.
  DrawSomething();
  EXPECT_TRUE(PictureShows());
  EXPECT_EQ(TextPixels(), shownText);
  // No glyph had to be added for the redraw, so the remade texture already held those the text
  // needs.
  EXPECT_EQ(graphicsCounts.glyphsAdded, 0);
}

TEST_F(Device, FailedResetIsTriedAgain) {
  platformFaults.deviceLost = true;
  // The test call comes while the fault is still set, so the device has reported the loss before
  // the flag is cleared.
  d3dDevice->TestCooperativeLevel();
  platformFaults.deviceLost = false;
  platformFaults.reset = true;
  // Several failures in a row show that letting go and restoring can be repeated without leaving
  // something held that would block the later success.
  for (int i = 0; i < 3; ++i) {
    EXPECT_LT(d3dDevice->TestCooperativeLevel(), 0);
    EXPECT_LT(ResetSequence(), 0);
  }
  platformFaults.reset = false;
  EXPECT_LT(d3dDevice->TestCooperativeLevel(), 0);
  EXPECT_GE(ResetSequence(), 0);
  EXPECT_EQ(d3dDevice->TestCooperativeLevel(), S_OK);
  DrawSomething();
  EXPECT_TRUE(PictureShows());
}

TEST(DeviceCreation, FaultsFailTheCreation) {
  // There is no fixture here, so the test picks offscreen video itself and clears the shared fault
  // flags at both ends, or a set flag would carry over into later tests.
  ClearPlatformFaults();
  UseOffscreenVideo();
  IDirect3D9* d3d9 = Direct3DCreate9(0x80000020u);
  ASSERT_NE(d3d9, nullptr);
  D3DPRESENT_PARAMETERS params{};
  params.Windowed = 1;
  params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  IDirect3DDevice9* device = nullptr;

  platformFaults.createDevice = true;
  EXPECT_LT(d3d9->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_REF, nullptr,
                               D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &device),
            0);
  EXPECT_EQ(device, nullptr);
  platformFaults.createDevice = false;

  // This fault stops only the hardware device: with it still set, the reference device below is
  // created, which is the fallback that set-up relies on.
  platformFaults.hardwareDevice = true;
  EXPECT_LT(d3d9->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                               D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device),
            0);
  ASSERT_GE(d3d9->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_REF, nullptr,
                               D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &device),
            0);
  // The size was zero in params, so creation itself wrote the 640 back.
  EXPECT_EQ(params.BackBufferWidth, 640u);
  device->Release();
  d3d9->Release();
  ClearPlatformFaults();
}

TEST(DeviceCreation, SetUpFailsWithoutItsPieces) {
  struct Case {
    const char* what;
    // A null fault means that none is raised, and a null atlas means the normal test atlas, so
    // each row breaks just one thing.
    bool PlatformFaults::*fault;
    const char* atlas;
  };
  const std::string missing = TemporaryFolder() + "/bitmap.png";
  const Case cases[] = {
      {"device", &PlatformFaults::createDevice, nullptr},
      {"sprite", &PlatformFaults::createSprite, nullptr},
      {"viewport", &PlatformFaults::setViewport, nullptr},
      {"atlas", nullptr, missing.c_str()},
  };
  for (const Case& c : cases) {
    ClearPlatformFaults();
    if (c.fault != nullptr) platformFaults.*c.fault = true;
    OffscreenGraphics g{};
    EXPECT_LT(CreateOffscreenGraphics(c.atlas != nullptr ? c.atlas : TestAtlasPath().c_str(), &g),
              0)
        << c.what;
    // A failed set-up must leave no device behind, since this loop releases nothing.
    EXPECT_EQ(g.device, nullptr) << c.what;
  }
  ClearPlatformFaults();
  // Without the hardware device the reference device serves.
  platformFaults.hardwareDevice = true;
  OffscreenGraphics g{};
  EXPECT_GE(CreateOffscreenGraphics(TestAtlasPath().c_str(), &g), 0);
  ReleaseOffscreenGraphics(&g);
  ClearPlatformFaults();
}

}  // namespace
