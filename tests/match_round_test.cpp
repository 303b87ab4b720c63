// The round set-up: the run's position turned into a fresh round.
#include <gtest/gtest.h>

#include <cstdlib>

#include "flow/commentary.h"
#include "match/random.h"
#include "match/round.h"
#include "match/state.h"

namespace {

// A run with `opponent` at match position `index` and the others around her.
void SetRun(int32_t mode, int32_t index, int32_t attempt, int32_t opponent) {
  playMode = mode;
  matchIndex = index;
  matchAttempt = attempt;
  // The other opponents go into the free positions in rising order, stepping over the one placed
  // by hand. With opponent 0 at index 1 the order starts 1, 0, 2. With both arguments in range the
  // result is a permutation, so no opponent turns up twice in the run.
  int32_t next = 0;
  for (int i = 0; i < kOpponentCount; ++i) {
    if (i == index) {
      matchOrder[i] = opponent;
      continue;
    }
    // One step is enough, because next only rises and so meets the opponent's number once.
    if (next == opponent) next += 1;
    matchOrder[i] = next++;
  }
}

TEST(RandomInt, StaysWithinItsBounds) {
  std::srand(7);
  for (int i = 0; i < 2000; ++i) {
    int32_t v = RandomInt(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 4);
  }
  EXPECT_EQ(RandomInt(3, 3), 3);
  // An inverted range yields 0, which here lies outside both bounds, so a caller can't count on
  // the result being near its arguments.
  EXPECT_EQ(RandomInt(4, 3), 0);
}

TEST(RandomInt, ReachesBothEnds) {
  std::srand(11);
  bool sawLo = false, sawHi = false;
  // In 500 draws from six values, missing either end by chance is next to impossible, so a failure
  // points to an end being left out of the range.
  for (int i = 0; i < 500; ++i) {
    int32_t v = RandomInt(1, 6);
    sawLo = sawLo || v == 1;
    sawHi = sawHi || v == 6;
  }
  EXPECT_TRUE(sawLo);
  EXPECT_TRUE(sawHi);
}

TEST(ShuffleOpponentOrder, IsAlwaysAPermutation) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::srand(seed);
    ShuffleOpponentOrder();
    // In-range entries with no repeats, as many as there are opponents, must name every opponent
    // once. The range checks come first and are fatal because the value then indexes seen.
    bool seen[kOpponentCount] = {};
    for (int i = 0; i < kOpponentCount; ++i) {
      ASSERT_GE(matchOrder[i], 0);
      ASSERT_LT(matchOrder[i], kOpponentCount);
      ASSERT_FALSE(seen[matchOrder[i]]) << "seed " << seed;
      seen[matchOrder[i]] = true;
    }
  }
}

TEST(ResetRound, FirstCommentaryByOpponentPositionAndAttempt) {
  struct Case {
    int32_t opponent, index, attempt, event;
  };
  // On a first attempt the event depends on both opponent and position: the doll user gives 2 at
  // position 1, 67 at 2 and 3, and 68 at 4 and 5. From the second attempt on, CommentNextAttempt
  // replaces all of that, even at position 0.
  const Case cases[] = {
      {OpponentDollUser, 0, 1, CommentOpening},
      {OpponentDollUser, 1, 1, 2},
      {OpponentDollUser, 2, 1, 67},
      {OpponentDollUser, 3, 1, 67},
      {OpponentDollUser, 4, 1, 68},
      {OpponentDollUser, 5, 1, 68},
      {OpponentDoorGuard, 0, 1, CommentOpening},
      {OpponentDoorGuard, 3, 1, 1},
      {OpponentCloudFist, 5, 1, 6},
      {OpponentHistory, 2, 1, 3},
      {OpponentDollUser, 4, 2, CommentNextAttempt},
      {OpponentHider, 0, 2, CommentNextAttempt},
      {OpponentStrong, 5, 21, CommentNextAttempt},
  };
  for (const Case& c : cases) {
    SetRun(ModeNormal, c.index, c.attempt, c.opponent);
    // Both start at values the reset must change, so the checks for 1 and 0 can't pass on
    // leftovers.
    commentShown = 0;
    commentTimer = 3;
    ResetRound();
    EXPECT_EQ(opponentId, c.opponent);
    EXPECT_EQ(commentEvent, c.event) << "opponent " << c.opponent << " at " << c.index
                                     << " attempt " << c.attempt;
    EXPECT_EQ(commentShown, 1);
    EXPECT_EQ(commentTimer, 0);
  }
}

TEST(ResetRound, BonusAndExtraHitPointsByAttempt) {
  struct Case {
    int32_t mode, index, attempt;
    double bonus;
    int32_t hp;
  };
  // The rows fit a bonus of 500 times (index + 2 - attempt), never below 0 and doubled in hidden
  // mode: index 2 on attempt 2 gives 2 * 500 = 1000. Hit points fit 1 + (attempt - 1) / 10 in
  // whole numbers, so attempt 10 still gives 1, 11 gives 2 and 21 gives 3.
  const Case cases[] = {
      {ModeNormal, 0, 1, 500, 1},     {ModeHidden, 0, 1, 1000, 1},
      {ModeNormal, 5, 1, 3000, 1},    {ModeHidden, 5, 1, 6000, 1},
      {ModeNormal, 2, 1, 1500, 1},    {ModeNormal, 2, 2, 1000, 1},
      {ModeNormal, 2, 3, 500, 1},     {ModeNormal, 2, 4, 0, 1},
      {ModeNormal, 2, 9, 0, 1},       {ModeHidden, 2, 1, 3000, 1},
      {ModeHidden, 2, 2, 2000, 1},    {ModeHidden, 2, 3, 1000, 1},
      {ModeHidden, 2, 4, 0, 1},       {ModeNormal, 0, 10, 0, 1},
      {ModeNormal, 0, 11, 0, 2},      {ModeNormal, 5, 20, 0, 2},
      {ModeNormal, 5, 21, 0, 3},
  };
  for (const Case& c : cases) {
    SetRun(c.mode, c.index, c.attempt, OpponentDoorGuard);
    ResetRound();
    EXPECT_EQ(roundBonus, c.bonus) << "index " << c.index << " attempt " << c.attempt;
    EXPECT_EQ(player.hp, c.hp) << "attempt " << c.attempt;
  }
}

TEST(ResetRound, CommonSetUpFieldsAndBorder) {
  for (int32_t opp = 0; opp < kOpponentCount; ++opp) {
    SetRun(ModeNormal, 1, 1, opp);
    // Filling the map with spikes first means that a border tile the reset fails to write shows up
    // as a mismatch, whichever opponent's layout is built.
    for (int c = 0; c < kMapColumns; ++c)
      for (int r = 0; r < kMapRows; ++r) tileMap[c][r] = TileSpikes;
    objects[5].state = 3;
    objects[5].blink = 0.2;
    lifts[2].carrying = 1;
    doorKeys[1].state = 1;
    score = 1234;
    displayScore = 1;
    ResetRound();
    for (int c = 0; c < kMapColumns; ++c) {
      EXPECT_EQ(tileMap[c][0], TileWall);
      EXPECT_EQ(tileMap[c][kMapRows - 1], TileWall);
    }
    for (int r = 0; r < kMapRows; ++r) {
      EXPECT_EQ(tileMap[0][r], TileWall);
      EXPECT_EQ(tileMap[kMapColumns - 1][r], TileWall);
    }
    EXPECT_EQ(objects[5].blink, 1.0);
    EXPECT_EQ(lifts[2].carrying, 0);
    // The shown score jumps straight to the real one instead of counting up from its old value.
    EXPECT_EQ(displayScore, 1234);
    // EXPECT_EQ compares doubles exactly, so the reset has to assign this very value; one reached
    // by adding up steps could miss it.
    EXPECT_EQ(timeLeft, 100.1);
    EXPECT_EQ(roundIntroTime, 0.1);
    EXPECT_EQ(bannerAlpha, 0);
    EXPECT_EQ(reporter.x, 548);
    EXPECT_EQ(reporter.y, 424);
    EXPECT_EQ(player.w, 32);
    EXPECT_EQ(player.blink, 1.0);
    for (int i = 0; i < kCommentEventCount; ++i) ASSERT_EQ(commentUnseen[i], 1);
  }
}

TEST(ResetRound, KeepsThePlayersFallSpeed) {
  SetRun(ModeNormal, 0, 1, OpponentDoorGuard);
  // A reset that cleared the whole player record would fail here.
  player.vy = -321.5;
  ResetRound();
  EXPECT_EQ(player.vy, -321.5);
}

TEST(ResetRound, RetryTurnsLivePickupsSpent) {
  // The layout decides which pickups it lays; a retry keeps them on show
  // without paying, and leaves out those it leaves out.
  int32_t first[kPickupCount] = {};
  int live = 0;
  // Attempt 1 has to come first: it records the states that attempts 2 and 5 are both compared
  // with.
  for (int32_t attempt : {1, 2, 5}) {
    SetRun(ModeNormal, 0, attempt, OpponentDoorGuard);
    ResetRound();
    for (int i = 0; i < kPickupCount; ++i) {
      if (attempt == 1) {
        EXPECT_NE(pickups[i].state, PickupSpent);
        first[i] = pickups[i].state;
        if (first[i] == PickupLive) live += 1;
      } else {
        EXPECT_NE(pickups[i].state, PickupLive);
        // Only live pickups change, to spent; a pickup in any other state must come back in that
        // same state.
        EXPECT_EQ(pickups[i].state, first[i] == PickupLive ? PickupSpent : first[i]) << i;
      }
    }
  }
  EXPECT_GT(live, 0);  // the arena lays some, or this proves nothing
}

}  // namespace
