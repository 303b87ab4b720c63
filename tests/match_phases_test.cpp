/*
 * Drives the match through its global state, one UpdateMatch call per frame of 1/64 s, and reads
 * the same globals back. The phases covered are the time limit, the intro banner, the pause, the
 * clear tally and the lost sequence, followed by lifts, debris and two shared rules. A phase runs
 * while its time is non-zero, so a test starts one by setting that time and then counts frames. A
 * fade-out marks the moment the match asks for another scene. Table tests that run the match call
 * SetUp again for each case, because a case leaves the globals changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "host/input.h"
#include "match/match.h"
#include "match/rules.h"
#include "match/state.h"
#include "tests/support/match_arena.h"
#include "tests/support/scratch_folder.h"

namespace {

// A power of two, so the step is exact in binary: a speed of 64 moves exactly one pixel a frame,
// and positions can be compared with EXPECT_EQ.
constexpr double kDt = 1.0 / 64;
// Must differ from the events the tests expect, since finding it unchanged is read as no comment
// having been made.
constexpr int kNoEvent = 99;

// An empty arena with a floor row 12 and the player standing on it at x 96;
// the opponent is gone and no hazard comes, so only the phases act.
class MatchPhases : public ::testing::Test {
 protected:
  // Tests also call this in mid-test to start a fresh case, so a global that a test changes and a
  // later case relies on has to be reset here or by that test.
  void SetUp() override {
    BuildEmptyArena(12);
    PlacePlayerStanding(96, 336);
    ClearMatchRecords();
    opponentId = OpponentDoorGuard;
    matchIndex = 0;
    matchAttempt = 1;
    playMode = ModeNormal;
    score = 0;
    displayScore = 0;
    clearTarget = 0;
    roundBonus = 500;
    timeLeft = 100.1;
    // Far beyond the longest run here, which is capped at 9000 frames or about 141 seconds.
    hazardCountdown = 1.0e9;
    blockBreakRequest = 0;
    roundIntroTime = 0;
    roundClearTime = 0;
    roundLostTime = 0;
    bannerX = bannerY = bannerAlpha = 0;
    commentEvent = kNoEvent;
    commentShown = 0;
    for (uint8_t& u : commentUnseen) u = 1;
    currentScene = SceneMatch;
    nextScene = 0;
    fadeState = FadeNone;
    // Not the value that pausing sets, so finding 1 later proves the pause reset the cursor.
    pauseCursor = 2;
    ReleaseAllInput();
    frameDt = kDt;
  }

  // Runs frames until the match asks for a scene; returns how many ran.
  int RunUntilRequest(int limit) {
    // Counts from 1, so the result includes the frame that made the request. It gives -1 if the
    // limit passes first. The fade must not be out already, or the first frame would be taken for
    // a request.
    for (int i = 1; i <= limit; ++i) {
      UpdateMatch();
      if (fadeState == FadeOut) return i;
    }
    return -1;
  }

  // Any non-zero time starts the clear. The alpha is 0, so the banner has to fade in before the
  // tally proper begins.
  void StartClear() {
    roundClearTime = 0.1;
    bannerX = 168;
    bannerY = 112;
    bannerAlpha = 0;
  }
};

// ---- Time limit --------------------------------------------------------------

TEST_F(MatchPhases, RoundTimesOutAfter125SecondsAndIsRetried) {
  // The cap keeps a clock that doesn't run from looping forever. Losing about 100 units in 125
  // seconds works out at 0.8 a second, or 0.0125 a frame.
  int frames = 0;
  while (player.hp != 0 && frames < 9000) {
    UpdateMatch();
    ++frames;
  }
  EXPECT_NEAR(frames / 64.0, 125.0, 2.0 / 64);
  EXPECT_EQ(timeLeft, 0);
  EXPECT_EQ(player.blink, 0.99);
  EXPECT_EQ(player.vy, -200);
  // x2 and y2 keep the place where she was downed, while y goes on to change in the death fall.
  EXPECT_EQ(player.x2, 96);
  EXPECT_EQ(player.y2, 336);
  EXPECT_EQ(commentEvent, 47);

  // The death fall, then the lost sequence, then a retry of the match.
  int more = RunUntilRequest(400);
  EXPECT_EQ(player.state, PlayerGone);
  EXPECT_EQ(nextScene, SceneMatch);
  EXPECT_EQ(roundLostTime, 0);
  EXPECT_EQ(bannerX, 268);
  EXPECT_EQ(bannerAlpha, 250);
  // the lost sequence takes its first step in the frame the fall ends
  EXPECT_EQ(more, 64 + 249);
  EXPECT_EQ(matchIndex, 0);
  EXPECT_EQ(matchAttempt, 1);
}

TEST_F(MatchPhases, TimeOutDownsHerWhateverHerState) {
  struct Case {
    int32_t state;
    int32_t hp;
    double blink;
    int32_t opponent;
    double yAfter;
    int32_t event;
  };
  const Case cases[] = {
      {PlayerStand, 1, 1.0, OpponentDoorGuard, 336, 47},
      {PlayerStand, 3, 0.5, OpponentStrong, 336, 47},
      {PlayerCrouch, 1, 1.0, OpponentDoorGuard, 336, 47},  // raised from 352
      {PlayerStand, 1, 1.0, OpponentHider, 336, 48},
      {PlayerStand, 0, 0.4, OpponentHistory, 336, 47},    // already falling
      {PlayerGone, 0, 0, OpponentDoorGuard, 336, 47},
  };
  for (const Case& c : cases) {
    SetUp();
    player.state = c.state;
    player.hp = c.hp;
    player.blink = c.blink;
    opponentId = c.opponent;
    if (c.state == PlayerCrouch) {
      // Crouching, her box is 32 high from y 352, so her feet are at 384, the top of floor row 12.
      // Raised to 336, the feet stay at 384 with a height of 48.
      player.h = 32;
      player.y = 352;
      heldDown = 1;
    }
    // Two lifts are marked although she rides lift 5, so the test shows that the time-out clears
    // the mark on others as well.
    lifts[0].carrying = 1;
    lifts[5].carrying = 1;
    liftIndex = 5;
    timeLeft = 0.1;
    UpdateMatch();
    EXPECT_EQ(timeLeft, 0) << c.state;
    EXPECT_EQ(player.hp, 0) << c.state;
    EXPECT_EQ(player.blink, 0.99) << c.state;
    EXPECT_EQ(player.vy, -200) << c.state;
    EXPECT_EQ(player.y, c.yAfter) << c.state;
    EXPECT_EQ(player.y2, c.yAfter) << c.state;
    EXPECT_EQ(commentEvent, c.event) << c.state;
    EXPECT_EQ(lifts[0].carrying, 0);
    EXPECT_EQ(lifts[5].carrying, 0);
  }
  // Once out, the time stays out.
  commentEvent = kNoEvent;
  UpdateMatch();
  EXPECT_EQ(commentEvent, kNoEvent);
}

// ---- Intro banner, pause --------------------------------------------------------

TEST_F(MatchPhases, IntroBannerDropsInHoldsAndFades) {
  roundIntroTime = 0.1;
  bannerX = 208;
  bannerY = 88;
  int frames = 0;
  while (roundIntroTime < 2.0) {
    UpdateMatch();
    ++frames;
  }
  EXPECT_EQ(bannerY, 112);
  // The alpha rises by up to 250 a second, so its value at the 2.0 mark may be one frame's step,
  // about 3.9, away from 225.
  EXPECT_NEAR(bannerAlpha, 225, 250 * kDt);
  double held = bannerAlpha;
  // Up to 2.5 the alpha must stand still, then it falls by 320 a second. The banner starts at 0.1,
  // so that is 2.4 seconds, and from 225 down to 10 takes another 0.67: about 3.07 seconds or 197
  // frames.
  while (roundIntroTime != 0 && frames < 1000) {
    UpdateMatch();
    ++frames;
    if (roundIntroTime != 0 && roundIntroTime <= 2.5) {
      EXPECT_EQ(bannerAlpha, held);
    }
  }
  EXPECT_EQ(bannerAlpha, 0);
  // it ends once the fade takes the alpha below 10
  EXPECT_NEAR(frames / 64.0, 2.4 + (held - 10) / 320, 2.0 / 64);
  EXPECT_EQ(bannerX, 208);
}

TEST_F(MatchPhases, HeldPauseButtonPausesEveryFrame) {
  heldButton4 = 1;
  UpdateMatch();
  EXPECT_EQ(currentScene, ScenePause);
  EXPECT_EQ(pauseCursor, 1);
  EXPECT_EQ(commentEvent, CommentPause);
  EXPECT_LT(timeLeft, 100.1);  // the rest of the frame still ran
  EXPECT_EQ(latchButton4, 0);

  // The button is still held on returning to the match, so the very next frame pauses again; no
  // new press is needed.
  currentScene = SceneMatch;
  pauseCursor = 2;
  UpdateMatch();
  EXPECT_EQ(currentScene, ScenePause);

  // No pausing while the clear tally runs.
  SetUp();
  StartClear();
  heldButton4 = 1;
  UpdateMatch();
  EXPECT_EQ(currentScene, SceneMatch);
}

// ---- Clear tally -------------------------------------------------------------------

TEST_F(MatchPhases, ClearTallyEndsOnTheExactSum) {
  struct Case {
    double score, timeLeft, bonus;
    double total;
  };
  // Time pays 5 points for each whole unit left, and the fraction is dropped: 50.7 gives 50 * 5 =
  // 250, so the first total is 2984. With 0.099 left nothing is paid.
  const Case cases[] = {
      {1234, 50.7, 1500, 1234 + 250 + 1500},
      {0, 0, 500, 500},  // no time left: phase 2 passes in one frame
      {10.5, 100.1, 3000, 10.5 + 500 + 3000},
      {7, 0.099, 0, 7},
  };
  for (const Case& c : cases) {
    SetUp();
    matchIndex = 2;
    score = c.score;
    displayScore = c.score;
    timeLeft = c.timeLeft;
    roundBonus = c.bonus;
    clearTarget = 77777;  // left from an earlier match
    StartClear();
    int frames = RunUntilRequest(1000);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(score, c.total) << c.score;
    EXPECT_EQ(displayScore, c.total) << c.score;
    EXPECT_EQ(roundBonus, 0);
    EXPECT_EQ(timeLeft, 0);
    EXPECT_EQ(bannerAlpha, 255);
    EXPECT_EQ(nextScene, SceneMatch);
    EXPECT_EQ(matchIndex, 3);
    EXPECT_EQ(matchAttempt, 0);
    EXPECT_EQ(roundClearTime, 7.0);  // asked for on the frame it reaches 7

    // The fade-out holds the tally still: the run moves on by one match only.
    double t = roundClearTime;
    // About three seconds of further frames. If the tally went on during the fade-out, it would
    // ask again and skip a match.
    for (int i = 0; i < 200; ++i) UpdateMatch();
    EXPECT_EQ(matchIndex, 3);
    EXPECT_EQ(roundClearTime, t);
  }
}

TEST_F(MatchPhases, ClearPhaseTwoTakesOneFrameWithNoTimeLeft) {
  timeLeft = 0;
  roundBonus = 1000;
  StartClear();
  while (roundClearTime <= 1.5) UpdateMatch();
  // The loop stops on the first frame past 1.5. The next one must jump straight to 3.0, as there
  // is no time to pay out. The bonus is still whole at that point because it is paid in a later
  // phase.
  UpdateMatch();
  EXPECT_EQ(roundClearTime, 3.0);
  EXPECT_EQ(roundBonus, 1000);
  EXPECT_EQ(clearTarget, 1000);
}

TEST_F(MatchPhases, ClearFindsItsTargetWhenTheBannerIsAlreadyFull) {
  struct Case {
    double introTime;  // 0: no intro banner running
    double alpha;
  };
  // The target is worked out as the banner fills, and a running intro moves the same alpha, so
  // filling can happen in several ways. In the third case 250 - 7.8125 = 242.1875, and one step of
  // 500 / 64 lands on 250 without passing it.
  const Case cases[] = {
      {0.5, 249},               // the intro caps the banner at 250 first
      {0.5, 250},
      {0, 250 - 500 * kDt},     // the clear's own step lands exactly on 250
      {1.5, 250},               // the intro holding at 250
  };
  for (const Case& c : cases) {
    SetUp();
    score = 1000;
    timeLeft = 60.5;
    roundBonus = 1500;
    clearTarget = 1000;  // the last match's total: paying it would double the score
    roundClearTime = 0.1;
    roundIntroTime = c.introTime;
    bannerAlpha = c.alpha;
    UpdateMatch();
    EXPECT_EQ(bannerAlpha, 255) << c.introTime << " " << c.alpha;
    // The target is what will be added, without the score itself: 300 for the time and 1500 for
    // the bonus. The 60.5 units left count as 60.
    EXPECT_EQ(clearTarget, 60 * 5 + 1500) << c.introTime << " " << c.alpha;
    RunUntilRequest(1000);
    EXPECT_EQ(score, 1000 + 300 + 1500) << c.introTime << " " << c.alpha;
  }
}

TEST_F(MatchPhases, LastMatchEndsTheRunByMode) {
  ScratchFolder folder;
  ASSERT_TRUE(folder.Enter());

  struct Case {
    int32_t mode;
    int32_t bestBefore;
    double score;
    int32_t bestAfter;
    int32_t scene;
    bool saved;
  };
  // The score is cut to a whole number, so 1234.9 is kept as 1234. A best of 1300 survives a lower
  // score, yet the cleared flag is still saved. In normal mode the run goes on to the ending and
  // nothing is written here.
  const Case cases[] = {
      {ModeHidden, 1000, 1234.9, 1234, SceneTitle, true},
      {ModeHidden, 1300, 1234.9, 1300, SceneTitle, true},
      {ModeNormal, 1000, 1234.9, 1000, SceneEnding, false},
  };
  for (const Case& c : cases) {
    SetUp();
    // Removes the previous case's save, so that a file found afterwards must come from this one.
    std::remove("game/data_save.dat");
    matchIndex = 5;
    playMode = c.mode;
    score = c.score;
    displayScore = c.score;
    timeLeft = 0;
    roundBonus = 0;
    bestScores[0] = bestScores[1] = c.bestBefore;
    clearedFlags[0] = clearedFlags[1] = 0;
    StartClear();
    RunUntilRequest(1000);
    EXPECT_EQ(nextScene, c.scene);
    // The last match asks for its scene at 7.5, half a second later than the earlier matches,
    // which do so at 7.0.
    EXPECT_EQ(roundClearTime, 7.5);
    EXPECT_EQ(matchIndex, 5);
    EXPECT_EQ(bestScores[c.mode], c.bestAfter);
    EXPECT_EQ(clearedFlags[c.mode], c.saved ? 1 : 0);
    EXPECT_EQ(latchButton1 == 1 && latchButton2 == 1, c.saved);
    FILE* f = std::fopen("game/data_save.dat", "rb");
    EXPECT_EQ(f != nullptr, c.saved);
    if (f != nullptr) {
      unsigned char bytes[6] = {};
      EXPECT_EQ(std::fread(bytes, 1, 6, f), 6u);
      std::fclose(f);
      EXPECT_EQ(bytes[3], 1);
      // The best score takes two bytes, the high one first: 1234 is stored as 4 and 210, since 4 *
      // 256 + 210 = 1234.
      EXPECT_EQ(bytes[4] * 256 + bytes[5], c.bestAfter);
    }
    // Once asked for, the scene is not asked for again, nor the save repeated.
    std::remove("game/data_save.dat");
    for (int i = 0; i < 100; ++i) UpdateMatch();
    EXPECT_EQ(std::fopen("game/data_save.dat", "rb"), nullptr);
  }
  // SetUp doesn't assign these directly, so they are put back here to keep this test's results out
  // of later ones.
  bestScores[0] = bestScores[1] = 0;
  clearedFlags[0] = clearedFlags[1] = 0;
  folder.Leave();
}

// ---- Lost sequence -----------------------------------------------------------------

TEST_F(MatchPhases, SpikesLeadToTheLostSequenceAndARetry) {
  for (int c = 1; c <= 18; ++c) tileMap[c][12] = TileSpikes;
  // 13 pixels below her standing height, so her feet are at 397, inside the spike row that starts
  // at 384.
  player.y = 336 + 13;
  int frames = RunUntilRequest(1000);
  EXPECT_EQ(commentEvent, 14);
  // One frame to touch the spikes, 64 for the fall and 249 for the lost sequence: 314 in all.
  EXPECT_EQ(frames, 1 + 64 + 249);
  EXPECT_EQ(nextScene, SceneMatch);
  EXPECT_EQ(roundLostTime, 0);
}

TEST_F(MatchPhases, ClearDuringTheLostSequenceStopsItAndWins) {
  roundLostTime = 2.0;
  player.state = PlayerGone;
  player.hp = 0;
  StartClear();
  for (int i = 0; i < 64; ++i) UpdateMatch();
  // A second of frames has passed and the lost time hasn't moved: the clear holds it still.
  EXPECT_EQ(roundLostTime, 2.0);
  RunUntilRequest(1000);
  EXPECT_EQ(matchIndex, 1);

  // Downed by the time-out and still falling: the clear freezes her and wins.
  SetUp();
  timeLeft = 0.1;
  UpdateMatch();
  // Eight frames is an eighth of the 64-frame fall, so she is downed but not yet gone.
  for (int i = 0; i < 8; ++i) UpdateMatch();
  ASSERT_EQ(player.hp, 0);
  ASSERT_NE(player.state, PlayerGone);
  double y = player.y;
  StartClear();
  RunUntilRequest(1000);
  EXPECT_EQ(player.y, y);
  EXPECT_EQ(roundLostTime, 0);
  EXPECT_EQ(nextScene, SceneMatch);
  EXPECT_EQ(matchIndex, 1);
}

// ---- Lifts -------------------------------------------------------------------------

TEST_F(MatchPhases, LiftsCarryTheirRiderUnlessTheWayIsBlocked) {
  struct Case {
    int32_t state;
    double speed;
    bool wall;  // a wall just ahead of her at waist height
    double dx, dy;
  };
  const Case cases[] = {
      {LiftHorizontal, 64, false, 1, 0},  {LiftHorizontal, -64, false, -1, 0},
      {LiftHorizontal, 64, true, 0, 0},   {LiftHorizontal, -64, true, 0, 0},
      {LiftVertical, -64, false, 0, -1},  {LiftVertical, 64, true, 0, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    lifts[0] = Lift{c.state, 192, 240, c.speed, 100, 400, 1};
    player.x = 200;
    player.y = 192;
    onLift = 1;
    liftIndex = 0;
    if (c.wall) {
      // The cell one pixel beyond her on the side she moves to. Going right, 225 / 32 gives column
      // 7; going left, 207 / 32 gives column 6. The vertical case also gets its wall, which must
      // not hold her back.
      int column = c.speed > 0 ? (200 + 24 + 1) / 32 : (200 + 8 - 1) / 32;
      tileMap[column][6] = TileWall;  // rows of y + 4 and y + 24
    }
    UpdateMatch();
    EXPECT_EQ(player.x, 200 + c.dx) << c.state << " " << c.speed << " " << c.wall;
    EXPECT_EQ(player.y, 192 + c.dy) << c.state << " " << c.speed << " " << c.wall;
    double liftStep = c.speed / 64;
    // The lift covers its full step even when a wall keeps the rider in place, so it can move on
    // beneath her.
    EXPECT_EQ(c.state == LiftHorizontal ? lifts[0].x - 192 : lifts[0].y - 240, liftStep);
  }
}

TEST_F(MatchPhases, SidewaysLiftTestsHerHeadAndWaistCells) {
  // Standing at y 180 her head cell (y + 4) is in row 5 and her waist cell
  // (y + 24) in row 6; the lift runs right, so the cells are in column 7.
  struct Case {
    int row;  // 0: both rows
    int32_t tile;
    bool carried;
  };
  const Case cases[] = {
      {5, TileWall, false},         {6, TileWall, false},    {0, TileBreakable, false},
      {0, TileIce, false},          {0, TileSpring, false},  {0, TileJumpThrough, true},
      {0, TileSpikes, true},        {0, TileOpening, true},  {0, TileEmpty, true},
  };
  for (const Case& c : cases) {
    SetUp();
    lifts[0] = Lift{LiftHorizontal, 192, 228, 64, 100, 400, 1};
    player.x = 200;
    player.y = 180;
    onLift = 1;
    liftIndex = 0;
    // Row 0 fails neither test, so the tile goes into both cells. Rows 5 and 6 fill one cell each,
    // which shows that a single blocked cell is enough to hold her.
    if (c.row != 6) tileMap[7][5] = c.tile;
    if (c.row != 5) tileMap[7][6] = c.tile;
    UpdateMatch();
    EXPECT_EQ(player.x, c.carried ? 201 : 200) << c.row << " " << c.tile;
    EXPECT_EQ(lifts[0].x, 193) << c.row << " " << c.tile;
  }
}

TEST_F(MatchPhases, LiftsTurnAtTheEndsOfTheirTravel) {
  // 128 a second is 2 pixels a frame, so 199 would become 201. The lift is set back to its end at
  // 200 and its speed reversed. The one that is off stays put although a step would pass its end.
  lifts[1] = Lift{LiftHorizontal, 199, 100, 128, 100, 200, 0};
  lifts[2] = Lift{LiftVertical, 100, 101, -128, 100, 300, 0};
  lifts[3] = Lift{LiftOff, 50, 50, 128, 0, 51, 0};
  UpdateMatch();
  EXPECT_EQ(lifts[1].x, 200);
  EXPECT_EQ(lifts[1].speed, -128);
  EXPECT_EQ(lifts[2].y, 100);
  EXPECT_EQ(lifts[2].speed, 128);
  EXPECT_EQ(lifts[3].x, 50);
  UpdateMatch();
  EXPECT_EQ(lifts[1].x, 198);
  EXPECT_EQ(lifts[2].y, 102);

  // Landing right on an end turns the lift too.
  lifts[1] = Lift{LiftHorizontal, 198, 100, 128, 100, 200, 0};
  lifts[2] = Lift{LiftVertical, 100, 102, -128, 100, 300, 0};
  UpdateMatch();
  EXPECT_EQ(lifts[1].x, 200);
  EXPECT_EQ(lifts[1].speed, -128);
  EXPECT_EQ(lifts[2].y, 100);
  EXPECT_EQ(lifts[2].speed, 128);
}

// ---- Debris and the hider's corners ------------------------------------------------

TEST_F(MatchPhases, DebrisFliesApartAndFadesInAQuarterSecond) {
  for (Actor& d : debris) {
    d.state = 1;
    d.timer = 255;
    d.x = 128;
    d.y = 96;
  }
  UpdateMatch();
  // The pieces move 2 pixels sideways and 1 up or down, in the order up-left, up-right, down-left,
  // down-right.
  const double expectX[kDebrisCount] = {126, 130, 126, 130};
  const double expectY[kDebrisCount] = {95, 95, 97, 97};
  for (int k = 0; k < kDebrisCount; ++k) {
    EXPECT_EQ(debris[k].x, expectX[k]);
    EXPECT_EQ(debris[k].y, expectY[k]);
    EXPECT_EQ(debris[k].timer, 239);
  }
  // The timer loses 16 a frame. After 15 frames 255 has become 15 and the pieces still show; the
  // 16th would go below zero, so it ends at 0 and clears the state.
  for (int i = 0; i < 14; ++i) UpdateMatch();
  EXPECT_EQ(debris[3].state, 1);
  UpdateMatch();
  for (const Actor& d : debris) {
    EXPECT_EQ(d.state, 0);
    EXPECT_EQ(d.timer, 0);
  }
}

TEST_F(MatchPhases, HidersRightCornerOpensWhenTheLastPieceFades) {
  struct Case {
    int32_t opponent;
    int32_t request;
    int column, row;
    double restartY;
  };
  const Case cases[] = {
      {OpponentHider, 2, 18, 1, 32},
      {OpponentHider, 1, 18, 12, 384},
      {OpponentHistory, 2, 18, 1, -1},  // only the hider's arena has the corners
  };
  for (const Case& c : cases) {
    SetUp();
    opponentId = c.opponent;
    tileMap[18][1] = TileWall;
    tileMap[18][12] = TileWall;
    blockBreakRequest = c.request;
    for (Actor& d : debris) {
      d.state = 1;
      d.timer = 255;
      d.x = 32;
      d.y = 32;
    }
    // The corner must stay solid while the debris is still fading, and open on the 16th frame,
    // when the pieces run out.
    for (int i = 0; i < 15; ++i) UpdateMatch();
    EXPECT_EQ(tileMap[c.column][c.row], TileWall);
    UpdateMatch();
    bool served = c.restartY >= 0;
    EXPECT_EQ(tileMap[c.column][c.row], served ? TileEmpty : TileWall) << c.request;
    EXPECT_EQ(blockBreakRequest, served ? 0 : c.request);
    EXPECT_EQ(tileMap[18][c.row == 1 ? 12 : 1], TileWall);  // the other corner stays
    for (const Actor& d : debris) {
      EXPECT_EQ(d.state, served ? 1 : 0);
      // A served request starts the debris again at the opened cell: column 18 is x 576, and rows
      // 1 and 12 are y 32 and 384. Otherwise the pieces simply end and the request is left as it
      // was.
      if (served) {
        EXPECT_EQ(d.x, 576);
        EXPECT_EQ(d.y, c.restartY);
        EXPECT_EQ(d.timer, 255);
      }
    }
  }
}

// ---- Shared rules the match leans on --------------------------------------------

TEST_F(MatchPhases, FarOffPointsReadAsWallAndAimsAtZeroDistanceGoDown) {
  struct Case {
    double x, y;
  };
  // The field ends at 640 by 448, so those values are the first ones outside. -0.5 would become
  // cell 0 if it were cut to a whole number first, and converting NaN or 1e300 to an integer is
  // undefined, so the range has to be tested on the doubles.
  const Case cases[] = {{-1, 100}, {640, 100}, {100, -0.5}, {100, 448}, {1e300, 5},
                        {-1e300, -1e300}, {NAN, 100}};
  for (const Case& c : cases) EXPECT_EQ(TileAtPoint(c.x, c.y), TileWall) << c.x << "," << c.y;
  EXPECT_EQ(TileAtPoint(100, 100), TileEmpty);

  Actor shot{};
  // With the player's own position passed in, the distance is zero and there is no direction to
  // scale. The shot must get its full speed downwards, not the NaN that 0 / 0 would give.
  LaunchAimed(shot, player.x, player.y, 180);
  EXPECT_EQ(shot.vx, 0);
  EXPECT_EQ(shot.vy, 180);
}

}  // namespace
