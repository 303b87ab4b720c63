// The strong opponent: her laps, the boulder's drop and the storm, the push
// and its two endings, her fall onto the spikes and the boulder fading.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "match/layout_grid.h"
#include "match/opponents.h"
#include "match/random.h"
#include "match/state.h"
#include "tests/support/match_arena.h"

namespace {

// Her arena: ledges in row 3, the floor in rows 11 and 12 between pits of
// spikes at each end.
const char* const kStrongGrid[kGridRows] = {
    "..................", "..................", "..###........###..", "..................",
    "..................", "..................", "..................", "..................",
    "..................", "..................", "...############...", "^^^############^^^",
};

// The grid's first string is row 1 and its first character column 1, so the floor in row 11 runs
// from x 128 to 512, the two edges the push tests compare with. She starts with her feet on it:
// 300 + 52 = 352 = 11 * 32. matchIndex picks the tier, and commentUnseen is filled with 1 so that
// events can still be announced.
void StrongArena(int32_t index) {
  BuildEmptyArena(0);
  LoadTileGrid(kStrongGrid);
  ClearMatchRecords();
  opponentId = OpponentStrong;
  matchIndex = index;
  playMode = ModeNormal;
  PlacePlayerStanding(176, 304);
  player.blink = 0.5;  // out of reach of a touch
  opponent.kind = OpponentStrong;
  opponent.state = 1;
  opponent.hp = 3;
  opponent.blink = 1.0;
  opponent.x = 432;
  opponent.y = 300;
  opponent.w = 32;
  opponent.h = 52;
  opponent.facing = FacingLeft;
  boulder.w = boulder.h = 96;
  boulder.vx = 24;
  for (int i = 0; i <= 14; ++i) {
    objects[i].kind = KindStormShot;
    objects[i].w = objects[i].h = 40;
  }
  for (uint8_t& u : commentUnseen) u = 1;
  commentEvent = 0;
  commentShown = 0;
  roundClearTime = 0;
  frameDt = 1.0 / 64;
}

// Returns how many frames she took to reach the state, or -1 when the limit ran out. An update
// runs before the first check, so the result is at least 1 even if she is in that state already.
int StepUntil(int32_t state, int limit) {
  for (int i = 1; i <= limit; ++i) {
    UpdateOpponent();
    if (opponent.state == state) return i;
  }
  return -1;
}

struct LapCase {
  int32_t matchIndex;
  int32_t most;
};

TEST(Strong, StandsASecondThenFliesOneToNLapsByTier) {
  const LapCase laps[] = {{0, 2}, {2, 3}, {4, 4}};
  for (const LapCase& c : laps) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      StrongArena(c.matchIndex);
      std::srand(seed);
      int32_t expected = RandomInt(1, c.most);
      // Seeding again replays the sequence, so the test's own draw foretells her number of laps.
      // This holds only while nothing else draws from std::rand before she takes off.
      std::srand(seed);
      EXPECT_EQ(StepUntil(2, 100), 65);
      EXPECT_EQ(opponent.timer, expected);
      EXPECT_EQ(opponent.w, 44);
      EXPECT_EQ(opponent.h, 40);
      EXPECT_EQ(opponent.vx, 380);
      EXPECT_EQ(opponent.facing, FacingLeft);
      EXPECT_EQ(opponent.y, 300);
    }
  }
}

// herX puts her right against the boulder: at 272 + 96 = 368 when she faces left, and at 240,
// where 240 + 32 = 272, when she faces right. The boulder's middle, 272 + 48 = 320, is the middle
// of the arena.
struct DropCase {
  const char* name;
  double playerX;
  double startX;
  int32_t facing;
  double herX;
  double boulderX;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

const DropCase drops[] = {
    {"FromTheRight", 176, 432, FacingLeft, 368, 272},
    {"FromTheLeft", 480, 100, FacingRight, 240, 272},
};

class Drop : public ::testing::TestWithParam<DropCase> {};

TEST_P(Drop, AfterHerLastLapBesideTheMiddleOnThePlayersSide) {
  const DropCase& c = GetParam();
  StrongArena(4);
  player.x = c.playerX;
  opponent.state = 2;
  opponent.x = c.startX;
  opponent.w = 44;
  opponent.h = 40;
  opponent.vx = 380;
  opponent.facing = c.facing;
  // With one lap to go she passes the drop point once without dropping (368 on the way from 432,
  // 240 on the way from 100) and has to come round again from the other side.
  opponent.timer = 1;
  int frames = 0;
  bool wrapped = false;
  double last = opponent.x;
  while (opponent.state == 2 && frames < 64 * 5) {
    UpdateOpponent();
    ++frames;
    // An x that moves against her direction of flight shows the wrap from one side to the other.
    if ((c.facing == FacingLeft && opponent.x > last) ||
        (c.facing == FacingRight && opponent.x < last)) {
      wrapped = true;
    }
    if (opponent.state == 2) last = opponent.x;
  }
  EXPECT_TRUE(wrapped) << "a whole lap first";
  ASSERT_EQ(opponent.state, 3);
  EXPECT_EQ(opponent.w, 32);
  EXPECT_EQ(opponent.h, 52);
  EXPECT_EQ(opponent.x, c.herX);
  EXPECT_EQ(opponent.facing, c.facing);
  EXPECT_EQ(boulder.state, 1);
  EXPECT_EQ(boulder.x, c.boulderX);
  EXPECT_EQ(boulder.y, -96);
  EXPECT_EQ(boulder.vy, 48);
  EXPECT_EQ(boulder.param2, 296);
  EXPECT_EQ(boulder.timer, 120);
  EXPECT_EQ(boulder.angle, 0);
  EXPECT_EQ(commentEvent, 52);
}

INSTANTIATE_TEST_SUITE_P(Strong, Drop, ::testing::ValuesIn(drops),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                           return info.param.name;
                         });

TEST(Strong, DropAnnouncedOnceARoundAndNotToADownedPlayer) {
  StrongArena(4);
  opponent.state = 2;
  opponent.x = 300;
  opponent.w = 44;
  opponent.timer = 0;
  // A downed player gets no event, and commentUnseen stays 1, so the announcement is not used up.
  player.hp = 0;
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 3);
  EXPECT_EQ(commentShown, 0);
  EXPECT_EQ(commentUnseen[52], 1);
  player.hp = 1;
  // With 0 the event counts as announced already: the boulder still drops, but without a comment.
  commentUnseen[52] = 0;
  opponent.state = 2;
  opponent.x = 300;
  opponent.w = 44;
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 3);
  EXPECT_EQ(commentShown, 0);
}

// Sets the values that the drop test expects at the moment of release, so the fall can be tested
// without flying the laps first.
void BoulderFalling() {
  opponent.state = 3;
  opponent.x = 368;
  opponent.facing = FacingLeft;
  boulder.state = 1;
  boulder.x = 272;
  boulder.y = -96;
  boulder.vy = 48;
  boulder.param2 = 296;
  boulder.timer = 120;
}

struct StormCase {
  int32_t matchIndex;
  int last;
};

TEST(Strong, BoulderLandsAndTheStormStartsInTheFreeSlotsByTier) {
  const StormCase storms[] = {{0, 4}, {2, 9}, {4, 14}};
  for (const StormCase& c : storms) {
    StrongArena(c.matchIndex);
    BoulderFalling();
    objects[2].state = 1;
    objects[2].x = 999;
    std::srand(11);
    int frames = StepUntil(4, 64 * 3);
    // The fall is 352 px, from -96 to 256. Starting at 48 px/s and gaining 296 px/s each second,
    // that takes about 1.39 s, and in steps of 1/64 s the floor is reached on frame 90.
    EXPECT_EQ(frames, 90);  // about 1.4 s from the sky
    EXPECT_EQ(boulder.y, 256);
    EXPECT_EQ(boulder.state, 1);
    EXPECT_EQ(commentEvent, 53);
    EXPECT_EQ(objects[2].x, 999);
    // The same seed replays the storm's draws, which come in the order x, y, vx for each free
    // slot. The busy slot draws nothing, so it must be skipped here too or the later slots would
    // be compared with the wrong numbers.
    std::srand(11);
    for (int i = 0; i <= 14; ++i) {
      if (i == 2) continue;
      if (i > c.last) {
        EXPECT_EQ(objects[i].state, 0) << i;
        continue;
      }
      EXPECT_EQ(objects[i].state, 1) << i;
      EXPECT_EQ(objects[i].x, 32 * RandomInt(1, 35));
      EXPECT_EQ(objects[i].y, -160 - 16 * RandomInt(1, 4));
      EXPECT_EQ(objects[i].vx, -5 * RandomInt(8, 30));
      EXPECT_EQ(objects[i].vy, -objects[i].vx);
    }
  }
}

TEST(Strong, StormWithEverySlotBusyIsStillAnnounced) {
  StrongArena(4);
  BoulderFalling();
  // At 48 px/s this frame adds 0.75 px, which takes the boulder past 256 and lands it.
  boulder.y = 255.5;
  for (int i = 0; i <= 14; ++i) objects[i].state = 1;
  std::srand(5);
  int next = std::rand();
  std::srand(5);
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 4);
  EXPECT_EQ(commentEvent, 53);
  // The generator still gives the first number after the seed, so the busy slots used up no draws.
  EXPECT_EQ(std::rand(), next);
}

void Pushing(int32_t facing, double boulderX) {
  opponent.state = 4;
  opponent.facing = facing;
  boulder.state = 1;
  boulder.x = boulderX;
  boulder.y = 256;
  boulder.timer = 120;
}

struct PushCase {
  const char* name;
  int32_t facing;
  double boulderX;
  double playerX;
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

const PushCase pushes[] = {
    {"Left", FacingLeft, 272, 176},
    {"Right", FacingRight, 240, 480},
};

class UnopposedPush : public ::testing::TestWithParam<PushCase> {};

// At 24 px/s, 0.375 px a frame, the boulder needs about 10 s to clear the left edge and 11.4 s for
// the right one, well inside the limit of 30 s.
TEST_P(UnopposedPush, EndsWithTheBoulderOverTheEdgeSinking) {
  const PushCase& c = GetParam();
  StrongArena(4);
  player.x = c.playerX;
  Pushing(c.facing, c.boulderX);
  double angle = 0;
  int frames = 0;
  while (opponent.state == 4 && frames < 64 * 30) {
    UpdateOpponent();
    ++frames;
    angle += c.facing == FacingLeft ? -1 / 64.0 : 1 / 64.0;
  }
  EXPECT_EQ(opponent.state, 1);
  EXPECT_EQ(boulder.state, 3);
  EXPECT_DOUBLE_EQ(boulder.angle, angle);
  if (c.facing == FacingLeft) {
    EXPECT_LT(boulder.x + 94, 128);  // its right foot over the left pit
    // She was placed against the boulder before its last step, so they stand one frame of 24 px/s
    // apart.
    EXPECT_EQ(opponent.x, boulder.x + 96 + 24 / 64.0);
  } else {
    EXPECT_GE(boulder.x - 2, 512);  // all of it past the floor's right end
    EXPECT_EQ(opponent.x + 32, boulder.x - 24 / 64.0);
  }
  EXPECT_EQ(opponent.facing, opponent.x > player.x ? FacingLeft : FacingRight);
  // It sinks 128 px/s as it fades out from 120 below 5: 53 frames, the
  // first of them the frame the push ended.
  EXPECT_EQ(boulder.timer, 120 - 140 / 64.0);
  double y = boulder.y;
  // Each frame takes 140 / 64 = 2.1875 off the timer: 52 frames leave 6.25, and the 53rd leaves
  // 4.06, which is below 5.
  for (int i = 0; i < 51; ++i) UpdateOpponent();
  EXPECT_EQ(boulder.state, 3);
  EXPECT_DOUBLE_EQ(boulder.y, y + 128 * 51 / 64.0);
  UpdateOpponent();
  EXPECT_EQ(boulder.state, 0);
}

INSTANTIATE_TEST_SUITE_P(Strong, UnopposedPush, ::testing::ValuesIn(pushes),
                         [](const ::testing::TestParamInfo<PushCase>& info) {
                           return info.param.name;
                         });

// The player's sword nudges push the boulder, and her with it, 5 px a frame.
void PushBackUntilSheFalls() {
  int frames = 0;
  while (opponent.state == 4 && frames < 64 * 10) {
    // The nudge works against her own 0.375 px a frame, so the pair moves back by 4.625 px each
    // time.
    boulder.x += opponent.facing == FacingLeft ? 5 : -5;
    UpdateOpponent();
    ++frames;
  }
}

TEST(Strong, PushedBackOverTheFloorsEndSheFallsAndTheBoulderFadesInPlace) {
  StrongArena(4);
  Pushing(FacingLeft, 272);
  PushBackUntilSheFalls();
  ASSERT_EQ(opponent.state, 5);
  EXPECT_EQ(boulder.state, 4);
  EXPECT_GE(opponent.x + 2, 512);  // her foot over the right pit
  double boulderX = boulder.x;
  double boulderY = boulder.y;

  // 48 px down at 138 px/s onto the spikes.
  int frames = 0;
  // blink stays at 1.0 until the spikes hurt her, which ends the loop. At 138 / 64 = 2.16 px a
  // frame, 22 frames make only 47.4 of the 48 px, hence 23.
  while (opponent.blink == 1.0 && frames < 64) {
    UpdateOpponent();
    ++frames;
  }
  EXPECT_EQ(frames, 23);
  EXPECT_EQ(opponent.hp, 2);
  EXPECT_EQ(opponent.blink, 0.9);
  EXPECT_EQ(opponent.state, 6);
  EXPECT_EQ(opponent.vx, -134);
  EXPECT_EQ(opponent.vy, -720);
  EXPECT_EQ(opponent.param2, 900);
  EXPECT_EQ(commentEvent, 55);
  EXPECT_EQ(boulder.x, boulderX);
  EXPECT_EQ(boulder.y, boulderY);

  ASSERT_GT(StepUntil(1, 64 * 3), 0);
  EXPECT_EQ(opponent.y, 300);  // her feet on the floor row again
  EXPECT_EQ(opponent.timer, 0);
  EXPECT_LT(opponent.x, 512);
  EXPECT_EQ(opponent.facing, FacingLeft);
  EXPECT_EQ(boulder.state, 0);
}

TEST(Strong, PushedBackToTheLeftSheLeapsBackRight) {
  StrongArena(4);
  player.x = 480;
  Pushing(FacingRight, 240);
  PushBackUntilSheFalls();
  ASSERT_EQ(opponent.state, 5);
  EXPECT_LT(opponent.x + 32 - 2, 128);
  ASSERT_GT(StepUntil(6, 64), 0);
  EXPECT_EQ(opponent.vx, 134);
}

TEST(Strong, FallOnHerLastHitPointKnocksHerOutAwayFromThePlayer) {
  StrongArena(4);
  opponent.hp = 1;
  opponent.state = 5;
  opponent.x = 520;
  // This is 48 px below her standing height of 300, deep enough in the spikes for one update to
  // hurt her.
  opponent.y = 348;
  UpdateOpponent();
  EXPECT_EQ(opponent.hp, 0);
  EXPECT_EQ(opponent.blink, 0.9);
  // The player is at 176, to her left, so away means right. The next test puts her at 60 and
  // expects the other sign.
  EXPECT_EQ(opponent.vx, 300);
  EXPECT_EQ(opponent.vy, -300);
  EXPECT_EQ(commentEvent, 54);
  ASSERT_EQ(StepUntil(0, 64 * 3), 116);
  EXPECT_EQ(roundClearTime, 0.1);
}

TEST(Strong, FallEventsAreNotRaisedForADownedPlayer) {
  const int32_t hps[] = {2, 1};
  for (int32_t hp : hps) {
    StrongArena(4);
    player.hp = 0;
    opponent.hp = hp;
    opponent.state = 5;
    opponent.x = 60;
    opponent.y = 348;
    UpdateOpponent();
    EXPECT_EQ(opponent.hp, hp - 1);
    EXPECT_EQ(commentShown, 0);
    if (hp == 1) {
      EXPECT_EQ(opponent.vx, -300);
    }
  }
}

TEST(Strong, LandingTooLowStopsThePairAtTheBorderWall) {
  // At a low frame rate her leap can end with her feet in row 12, where the
  // floor has no empty cell: the border wall stops the pair inside the arena.
  struct Case {
    int32_t facing;
    double boulderX;
  };
  // The boulder's leading point stops in the last inner column.
  const Case cases[] = {{FacingLeft, 32 + 2 - 96}, {FacingRight, 607 + 2}};
  for (const Case& c : cases) {
    StrongArena(4);
    // Her feet are at 332 + 52 = 384, the top of row 12. A step is now 1.5 px, and neither the 334
    // px to the left stop nor the 337 px to the right one is a whole number of steps, so the exact
    // x shows that the wall sets the final place. Unstopped, 60 s at 24 px/s would be 1440 px.
    opponent.y = 332;
    Pushing(c.facing, 272);
    frameDt = 1.0 / 16;
    for (int i = 0; i < 16 * 60; ++i) UpdateOpponent();
    EXPECT_EQ(opponent.state, 4);
    EXPECT_EQ(boulder.x, c.boulderX);
    EXPECT_GE(opponent.x, 0);
    EXPECT_LE(opponent.x + opponent.w, 640);
  }
}

TEST(Strong, BoulderFadesEvenWhileSheIsGoneAndOnlyInHerMatch) {
  StrongArena(4);
  opponent.state = 0;
  boulder.state = 4;
  // One step of 2.1875 takes 6 below 5, so a boulder that is updated at all vanishes in this
  // frame. The second half starts from 6 as well, to show that there it is not updated.
  boulder.timer = 6;
  UpdateOpponent();
  EXPECT_EQ(boulder.state, 0);

  StrongArena(4);
  opponentId = OpponentCloudFist;
  opponent.kind = OpponentCloudFist;
  boulder.state = 3;
  boulder.timer = 6;
  boulder.y = 100;
  UpdateOpponent();
  EXPECT_EQ(boulder.state, 3);
  EXPECT_EQ(boulder.y, 100);
}

TEST(Strong, SwordProofHerHitFlashKeepsOnlyHerTouchAway) {
  StrongArena(4);
  // At 1.0 the player can be touched, unlike with the 0.5 of the arena's setup, so it is her own
  // flash that keeps the touch away.
  player.blink = 1.0;
  opponent.blink = 0.5;
  opponent.x = player.x;
  opponent.y = player.y;
  UpdateOpponent();
  EXPECT_EQ(player.hp, 1);
  EXPECT_GT(opponent.timer, 0);  // she stands and counts on
}

}  // namespace
