// A headless graphics device with a generated atlas, put into the game's
// graphics globals, for tests that draw and read the frame back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/offscreen.h"
#include "tests/support/scratch_folder.h"

// The test atlas: every texel's colour names its own position, except the
// white corner square from (kWhiteCorner, kWhiteCorner) to the far corner.
constexpr int32_t kTestAtlasSize = 1024;
constexpr int32_t kWhiteCorner = 1008;
uint32_t TestAtlasTexel(int32_t x, int32_t y);
// The atlas position a drawn pixel came from; false for a colour no texel has.
bool TestAtlasPosition(uint32_t pixel, int32_t* x, int32_t* y);

// The captured frame's pixel (sx, sy) shows the test atlas's texel (ax, ay),
// give or take tolerance texels in each direction.
::testing::AssertionResult ShowsTexel(int32_t sx, int32_t sy, int32_t ax, int32_t ay,
                                      int32_t tolerance = 0);

// The path of the test atlas file, written on first use into a scratch
// folder that goes when the program exits.
const std::string& TestAtlasPath();

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Around helper draws outside DrawFrame: clear to blue, begin the scene and
  // the batch; then end both and present.
  void BeginTestFrame();
  void EndTestFrame();

  OffscreenGraphics graphics{};
};
