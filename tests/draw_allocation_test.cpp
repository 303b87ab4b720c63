// Once every picture and text of a frame has been shown once, drawing the
// frame again allocates nothing: not in the drawing, not in the layer below.
#include <gtest/gtest.h>

#include "draw/digits.h"
#include "draw/frame.h"
#include "draw/match_actors.h"
#include "draw/pictures.h"
#include "draw/text_lines.h"
#include "flow/clock.h"
#include "flow/commentary.h"
#include "flow/cutscenes.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "flow/texts.h"
#include "host/graphics.h"
#include "host/input.h"
#include "match/round.h"
#include "match/state.h"
#include "platform/timer.h"
#include "tests/support/allocation_count.h"
#include "tests/support/game_start.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/played_scenes.h"

namespace {

class Allocations : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    // Reading the frame back is the tests' own business, and SDL allocates for it.
    CaptureFrames(false);
    keptScene = currentScene;
  }
  void TearDown() override {
    currentScene = keptScene;
    GraphicsTest::TearDown();
  }
  int32_t keptScene = 0;
};

// Played as a player plays them, through the frame step and DrawFrame, with
// input held and the commentary revealing: each opponent's busy match, the
// title, a cut-scene page and the pause. Once a scene has run through once,
// running it again allocates nothing.
TEST_F(Allocations, PlayedFramesAllocateNothing) {
  struct Case {
    PlayedScene scene;
    int32_t opponent;
  };
  const Case cases[] = {
      {PlayedMatch, OpponentDoorGuard}, {PlayedMatch, OpponentDollUser},
      {PlayedMatch, OpponentHistory},   {PlayedMatch, OpponentHider},
      {PlayedMatch, OpponentStrong},    {PlayedMatch, OpponentCloudFist},
      {PlayedTitle, 0},                 {PlayedCutscene, 0},
      {PlayedPause, 0},
  };
  StartGameAtTick(90000);
  for (const Case& c : cases) {
    const int32_t frames = PlayedSceneFrames(c.scene);
    StartPlayedScene(c.scene, c.opponent);
    for (int32_t i = 0; i < frames; ++i) PlayFrame(i);
    StartPlayedScene(c.scene, c.opponent);
    const long before = allocationCount;
    for (int32_t i = 0; i < frames; ++i) PlayFrame(i);
    EXPECT_EQ(allocationCount - before, 0) << c.scene << " " << c.opponent;
  }
  SetManualTick(false, 0);
}

// In a window twice the picture's size, the frame enlarged when presented;
// pictures reaching past the frame's edges are cut to it, and nothing allocates.
TEST(LargerWindow, PicturesPastTheEdgesAllocateNothing) {
  UseOffscreenVideo();
  IDirect3D9* d3d9 = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(d3d9, nullptr);
  D3DPRESENT_PARAMETERS params{};
  params.Windowed = 1;
  params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params.BackBufferWidth = 1280;
  params.BackBufferHeight = 960;
  IDirect3DDevice9* device = nullptr;
  ASSERT_GE(CreateDeviceInTurn(d3d9, nullptr, &params, &device), 0);
  IDirect3DTexture9* atlas = nullptr;
  ASSERT_GE(D3DXCreateTextureFromFileExA(device, TestAtlasPath().c_str(), D3DX_DEFAULT,
                                         D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                         D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT,
                                         0xFFFFFFFFu, nullptr, nullptr, &atlas),
            0);
  ID3DXSprite* batch = nullptr;
  ASSERT_GE(D3DXCreateSprite(device, &batch), 0);
  batch->OnResetDevice();
  D3DXMATRIX scaled;
  D3DXMatrixScaling(&scaled, 6.0f, 6.0f, 1.0f);
  long before = 0;
  for (int frame = 0; frame < 3; ++frame) {
    if (frame == 2) before = allocationCount;
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    device->BeginScene();
    batch->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_DONOTSAVESTATE);
    // an opaque rectangle, and one a quarter transparent
    const RECT source{64, 64, 96, 96};
    const RECT keyed{kWhiteCorner - 16, kWhiteCorner - 16, kWhiteCorner + 16, kWhiteCorner + 16};
    const D3DXVECTOR3 places[] = {{-16, 100, 0}, {620, 300, 0}, {300, -20, 0}, {200, 470, 0}};
    for (const D3DXVECTOR3& at : places) {
      for (const RECT* r : {&source, &keyed}) {
        batch->Draw(atlas, r, nullptr, &at, kOpaque);
        batch->Draw(atlas, r, nullptr, &at, SpriteColour(0x80));
      }
    }
    batch->SetTransform(&scaled);
    const D3DXVECTOR3 corner{-10, 70, 0};
    batch->Draw(atlas, &source, nullptr, &corner, kOpaque);
    D3DXMatrixIdentity(&scaled);
    batch->SetTransform(&scaled);
    D3DXMatrixScaling(&scaled, 6.0f, 6.0f, 1.0f);
    batch->End();
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
  EXPECT_EQ(allocationCount - before, 0);
  batch->OnLostDevice();
  batch->Release();
  atlas->Release();
  device->Release();
  d3d9->Release();
}

// Every helper, with the alpha switching between opaque and translucent and
// the transform between plain, turned and scaled.
void MixedFrame(int step) {
  d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  d3dDevice->BeginScene();
  sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_DONOTSAVESTATE);
  for (int i = 0; i < 40; ++i) {
    DrawPicture(32 * (i % 8), 0, 32, 32, 16 * i, 8 * (i % 5), SpriteColour(i % 2 ? 255 : 0x80));
    if (i % 10 == 0) DrawRotatedSprite(64, 64, 32, 16, 300, 200, 0.3 * step + i, kOpaque);
    if (i % 13 == 0) DrawScaledSprite(96, 64, 400, 300, 0.5 + 0.05 * step, SpriteColour(0xB4));
  }
  DrawDigits(12345 + step, 5, largeDigitGlyphs, 32, 444, kOpaque, ZerosDrawn);
  DrawDigits(629.5, 5, smallDigitGlyphs, 220, 104, SpriteColour(step), TwoZerosHidden);
  DrawKeyGlyph(203, 10, 10, kOpaque);
  DrawRevealedLine("\x82\xa0\x82\xa2\x82\xa4", 100, 300, 0.01 * step);
  DrawFixedText("Ver 1.00", 400, 440);
  sprite->End();
  d3dDevice->EndScene();
  d3dDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

TEST_F(Allocations, SteadyFramesAllocateNothing) {
  // The first round of frames may still grow SDL's command pool; the same
  // frames again must not.
  for (int step = 0; step < 40; ++step) MixedFrame(step);
  const long before = allocationCount;
  for (int step = 0; step < 40; ++step) MixedFrame(step);
  EXPECT_EQ(allocationCount - before, 0);
}

TEST_F(Allocations, DrawFrameAllocatesNothingInAnyScene) {
  const int32_t scenes[] = {SceneTitle, ScenePrologue, SceneEncounter, SceneMatch, ScenePause,
                            SceneEnding};
  for (int32_t scene : scenes) {
    currentScene = scene;
    for (int i = 0; i < 3; ++i) DrawFrame();
    const long before = allocationCount;
    for (int i = 0; i < 10; ++i) DrawFrame();
    EXPECT_EQ(allocationCount - before, 0) << scene;
  }
}

// Every opponent's round with its figures in play: turned, scaled and
// half-seen pictures among them.
TEST_F(Allocations, MatchFiguresAllocateNothing) {
  currentScene = SceneMatch;
  for (int32_t opp = 0; opp < kOpponentCount; ++opp) {
    for (int32_t& o : matchOrder) o = opp;
    matchIndex = 5;
    ResetRound();
    for (Actor& o : objects) o.state = o.kind != KindNone ? 1 : 0;
    roamingHazard.kind = HazardKindOf(opp);
    roamingHazard.state = 1;
    roamingHazard.timer2 = 4;
    opponent.angle = 0.5;
    opponent.blink = 0.5;
    boulder.state = 1;
    spirit.state = 1;
    for (Actor& d : debris) d.state = 1;
    for (Raindrop& r : raindrops) r.state = RaindropPlain;
    for (int i = 0; i < 3; ++i) DrawFrame();
    const long before = allocationCount;
    for (int i = 0; i < 10; ++i) DrawFrame();
    EXPECT_EQ(allocationCount - before, 0) << opp;
  }
}

// The title with a panel, a blinking capture and both best entries, every
// cut-scene page with its balloon and lines, and the commentary balloon.
TEST_F(Allocations, TitleCutscenesAndCommentaryAllocateNothing) {
  InitTexts();
  fadeLevel = 255;
  clearedFlags[0] = clearedFlags[1] = 1;
  bestScores[0] = 4000;
  bestScores[1] = 2000;
  player.state = mistress.state = opponent.state = reporter.state = FigureWalk;
  playMode = ModeNormal;
  commentShown = 1;
  commentEvent = CommentOpening;
  struct Frame {
    int32_t scene, cursor, keyPos, step;
    double timer;
  };
  const Frame frames[] = {
      {SceneTitle, 1, 3, 0, 0},       {SceneTitle, 2, 0, 0, 0},     {SceneTitle, 3, 0, 0, 0},
      {ScenePrologue, 0, 0, 4, 0.8},  {SceneEncounter, 0, 0, 2, 0.9}, {SceneEnding, 0, 0, 3, 1.1},
      {SceneMatch, 0, 0, 0, 0.9},     {ScenePause, 0, 0, 0, 2.1},
  };
  for (const Frame& f : frames) {
    currentScene = f.scene;
    titleCursor = f.cursor;
    keyConfigPos = f.keyPos;
    restartNotice = f.cursor == 3 ? 1 : 0;
    prologueStep = encounterStep = endingStep = f.step;
    prologueTimer = encounterTimer = endingTimer = commentTimer = f.timer;
    for (int i = 0; i < 3; ++i) {
      blinkPhase = 0.3 * i;
      DrawFrame();
    }
    const long before = allocationCount;
    for (int i = 0; i < 10; ++i) {
      blinkPhase = 0.1 * i;
      DrawFrame();
    }
    EXPECT_EQ(allocationCount - before, 0) << f.scene;
  }
  keyConfigPos = 0;
  commentShown = 0;
}

// Every commentary event's lines uncovered frame by frame, as the game shows
// them: no line has been drawn before, and still nothing is allocated once
// the font is made.
TEST_F(Allocations, RevealedCommentaryAllocatesNothing) {
  InitTexts();
  currentScene = SceneMatch;
  playMode = ModeNormal;
  fadeLevel = 255;
  ResetRound();
  DrawFrame();
  int32_t events = 0;
  const long before = allocationCount;
  for (int32_t e = 0; e < kCommentEvents; ++e) {
    if (commentLine1[e] == nullptr || commentLine1[e][0] == '\0') continue;
    events += 1;
    commentShown = 1;
    commentEvent = e;
    for (int i = 0; i <= 50; ++i) {
      commentTimer = 0.05 * i;
      DrawFrame();
    }
  }
  EXPECT_EQ(allocationCount - before, 0);
  EXPECT_GT(events, 30);
  commentShown = 0;
}

// A round with every banner running, the hazard warning and the frost
// warning on, in both modes, played and paused.
TEST_F(Allocations, BusyMatchFramesAllocateNothing) {
  const int32_t kept[] = {playMode, matchIndex, matchAttempt, opponentId};
  for (int32_t mode = ModeNormal; mode <= ModeHidden; ++mode) {
    for (int32_t i = 0; i < kOpponentCount; ++i) matchOrder[i] = (OpponentDollUser + i) % kOpponentCount;
    matchIndex = 0;
    opponentId = OpponentDollUser;
    playMode = mode;
    matchAttempt = 15;
    ResetRound();
    roundIntroTime = roundClearTime = roundLostTime = 1;
    roamingHazard.state = 2;
    hazardCountdown = 1;
    for (int32_t scene : {int32_t(SceneMatch), int32_t(ScenePause)}) {
      currentScene = scene;
      // the blink turns the mark and the warnings on and off: warm up with all of them
      for (int i = 0; i < 10; ++i) {
        blinkPhase = 0.1 * i;
        DrawFrame();
      }
      const long before = allocationCount;
      for (int i = 0; i < 10; ++i) {
        blinkPhase = 0.1 * i;
        DrawFrame();
      }
      EXPECT_EQ(allocationCount - before, 0) << mode << " " << scene;
    }
  }
  playMode = kept[0];
  matchIndex = kept[1];
  matchAttempt = kept[2];
  opponentId = kept[3];
}

}  // namespace
