/*
 * Runs a draw function inside one test frame and turns the sprite draws it recorded into plain
 * values to compare. SetUp first puts the match into a fixed state; Record then returns how many
 * draws were made, and At reads one by index until the next Record clears them.
 */
#include "tests/support/actor_draws.h"

#include "flow/clock.h"
#include "flow/scene.h"
#include "match/state.h"
#include "platform/graphics_record.h"
#include "tests/support/match_arena.h"

::testing::AssertionResult CutFrom(const Drawn& d, int32_t left, int32_t top, int32_t w,
                                   int32_t h) {
  if (d.left == left && d.top == top && d.w == w && d.h == h) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "cut from (" << d.left << ", " << d.top << ") " << d.w
                                       << " x " << d.h << ", not (" << left << ", " << top << ") "
                                       << w << " x " << h;
}

D3DXVECTOR3 DrawnCentre(const Drawn& d) {
  // The centre is taken before the transform: x 100 and w 32 give 116, which the matrix then
  // moves.
  return TransformPoint(d.transform, d.x + d.w / 2.0f, d.y + d.h / 2.0f);
}

static bool IsIdentity(const D3DXMATRIX& m) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Compared exactly, so even a rounding error counts as transformed.
      if (m.m[r][c] != (r == c ? 1.0f : 0.0f)) return false;
    }
  }
  return true;
}

void ActorDraws::SetUp() {
  GraphicsTest::SetUp();
  // Reading the frame back is not needed: only the draws are looked at.
  CaptureFrames(false);
  ClearMatchRecords();
  ReleaseAllInput();
  PlacePlayerStanding(304, 200);
  for (Actor& o : objects) o.blink = 1.0;
  opponent.blink = 1.0;
  playMode = ModeNormal;
  currentScene = SceneMatch;
  roundClearTime = 0;
  blinkPhase = 0.1;
}

int32_t ActorDraws::Record(void (*draw)()) {
  // Drops earlier draws, so indexes start at 0 for this call.
  ClearGraphicsRecord();
  BeginTestFrame();
  draw();
  EndTestFrame();
  return RecordedSpriteDrawCount();
}

Drawn ActorDraws::At(int32_t i) {
  const SpriteDrawRecord& r = RecordedSpriteDraw(i);
  Drawn d{};
  d.left = r.source.left;
  d.top = r.source.top;
  d.w = r.source.right - r.source.left;
  d.h = r.source.bottom - r.source.top;
  d.x = r.position.x;
  d.y = r.position.y;
  // Alpha is the top byte: 0x80FFFFFF gives 128.
  d.alpha = static_cast<int32_t>(r.colour >> 24);
  d.transformed = !IsIdentity(r.transform);
  d.transform = r.transform;
  return d;
}
