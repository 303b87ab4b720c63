// The player figure in every pose, in both modes (the mistress plays the
// hidden mode with her own rows), her alpha through hits, gaps and the death
// fall, and the companion spirit.
#include <gtest/gtest.h>

#include "draw/actor_player.h"
#include "flow/clock.h"
#include "flow/scene.h"
#include "host/input.h"
#include "match/player.h"
#include "match/state.h"
#include "tests/support/actor_draws.h"

namespace {

// Both the player tests and, through the Spirit fixture below, the companion's tests draw through
// this class. A test sets the global game state directly, draws once and compares the recorded
// picture.
class PlayerFigure : public ActorDraws {
 protected:
  // The stride tests leave a direction held in these globals. Left set, it would turn a later
  // standing figure's column 0 into 32 or 64.
  void TearDown() override {
    heldLeft = heldRight = 0;
    ActorDraws::TearDown();
  }
  // Expects exactly one picture. A wrong count marks the test as failed but does not stop it, so
  // the first record is still read.
  Drawn DrawOnce() {
    EXPECT_EQ(Record(DrawPlayer), 1);
    return At(0);
  }
};

struct PoseCase {
  const char* what;
  // With hp 0 the downed picture is expected whatever the state and timers say, as in "downed
  // mid-swing".
  int32_t mode, state, facing, hp;
  // A nonzero timer is a swing on her feet or in the air, timer2 a crouching one.
  double timer, timer2;
  // The cut in the atlas. The mistress's rows lie 96 below the normal ones: 0 becomes 96, 48
  // becomes 144, 64 becomes 160.
  int32_t left, top, w, h;
  // Wider pictures stay centred on the 32-wide body: 40 wide starts 4 to the left at 300, 64 wide
  // 16 to the left at 288. The 56-wide crouching swing grows to the side she faces instead, so it
  // starts at 304 facing right and at 280 facing left.
  float x, y;  // she stands at (304, 200); the death fall is at (100, 150)
};

const PoseCase poseCases[] = {
    {"standing right", ModeNormal, PlayerStand, FacingRight, 1, 0, 0, 0, 0, 32, 48, 304, 201},
    {"standing left", ModeNormal, PlayerStand, FacingLeft, 1, 0, 0, 0, 48, 32, 48, 304, 201},
    {"mistress standing right", ModeHidden, PlayerStand, FacingRight, 1, 0, 0, 0, 96, 32, 48, 304,
     201},
    {"mistress standing left", ModeHidden, PlayerStand, FacingLeft, 1, 0, 0, 0, 144, 32, 48, 304,
     201},
    {"jumping", ModeNormal, PlayerAir, FacingRight, 1, 0, 0, 96, 0, 32, 48, 304, 201},
    {"high jump left", ModeNormal, PlayerHighAir, FacingLeft, 1, 0, 0, 96, 48, 32, 48, 304, 201},
    {"mistress in the air", ModeHidden, PlayerAir, FacingLeft, 1, 0, 0, 96, 144, 32, 48, 304, 201},
    {"mistress high jump", ModeHidden, PlayerHighAir, FacingRight, 1, 0, 0, 96, 96, 32, 48, 304,
     201},
    {"crouching right", ModeNormal, PlayerCrouch, FacingRight, 1, 0, 0, 160, 64, 40, 32, 300, 201},
    {"crouching left", ModeNormal, PlayerCrouch, FacingLeft, 1, 0, 0, 200, 64, 40, 32, 300, 201},
    {"mistress crouching", ModeHidden, PlayerCrouch, FacingRight, 1, 0, 0, 160, 160, 40, 32, 300,
     201},
    {"mistress crouching left", ModeHidden, PlayerCrouch, FacingLeft, 1, 0, 0, 200, 160, 40, 32,
     300, 201},
    {"swing begins", ModeNormal, PlayerStand, FacingRight, 1, 0.1, 0, 160, 0, 64, 64, 288, 185},
    {"swing at 0.15", ModeNormal, PlayerStand, FacingRight, 1, 0.15, 0, 160, 0, 64, 64, 288, 185},
    {"swing at 0.16", ModeNormal, PlayerStand, FacingRight, 1, 0.16, 0, 224, 0, 64, 64, 288, 185},
    {"swing at 0.2", ModeNormal, PlayerStand, FacingRight, 1, 0.2, 0, 224, 0, 64, 64, 288, 185},
    {"swing at 0.25", ModeNormal, PlayerStand, FacingRight, 1, 0.25, 0, 288, 0, 64, 64, 288, 185},
    {"swing at 0.26", ModeNormal, PlayerStand, FacingRight, 1, 0.26, 0, 352, 0, 64, 64, 288, 185},
    {"swing left", ModeNormal, PlayerStand, FacingLeft, 1, 0.1, 0, 416, 0, 64, 64, 288, 185},
    {"swing left late", ModeNormal, PlayerStand, FacingLeft, 1, 0.29, 0, 608, 0, 64, 64, 288, 185},
    {"swing in the air", ModeNormal, PlayerAir, FacingRight, 1, 0.18, 0, 224, 0, 64, 64, 288, 185},
    {"mistress swings", ModeHidden, PlayerStand, FacingRight, 1, 0.22, 0, 288, 96, 64, 64, 288, 185},
    {"mistress swings left", ModeHidden, PlayerHighAir, FacingLeft, 1, 0.1, 0, 416, 96, 64, 64, 288,
     185},
    {"crouching swing", ModeNormal, PlayerCrouch, FacingRight, 1, 0, 0.1, 240, 64, 56, 32, 304, 201},
    {"crouching swing late", ModeNormal, PlayerCrouch, FacingRight, 1, 0, 0.16, 296, 64, 56, 32, 304,
     201},
    {"crouching swing left", ModeNormal, PlayerCrouch, FacingLeft, 1, 0, 0.15, 352, 64, 56, 32, 280,
     201},
    {"crouching swing left late", ModeNormal, PlayerCrouch, FacingLeft, 1, 0, 0.2, 408, 64, 56, 32,
     280, 201},
    {"mistress crouching swing", ModeHidden, PlayerCrouch, FacingRight, 1, 0, 0.2, 296, 160, 56, 32,
     304, 201},
    {"mistress crouching swing left", ModeHidden, PlayerCrouch, FacingLeft, 1, 0, 0.1, 352, 160, 56,
     32, 280, 201},
    {"downed", ModeNormal, PlayerStand, FacingRight, 0, 0, 0, 128, 0, 32, 48, 100, 151},
    {"downed mid-swing", ModeNormal, PlayerAir, FacingLeft, 0, 0.2, 0.2, 128, 48, 32, 48, 100, 151},
    {"gone", ModeNormal, PlayerGone, FacingRight, 0, 0, 0, 128, 0, 32, 48, 100, 151},
    {"mistress downed", ModeHidden, PlayerCrouch, FacingLeft, 0, 0, 0, 128, 144, 32, 48, 100, 151},
};

TEST_F(PlayerFigure, EachPoseInBothModes) {
  for (const PoseCase& c : poseCases) {
    SCOPED_TRACE(c.what);
    playMode = c.mode;
    player.state = c.state;
    player.facing = c.facing;
    player.hp = c.hp;
    player.timer = c.timer;
    player.timer2 = c.timer2;
    // The state is written directly, so the matching height has to be set by hand. "mistress
    // downed" gets 32 here and still expects the 48-high picture.
    player.h = c.state == PlayerCrouch ? 32 : 48;
    // Set for the living rows too, and far from (304, 200), so a figure drawn from the wrong pair
    // of coordinates fails.
    player.x2 = 100;
    player.y2 = 150;
    const Drawn d = DrawOnce();
    EXPECT_TRUE(CutFrom(d, c.left, c.top, c.w, c.h));
    EXPECT_EQ(d.x, c.x);
    EXPECT_EQ(d.y, c.y);
    EXPECT_FALSE(d.transformed);
    EXPECT_TRUE(AllDrawsInsideAtlasCells());
  }
}

// The stride shows while she is steered, in the blink clock's off windows;
// never while the round is won or the game paused.
TEST_F(PlayerFigure, WalkStepsWithTheBlinkClock) {
  struct Case {
    uint8_t left, right;
    double phase, clear;
    int32_t scene, mode, facing, column, top;
  };
  // The column runs 0 at phase 0.1, 32 at 0.3, 0 at 0.6 and 64 at 0.8. The rows at exactly 0.25,
  // 0.5 and 0.75 expect 64, which pins the edges of the windows. Holding both directions still
  // counts as steering.
  const Case cases[] = {
      {0, 1, 0.1, 0, SceneMatch, ModeNormal, FacingRight, 0, 0},
      {0, 1, 0.25, 0, SceneMatch, ModeNormal, FacingRight, 64, 0},
      {0, 1, 0.3, 0, SceneMatch, ModeNormal, FacingRight, 32, 0},
      {0, 1, 0.5, 0, SceneMatch, ModeNormal, FacingRight, 64, 0},
      {0, 1, 0.6, 0, SceneMatch, ModeNormal, FacingRight, 0, 0},
      {0, 1, 0.75, 0, SceneMatch, ModeNormal, FacingRight, 64, 0},
      {0, 1, 0.8, 0, SceneMatch, ModeNormal, FacingRight, 64, 0},
      {1, 0, 0.3, 0, SceneMatch, ModeNormal, FacingLeft, 32, 48},
      {1, 1, 0.9, 0, SceneMatch, ModeNormal, FacingLeft, 64, 48},
      {0, 0, 0.3, 0, SceneMatch, ModeNormal, FacingRight, 0, 0},
      {0, 0, 0.8, 0, SceneMatch, ModeNormal, FacingRight, 0, 0},
      {0, 1, 0.3, 0, ScenePause, ModeNormal, FacingRight, 0, 0},
      {0, 1, 0.8, 0, ScenePause, ModeNormal, FacingRight, 0, 0},
      {0, 1, 0.3, 0.5, SceneMatch, ModeNormal, FacingRight, 0, 0},
      {0, 1, 0.3, 0, SceneMatch, ModeHidden, FacingRight, 32, 96},
      {1, 0, 0.8, 0, SceneMatch, ModeHidden, FacingLeft, 64, 144},
  };
  for (const Case& c : cases) {
    heldLeft = c.left;
    heldRight = c.right;
    blinkPhase = c.phase;
    roundClearTime = c.clear;
    currentScene = c.scene;
    playMode = c.mode;
    player.facing = c.facing;
    const Drawn d = DrawOnce();
    EXPECT_EQ(d.left, c.column) << c.phase << " scene " << c.scene;
    EXPECT_EQ(d.top, c.top) << c.phase;
  }
}

// Only a standing figure strides: in the air she keeps her jumping picture.
TEST_F(PlayerFigure, NoStrideOffTheGround) {
  heldRight = 1;
  // At this phase a standing figure would show column 32, so the columns below depend on the state
  // alone.
  blinkPhase = 0.3;
  player.state = PlayerAir;
  EXPECT_EQ(DrawOnce().left, 96);
  player.state = PlayerCrouch;
  EXPECT_EQ(DrawOnce().left, 160);
}

TEST_F(PlayerFigure, AlphaByBlinkAndThrow) {
  struct Case {
    double blink;
    int32_t hp;
    double throwPose;
    int32_t alpha;
  };
  // Results are cut to whole numbers. Alive and below 1 the values fit 250 - 150 * blink, so 0.99
  // gives 101. From 1 to 2 they fall as 255 * (2 - blink), from 2 to 3 they rise as 255 * (blink -
  // 2), and outside 0 to 3 they are 0. A throw gives 128 only from blink 1 up: at 0.5 the 175
  // stands. Downed, 255 * blink applies and the throw is ignored.
  const Case cases[] = {
      {1.0, 1, 0, 255},   {0.99, 1, 0, 101},  {0.3, 1, 0, 205},  {0.0, 1, 0, 250},
      {1.5, 1, 0, 127},   {1.99, 1, 0, 2},    {2.0, 1, 0, 0},    {2.5, 1, 0, 127},
      {3.0, 1, 0, 255},   {3.01, 1, 0, 0},    {-0.1, 1, 0, 0},   {0.5, 0, 0, 127},
      {0.99, 0, 0, 252},  {0.0, 0, 0, 0},     {-0.5, 0, 0, 0},   {1.0, 1, 0.1, 128},
      {2.5, 1, 0.2, 128}, {0.5, 1, 0.1, 175}, {0.5, 0, 0.1, 127}, {1.0, 3, 0.29, 128},
  };
  for (const Case& c : cases) {
    player.blink = c.blink;
    player.hp = c.hp;
    player.timer3 = c.throwPose;
    // The function and the drawn picture are checked separately, so the drawing cannot drift from
    // the computed alpha.
    EXPECT_EQ(PlayerAlpha(), c.alpha) << c.blink << " hp " << c.hp;
    EXPECT_EQ(DrawOnce().alpha, c.alpha) << c.blink << " hp " << c.hp;
  }
}

// Through a gap she fades out from 3.0 and comes out of the exit in her
// blinking after-hit window.
TEST_F(PlayerFigure, GapJourneyFadesThenBlinksAtTheExit) {
  // A power of two, so the repeated steps add up without rounding error and the truncated alphas
  // below are exact.
  frameDt = 1.0 / 32;
  gaps[4] = Gap{GapOpen, GapEntrance, 64, 128};
  gaps[5] = Gap{GapOpen, GapExit, 480, 320};
  // Marks the entrance she went into; the exit expected below is the one in the next slot.
  lastGap = 4;
  player.blink = 3.0;
  EXPECT_EQ(DrawOnce().alpha, 255);
  // Each update takes 0.125 off blink: 2.875 gives 255 * 0.875 = 223, and the seventh, 2.125,
  // gives 31.
  const int32_t expected[] = {223, 191, 159, 127, 95, 63, 31};
  for (int32_t a : expected) {
    UpdatePlayer();
    const Drawn d = DrawOnce();
    EXPECT_EQ(d.alpha, a);
    // She stays where she was until the fade is over, and is not drawn at the entrance's 64.
    EXPECT_EQ(d.x, 304);
  }
  // The eighth update brings blink to 2.0, where the move happens. Alpha 101 is that of blink
  // 0.99.
  UpdatePlayer();
  const Drawn out = DrawOnce();
  EXPECT_EQ(out.alpha, 101);
  EXPECT_EQ(out.x, 480);
  // Pictures are drawn one below her y, so she stands at 304, 16 above the exit's 320.
  EXPECT_EQ(out.y, 305);
}

// The downed figure falls at the point where she was downed, fading as she goes.
TEST_F(PlayerFigure, DeathFallFollowsItsOwnPoint) {
  frameDt = 1.0 / 32;
  player.hp = 0;
  player.blink = 0.99;
  player.vy = -250;
  player.x2 = 304;
  player.y2 = 200;
  // A decoy: drawing from x and y instead of x2 and y2 would put her near (10, 10).
  player.x = 10;
  player.y = 10;
  // Only a starting value; by the first comparison, at i = 13, it holds the previous frame's
  // position.
  double lastY = 1e9;
  for (int i = 0; i < 20; ++i) {
    UpdatePlayer();
    const Drawn d = DrawOnce();
    EXPECT_EQ(d.left, 128);
    EXPECT_EQ(d.x, 304);
    EXPECT_EQ(d.y, static_cast<float>(player.y2 + 1));
    EXPECT_EQ(d.alpha, static_cast<int32_t>(255 * player.blink));
    if (i > 12) {
      EXPECT_GT(d.y, lastY);  // past the top of her leap, down she goes
    }
    lastY = d.y;
  }
}

// ---- The companion spirit ----------------------------------------------------

class Spirit : public PlayerFigure {
 protected:
  Drawn DrawSpiritOnce() {
    EXPECT_EQ(Record(DrawSpirit), 1);
    return At(0);
  }
  void SetUp() override {
    PlayerFigure::SetUp();
    spirit.state = 1;
    // The half shows that the position reaches the sprite unrounded.
    spirit.x = 250.5;
    spirit.y = 180;
  }
};

TEST_F(Spirit, RisesLevelsOffAndFallsByItsSpeed) {
  struct Case {
    double vy;
    int32_t mode, facing, left, top;
  };
  // Both limits are inclusive: -50 still rises and 704 already falls. Facing left adds 48 to the
  // column, and the hidden mode's row is 16 lower.
  const Case cases[] = {
      {-300, ModeNormal, FacingRight, 672, 72}, {-50, ModeNormal, FacingRight, 672, 72},
      {-49.9, ModeNormal, FacingRight, 688, 72}, {0, ModeNormal, FacingRight, 688, 72},
      {300, ModeNormal, FacingRight, 688, 72},  {703.9, ModeNormal, FacingRight, 688, 72},
      {704, ModeNormal, FacingRight, 704, 72},  {900, ModeNormal, FacingRight, 704, 72},
      {-50, ModeNormal, FacingLeft, 720, 72},   {0, ModeNormal, FacingLeft, 736, 72},
      {800, ModeNormal, FacingLeft, 752, 72},   {-60, ModeHidden, FacingRight, 672, 88},
      {10, ModeHidden, FacingLeft, 736, 88},    {704, ModeHidden, FacingLeft, 752, 88},
  };
  for (const Case& c : cases) {
    spirit.vy = c.vy;
    spirit.facing = c.facing;
    playMode = c.mode;
    const Drawn d = DrawSpiritOnce();
    EXPECT_EQ(d.left, c.left) << c.vy;
    EXPECT_EQ(d.top, c.top) << c.vy;
    EXPECT_EQ(d.w, 16);
    EXPECT_EQ(d.h, 16);
    EXPECT_EQ(d.x, 250.5f);
    EXPECT_EQ(d.y, 180);
  }
}

TEST_F(Spirit, FadesOverTheLastSecondOfItsCountdown) {
  struct Case {
    double timer;
    int32_t alpha;
  };
  // A timer of 0 means no countdown is running, so the spirit is opaque, not faded out. Below 1
  // the alpha is 255 * timer cut to a whole number: 0.999 gives 254 and 0.01 gives 2.
  const Case cases[] = {{0, 255}, {5.0, 255}, {1.0, 255}, {0.999, 254}, {0.5, 127}, {0.01, 2}};
  for (const Case& c : cases) {
    spirit.timer = c.timer;
    EXPECT_EQ(DrawSpiritOnce().alpha, c.alpha) << c.timer;
  }
}

TEST_F(Spirit, AbsentSpiritDrawsNothing) {
  spirit.state = 0;
  // Records directly, because DrawSpiritOnce expects one picture.
  EXPECT_EQ(Record(DrawSpirit), 0);
}

}  // namespace
