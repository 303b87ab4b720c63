// The graphics set-up: the presentation parameters of both screen modes, the
// device drawing into the game's window, the order of its steps and what a
// failing step leaves behind.
#include <gtest/gtest.h>

#include "flow/settings.h"
#include "host/graphics.h"
#include "host/app.h"
#include "host/graphics_setup.h"
#include "host/window.h"
#include "host/window_setup.h"
#include "platform/faults.h"
#include "platform/graphics_record.h"
#include "platform/offscreen.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/host_app_fixture.h"

namespace {

class GraphicsSetup : public HostAppTest {
 protected:
  void SetUp() override {
    HostAppTest::SetUp();
    ASSERT_TRUE(CreateMainWindow(GetModuleHandleA(nullptr)));
    ShowWindow(hMainWnd, SW_SHOWNORMAL);
  }
};

TEST_F(GraphicsSetup, WindowedTakesTheClientAreaAndTheDesktopFormat) {
  ASSERT_EQ(InitGraphics(), S_OK);
  RECT client{};
  GetClientRect(hMainWnd, &client);
  const D3DPRESENT_PARAMETERS& p = presentParams;
  EXPECT_EQ(p.BackBufferWidth, static_cast<UINT>(client.right));
  EXPECT_EQ(p.BackBufferHeight, static_cast<UINT>(client.bottom));
  EXPECT_EQ(p.BackBufferCount, 1u);
  EXPECT_EQ(p.MultiSampleType, D3DMULTISAMPLE_NONE);
  EXPECT_EQ(p.SwapEffect, D3DSWAPEFFECT_DISCARD);
  EXPECT_EQ(p.hDeviceWindow, hMainWnd);
  EXPECT_EQ(p.Windowed, 1);
  EXPECT_EQ(p.EnableAutoDepthStencil, 0);
  EXPECT_EQ(p.Flags, 0u);
  EXPECT_EQ(p.FullScreen_RefreshRateInHz, 0u);
  EXPECT_EQ(p.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
  // The viewport covers the whole back buffer.
  EXPECT_EQ(d3dDevice->viewport.X, 0u);
  EXPECT_EQ(d3dDevice->viewport.Y, 0u);
  EXPECT_EQ(d3dDevice->viewport.Width, p.BackBufferWidth);
  EXPECT_EQ(d3dDevice->viewport.Height, p.BackBufferHeight);
  EXPECT_EQ(d3dDevice->viewport.MinZ, 0.0f);
  EXPECT_EQ(d3dDevice->viewport.MaxZ, 1.0f);
}

TEST_F(GraphicsSetup, FullScreenIs640By480With32BitPixels) {
  fullscreenSetting = 1;
  ASSERT_EQ(InitGraphics(), S_OK);
  EXPECT_EQ(presentParams.BackBufferWidth, 640u);
  EXPECT_EQ(presentParams.BackBufferHeight, 480u);
  EXPECT_EQ(presentParams.BackBufferFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(presentParams.Windowed, 0);
  EXPECT_EQ(presentParams.FullScreen_RefreshRateInHz, 0u);
  EXPECT_EQ(d3dDevice->viewport.Width, 640u);
  EXPECT_EQ(d3dDevice->viewport.Height, 480u);
}

TEST_F(GraphicsSetup, LargerScreenShowsThePictureWholeWithBlackBarsAround) {
  // As a full screen larger than the picture: here a window with a 1024 x 768
  // client area.
  DestroyWindow(hMainWnd);
  hMainWnd = CreateWindowExA(0, kMainClassName, kMainCaption, WS_SYSMENU, 0, 0,
                             1024 + 2 * kWindowBorder, 768 + 2 * kWindowBorder + kWindowCaption,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(hMainWnd, nullptr);
  ShowWindow(hMainWnd, SW_SHOWNORMAL);
  ASSERT_EQ(InitGraphics(), S_OK);
  ASSERT_EQ(presentParams.BackBufferWidth, 1024u);
  ASSERT_EQ(presentParams.BackBufferHeight, 768u);
  // A row of 32-pixel tiles across the top, edge to edge, over the blue clear.
  d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  ASSERT_GE(d3dDevice->BeginScene(), 0);
  ASSERT_GE(sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_DONOTSAVESTATE), 0);
  const RECT cell{0, 0, 32, 32};
  for (int i = 0; i < 20; ++i) {
    const D3DXVECTOR3 at{32.0f * i, 0.0f, 0.0f};
    sprite->Draw(atlasTexture, &cell, nullptr, &at, 0xFFFFFFFFu);
  }
  sprite->End();
  d3dDevice->EndScene();
  d3dDevice->Present(nullptr, nullptr, nullptr, nullptr);

  // The picture at its own size in the middle, black around it.
  static uint32_t screen[1024 * 768];
  ASSERT_EQ(ReadPresentedScreen(d3dDevice, 1024, 768, screen), S_OK);
  const int left = (1024 - 640) / 2, top = (768 - 480) / 2;
  int seams = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 640; ++x) seams += screen[(top + y) * 1024 + left + x] == 0xFF0000FFu;
  }
  EXPECT_EQ(seams, 0) << "clear colour between the tiles";
  EXPECT_EQ(screen[(top + 31) * 1024 + left + 31], TestAtlasTexel(31, 31));
  EXPECT_EQ(screen[(top + 100) * 1024 + left + 320], 0xFF0000FFu);
  EXPECT_EQ(screen[(top + 479) * 1024 + left + 639], 0xFF0000FFu);
  EXPECT_EQ(screen[(768 / 2) * 1024 + left - 1], 0xFF000000u);
  EXPECT_EQ(screen[(768 / 2) * 1024 + left + 640], 0xFF000000u);
  EXPECT_EQ(screen[(top - 1) * 1024 + 1024 / 2], 0xFF000000u);
  EXPECT_EQ(screen[(top + 480) * 1024 + 1024 / 2], 0xFF000000u);
}

TEST_F(GraphicsSetup, DeviceDrawsIntoTheGameWindow) {
  ASSERT_EQ(InitGraphics(), S_OK);
  SDL_Window* windowOfHandle = BorrowSdlWindow(hMainWnd);
  ReturnSdlWindow(windowOfHandle);
  EXPECT_EQ(d3dDevice->window, windowOfHandle);
  EXPECT_FALSE(d3dDevice->ownsWindow);
}

TEST_F(GraphicsSetup, DeviceOutlivesTheWindowItDrawsInto) {
  ASSERT_EQ(InitGraphics(), S_OK);
  DestroyWindow(hMainWnd);
  // The frame after the close still draws and presents, as the loop may run one.
  d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  EXPECT_GE(d3dDevice->Present(nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(GraphicsSetup, MakesEveryObjectWithTheBatchReady) {
  ASSERT_EQ(InitGraphics(), S_OK);
  ASSERT_NE(d3d, nullptr);
  ASSERT_NE(d3dDevice, nullptr);
  ASSERT_NE(atlasTexture, nullptr);
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(textFont, nullptr);
  EXPECT_EQ(atlasTexture->pool, D3DPOOL_MANAGED);
  EXPECT_EQ(atlasTexture->width, kTestAtlasSize);
  EXPECT_TRUE(sprite->ready);
  EXPECT_EQ(textFont->height, 16);
  // The atlas's white corner loads fully transparent.
  EXPECT_EQ(atlasTexture->texels[kTestAtlasSize * kTestAtlasSize - 1] >> 24, 0u);
}

TEST_F(GraphicsSetup, ReferenceDeviceStandsInForTheHardware) {
  platformFaults.hardwareDevice = true;
  EXPECT_EQ(InitGraphics(), S_OK);
  EXPECT_NE(d3dDevice, nullptr);
}

class GraphicsSetupFailure : public GraphicsSetup {};

TEST_F(GraphicsSetupFailure, EachStepStopsTheSetUpAndKeepsWhatWasMade) {
  struct Case {
    const char* step;
    bool PlatformFaults::*fault;  // null: the atlas file is missing
    HRESULT result;
    int made;  // how many of d3d, device, atlas, sprite, font exist after
  };
  const Case cases[] = {
      {"device", &PlatformFaults::createDevice, E_FAIL, 1},
      {"viewport", &PlatformFaults::setViewport, E_FAIL, 2},
      {"atlas", nullptr, E_FAIL, 2},
      {"sprite", &PlatformFaults::createSprite, E_FAIL, 3},
      {"font", &PlatformFaults::createFont, D3DXERR_NOFONTFACE, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ClearPlatformFaults();
    if (c.fault != nullptr) platformFaults.*c.fault = true;
    else RemoveAtlas();
    EXPECT_EQ(InitGraphics(), c.result);
    const bool made[] = {d3d != nullptr, d3dDevice != nullptr, atlasTexture != nullptr,
                         sprite != nullptr, textFont != nullptr};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(made[i], i < c.made) << "object " << i;
    ClearPlatformFaults();
    // The class stays while its window lives, so this releases the objects only.
    ShutdownApp(GetModuleHandleA(nullptr));
    if (c.fault == nullptr) PutAtlas();
  }
}

}  // namespace
