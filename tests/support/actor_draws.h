// Drawing the match's figures on their own and reading back what was drawn:
// which atlas rectangle, where, with what alpha and whether turned or scaled;
// AllDrawsInsideAtlasCells checks the rectangles against the atlas's cells.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/d3dx9.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/sprite_draws.h"

struct Drawn {
  int32_t left, top, w, h;  // the atlas rectangle
  float x, y;               // the position handed to the batch
  int32_t alpha;            // the colour's top byte
  bool transformed;         // drawn under a turn or a scale
  D3DXMATRIX transform;
};

// The picture was cut from the atlas rectangle (left, top) w x h.
::testing::AssertionResult CutFrom(const Drawn& d, int32_t left, int32_t top, int32_t w, int32_t h);

// The picture's centre on the screen, the transform applied.
D3DXVECTOR3 DrawnCentre(const Drawn& d);

class ActorDraws : public GraphicsTest {
 protected:
  // Every figure absent, the player standing hittable at (304, 200) in the
  // normal mode, the blink clock at 0.1, no key held, the match running.
  void SetUp() override;

  // Runs the drawing procedure inside a frame; the draws it made.
  int32_t Record(void (*draw)());
  static Drawn At(int32_t i);
};
