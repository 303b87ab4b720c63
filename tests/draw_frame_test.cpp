// The frame: cleared blue, one batch of pictures and texts, always presented.
#include <gtest/gtest.h>

#include "draw/frame.h"
#include "flow/scene.h"
#include "host/graphics.h"
#include "platform/faults.h"
#include "platform/graphics_record.h"
#include "tests/support/graphics_fixture.h"

namespace {

// DrawFrame picks what to draw from the global currentScene, so the fixture saves it after the
// base set-up and puts it back before the base tear-down. Tests may then set any scene without
// affecting later ones.
class Frame : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    keptScene = currentScene;
  }
  void TearDown() override {
    currentScene = keptScene;
    GraphicsTest::TearDown();
  }
  int32_t keptScene = 0;
};

TEST_F(Frame, EveryScenePresentsOneBatch) {
  // The plain numbers stand beside the named scenes because the clear, the batch and the present
  // must not depend on the scene value.
  const int32_t scenes[] = {SceneTitle, SceneEncounter, SceneMatch, ScenePause,
                            SceneEnding, ScenePrologue, 0, 2, 7, 99};
  for (int32_t scene : scenes) {
    ClearGraphicsRecord();
    currentScene = scene;
    DrawFrame();
    EXPECT_EQ(graphicsCounts.clears, 1) << scene;
    EXPECT_EQ(graphicsCounts.lastClearColour, 0xFF0000FFu) << scene;
    EXPECT_EQ(graphicsCounts.beginScenes, 1) << scene;
    EXPECT_EQ(graphicsCounts.spriteBegins, 1) << scene;
    EXPECT_EQ(graphicsCounts.lastBeginFlags, 0x11u) << scene;
    EXPECT_EQ(graphicsCounts.spriteEnds, 1) << scene;
    EXPECT_EQ(graphicsCounts.endScenes, 1) << scene;
    EXPECT_EQ(graphicsCounts.presents, 1) << scene;
  }
}

TEST_F(Frame, UnknownSceneShowsOnlyTheClearColour) {
  currentScene = 7;
  DrawFrame();
  EXPECT_EQ(graphicsCounts.spriteDraws, 0);
  EXPECT_EQ(graphicsCounts.textDraws, 0);
  const int32_t points[][2] = {{0, 0}, {320, 240}, {639, 479}, {17, 400}};
  // The corners and inner points read back the clear colour itself, which zero draw counts alone
  // would not prove.
  for (const auto& p : points) EXPECT_EQ(CapturedPixel(p[0], p[1]), 0xFF0000FFu);
}

TEST_F(Frame, FailedBeginSceneStillPresents) {
  currentScene = SceneMatch;
  // With the scene refused there is nothing to end, so neither the sprite batch nor EndScene may
  // run, yet Present is still called.
  platformFaults.beginScene = true;
  DrawFrame();
  EXPECT_EQ(graphicsCounts.failedBeginScenes, 1);
  EXPECT_EQ(graphicsCounts.spriteBegins, 0);
  EXPECT_EQ(graphicsCounts.spriteDraws, 0);
  EXPECT_EQ(graphicsCounts.endScenes, 0);
  EXPECT_EQ(graphicsCounts.presents, 1);
}

TEST_F(Frame, LostDeviceFramesGoOnUntilTheResetTakes) {
  currentScene = SceneTitle;
  platformFaults.deviceLost = true;
  for (int frame = 0; frame < 3; ++frame) {
    DrawFrame();
    ASSERT_LT(d3dDevice->TestCooperativeLevel(), 0);
    // Direct3D 9 refuses a Reset while default-pool resources are alive, so the sprite and font
    // let go of theirs before it and take them up again after it.
    sprite->OnLostDevice();
    textFont->OnLostDevice();
    d3dDevice->Reset(&presentParams);
    sprite->OnResetDevice();
    textFont->OnResetDevice();
  }
  // The loss shows first in the device test after a frame drawn in full.
  EXPECT_EQ(graphicsCounts.presents, 3);
  // Frame one draws in full; frames two and three fail at BeginScene, which gives one batch, two
  // failures and three presents.
  EXPECT_EQ(graphicsCounts.spriteBegins, 1);
  EXPECT_EQ(graphicsCounts.failedBeginScenes, 2);
  platformFaults.deviceLost = false;
  DrawFrame();
  // Ending the fault does not revive the device: its test keeps failing until a Reset succeeds.
  ASSERT_LT(d3dDevice->TestCooperativeLevel(), 0);
  sprite->OnLostDevice();
  textFont->OnLostDevice();
  EXPECT_GE(d3dDevice->Reset(&presentParams), 0);
  sprite->OnResetDevice();
  textFont->OnResetDevice();
  EXPECT_EQ(d3dDevice->TestCooperativeLevel(), S_OK);
  // Drops the counts of the lost frames, so that the ones below belong to the next frame alone.
  ClearGraphicsRecord();
  DrawFrame();
  EXPECT_EQ(graphicsCounts.spriteBegins, 1);
  EXPECT_EQ(graphicsCounts.spriteEnds, 1);
  // The title is drawn again: its opaque backdrop tile in the top-left corner.
  EXPECT_TRUE(ShowsTexel(0, 0, 280, 344));
}

}  // namespace
