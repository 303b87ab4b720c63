// The cloud-fist opponent: her patrol, her volleys of fists by tier, and the
// smashes with which she answers a hit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "flow/clock.h"
#include "match/opponents.h"
#include "match/random.h"
#include "match/state.h"
#include "tests/support/match_arena.h"

namespace {

// Slots 0 to 2 hold the fists and 3 to 6 the smashes. She starts in state 1 with her timer at 3.0,
// two seconds short of a volley. The frame step of 1/64 s is exact in binary, so timers add up
// without rounding and the tests can compare frame counts and positions for plain equality.
void CloudFistArena(int32_t index, int32_t hp) {
  BuildEmptyArena(0);
  ClearMatchRecords();
  for (int i = 0; i <= 2; ++i) objects[i].kind = KindFist;
  for (int i = 3; i <= 6; ++i) objects[i].kind = KindFistSmash;
  opponentId = OpponentCloudFist;
  matchIndex = index;
  playMode = ModeNormal;
  PlacePlayerStanding(64, 304);
  opponent.kind = OpponentCloudFist;
  opponent.state = 1;
  opponent.hp = hp;
  opponent.blink = 1.0;
  opponent.x = 304;
  opponent.y = 48;
  opponent.w = 32;
  opponent.h = 48;
  opponent.facing = FacingLeft;
  opponent.timer = 3.0;
  opponent.vx = -16;
  opponent.vy = 20;
  frameDt = 1.0 / 64;
}

// A volley shows as the timer falling back to 0. The check comes after each step, so a timer that
// starts at 0 does not count as one; -1 means none came within the limit.
int StepUntilVolley(int limit) {
  for (int i = 1; i <= limit; ++i) {
    UpdateOpponent();
    if (opponent.timer == 0) return i;
  }
  return -1;
}

struct VolleyCase {
  const char* name;
  int32_t matchIndex;
  int32_t hp;
  // Whether slot 1 is sent; slots 0 and 2 are expected in each case.
  bool middleSent;
};

void PrintTo(const VolleyCase& c, std::ostream* os) { *os << c.name; }

const VolleyCase volleys[] = {
    {"LowNeverSendsTheMiddleFist", 0, 1, false},
    {"MiddleHoldsItBackAtTwo", 2, 2, false},
    {"MiddleSendsItAtOne", 3, 1, true},
    {"TopAlwaysSendsIt", 4, 3, true},
    {"TopAtOne", 5, 1, true},
    {"HiddenIsTop", 0, 3, true},
};

class Volley : public ::testing::TestWithParam<VolleyCase> {};

TEST_P(Volley, FirstFromTheRightTwoSecondsInThenFromTheLeft) {
  const VolleyCase& c = GetParam();
  CloudFistArena(c.matchIndex, c.hp);
  // The hidden-mode case shares match index 0 with the low tier and is told apart by its 3 hit
  // points, so a new row with that pair would run hidden too.
  if (c.matchIndex == 0 && c.hp == 3) playMode = ModeHidden;
  // From 3.0 the timer reaches exactly 5.0 after 128 frames, which is not yet past it, so the
  // volley comes on frame 129.
  EXPECT_EQ(StepUntilVolley(64 * 3), 129);
  for (int i = 0; i < 3; ++i) {
    const Actor& fist = objects[i];
    bool sent = i != 1 || c.middleSent;
    EXPECT_EQ(fist.state, sent ? 1 : 0) << i;
    if (!sent) continue;
    EXPECT_EQ(fist.facing, FacingLeft);
    // Each slot starts 192 px further out and 96 px higher: x 640, 832, 1024 and y 296, 200, 104.
    EXPECT_EQ(fist.x, 640 + 192 * i);
    EXPECT_EQ(fist.y, 296 - 96 * i);
    EXPECT_EQ(fist.vx, 32);
    EXPECT_EQ(fist.param1, 192);
  }
  // timer2 picks the side: at 0 the volley comes from the right and leaves 1, at 1 it comes from
  // the left and leaves 0.
  EXPECT_EQ(opponent.timer2, 1.0);

  // Frees the slots, since a fist still in flight would be passed over in the second volley.
  for (Actor& a : objects) a.state = 0;
  EXPECT_EQ(StepUntilVolley(64 * 6), 321);  // past 5.0 from 0
  for (int i = 0; i < 3; ++i) {
    const Actor& fist = objects[i];
    bool sent = i != 1 || c.middleSent;
    EXPECT_EQ(fist.state, sent ? 1 : 0) << i;
    if (!sent) continue;
    EXPECT_EQ(fist.facing, FacingRight);
    EXPECT_EQ(fist.x, -56 - 192 * i);
    EXPECT_EQ(fist.y, 264 - 96 * i);
  }
  EXPECT_EQ(opponent.timer2, 0.0);
}

INSTANTIATE_TEST_SUITE_P(CloudFist, Volley, ::testing::ValuesIn(volleys),
                         [](const ::testing::TestParamInfo<VolleyCase>& info) {
                           return info.param.name;
                         });

// Her timer stands at 5.0, so the next step launches. Slot 0 keeps its place because it is in
// flight, yet slot 2 is filled: a busy slot does not cancel the volley.
TEST(CloudFist, AFistStillFlyingIsNotSentAgain) {
  CloudFistArena(4, 3);
  objects[0].state = 1;
  objects[0].x = 100;
  objects[0].y = 50;
  opponent.timer = 5.0;
  UpdateOpponent();
  EXPECT_EQ(objects[0].x, 100);
  EXPECT_EQ(objects[0].y, 50);
  EXPECT_EQ(objects[2].state, 1);
  EXPECT_EQ(opponent.timer, 0);
}

TEST(CloudFist, PatrolTurnsAtTheSidesAndFacesThePlayer) {
  CloudFistArena(4, 3);
  opponent.x = 544;
  opponent.vx = 16;
  UpdateOpponent();
  EXPECT_EQ(opponent.vx, -16);
  opponent.x = 64;
  UpdateOpponent();
  EXPECT_EQ(opponent.vx, 16);
  player.x = opponent.x + 1;
  UpdateOpponent();
  EXPECT_EQ(opponent.facing, FacingRight);
  // The player stands exactly where this step of 0.25 px takes her. Facing is judged after the
  // move, and an equal x counts as left.
  player.x = opponent.x + 16 / 64.0;
  UpdateOpponent();
  EXPECT_EQ(opponent.facing, FacingLeft);
}

TEST(CloudFist, BobsAboutSixteen) {
  CloudFistArena(4, 3);
  double low = 1e9, high = -1e9;
  for (int i = 0; i < 64 * 20; ++i) {
    UpdateOpponent();
    if (opponent.y < low) low = opponent.y;
    if (opponent.y > high) high = opponent.y;
  }
  EXPECT_LT(low, 16);
  EXPECT_GT(high, 16);
}

struct SmashCase {
  const char* name;
  int32_t matchIndex;
  int32_t hp;
  // The last smash slot used: 6 for four smashes, 4 for two.
  int last;
  double lowest, highest;  // where the first smash may start
};

void PrintTo(const SmashCase& c, std::ostream* os) { *os << c.name; }

const SmashCase smashes[] = {
    {"TopLastHitPointFour", 4, 1, 6, 32, 272},
    {"TopTwo", 4, 2, 4, 128, 368},
    {"MiddleTwo", 2, 1, 4, 128, 368},
    {"LowTwo", 0, 1, 4, 128, 368},
};

class Smash : public ::testing::TestWithParam<SmashCase> {};

TEST_P(Smash, HitAnsweredAfterHalfASecond) {
  const SmashCase& c = GetParam();
  for (unsigned seed = 1; seed <= 10; ++seed) {
    CloudFistArena(c.matchIndex, c.hp);
    opponent.state = 2;
    opponent.timer = 0;
    std::srand(seed);
    // Reads the draw ahead, then reseeds so that the update makes the same one.
    int32_t draw = RandomInt(1, 16);
    std::srand(seed);
    int frames = 0;
    while (opponent.state == 2 && frames < 64) {
      UpdateOpponent();
      ++frames;
    }
    EXPECT_EQ(frames, 29);
    EXPECT_EQ(opponent.state, 3);
    EXPECT_EQ(opponent.timer, 0);
    double first = objects[3].x;
    // A draw of 5 puts the first smash at 96 when four come and at 192 when two do. The extremes 1
    // and 16 give 32 to 272 and 128 to 368, the bounds in the table.
    EXPECT_EQ(first, 16 * draw + 16 + (c.last == 6 ? 0 : 96));
    EXPECT_GE(first, c.lowest);
    EXPECT_LE(first, c.highest);
    for (int i = 3; i <= 6; ++i) {
      const Actor& smash = objects[i];
      if (i > c.last) {
        EXPECT_EQ(smash.state, 0);
        continue;
      }
      EXPECT_EQ(smash.state, (i == 3 || i == 5) ? 1 : 2);
      EXPECT_EQ(smash.x, first + 96 * (i - 3));
      EXPECT_EQ(smash.y, -56);
      EXPECT_EQ(smash.vy, 64);
      EXPECT_EQ(smash.param2, 192);
      EXPECT_EQ(smash.timer, 0);
    }
    EXPECT_EQ(objects[0].state, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(CloudFist, Smash, ::testing::ValuesIn(smashes),
                         [](const ::testing::TestParamInfo<SmashCase>& info) {
                           return info.param.name;
                         });

// Slot 3 is busy, so it stays put and no position is drawn. The others are still spaced from its x
// of 200: 296 for slot 4 and 200 + 288 = 488 for slot 6.
TEST(CloudFist, BusyFirstSmashSpacesTheOthersFromWhereItIs) {
  CloudFistArena(4, 1);
  objects[3].state = 1;
  objects[3].x = 200;
  objects[3].y = 300;
  opponent.state = 2;
  opponent.timer = 0.9;
  std::srand(2);
  int next = std::rand();
  std::srand(2);
  UpdateOpponent();
  EXPECT_EQ(std::rand(), next) << "no draw without the first smash";
  EXPECT_EQ(objects[3].y, 300);
  EXPECT_EQ(objects[4].x, 296);
  EXPECT_EQ(objects[6].x, 488);
}

TEST(CloudFist, RecoversASecondAfterTheSmashes) {
  CloudFistArena(4, 2);
  opponent.state = 3;
  opponent.timer = 0;
  opponent.timer2 = 0;
  // 64 frames bring the timer to exactly 1.0, which is not past it; the 65th ends the recovery.
  for (int i = 0; i < 64; ++i) UpdateOpponent();
  EXPECT_EQ(opponent.state, 3);
  UpdateOpponent();
  EXPECT_EQ(opponent.state, 1);
  EXPECT_EQ(opponent.timer, 0);
  // The first volley after a hit comes from the right, 5 s on.
  EXPECT_EQ(StepUntilVolley(64 * 6), 321);
  EXPECT_EQ(objects[0].facing, FacingLeft);
}

}  // namespace
