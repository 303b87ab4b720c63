// One round against each opponent, played from its set-up to its end through
// the match update alone, with scripted input and a fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "flow/scene.h"
#include "host/input.h"
#include "match/match.h"
#include "match/round.h"
#include "match/state.h"
#include "tests/support/match_arena.h"

namespace {

constexpr int kNoDownEvent = -1;
constexpr int kRoundFrameLimit = 64 * 200;

void SetUpMatch(int32_t opp, int32_t index, unsigned seed) {
  std::srand(seed);
  for (int32_t& o : matchOrder) o = opp;
  playMode = ModeNormal;
  matchIndex = index;
  matchAttempt = 1;
  score = 0;
  currentScene = SceneMatch;
  fadeState = FadeNone;
  nextScene = SceneMatch;
  ReleaseAllInput();
  frameDt = 1.0 / 64;
  ResetRound();
}

struct Keys {
  uint8_t left, right, jump, sword;
};

// What the input poll does: held flags as given, latches cleared on release.
void Hold(const Keys& k) {
  heldLeft = k.left;
  heldRight = k.right;
  heldButton1 = k.jump;
  heldButton2 = k.sword;
  if (!k.left) latchLeft = 0;
  if (!k.right) latchRight = 0;
  if (!k.jump) latchButton1 = 0;
  if (!k.sword) latchButton2 = 0;
}

struct RoundEnd {
  bool won;          // the clear tally ran
  int frames;        // until the next scene was asked for
  int downEvent;     // the event of the frame she was downed, if any
  bool downed;
};

// Plays until the round asks for its next scene; `script` chooses the keys
// of each frame from what it sees.
template <typename Script>
RoundEnd PlayRound(Script script) {
  RoundEnd end{false, 0, kNoDownEvent, false};
  while (fadeState != FadeOut && end.frames < kRoundFrameLimit) {
    Hold(script(end.frames));
    int32_t eventBefore = commentEvent;
    bool wasDown = player.hp == 0;
    UpdateMatch();
    if (!wasDown && player.hp == 0) {
      end.downed = true;
      if (commentEvent != eventBefore) end.downEvent = commentEvent;
    }
    if (roundClearTime != 0) end.won = true;
    ++end.frames;
  }
  return end;
}

Keys StandStill(int) { return Keys{}; }

// A round lost asks for the same match again.
void ExpectRetry(const RoundEnd& end, int32_t index) {
  EXPECT_LT(end.frames, kRoundFrameLimit);
  EXPECT_FALSE(end.won);
  EXPECT_TRUE(end.downed);
  EXPECT_EQ(fadeState, FadeOut);
  EXPECT_EQ(nextScene, SceneMatch);
  EXPECT_EQ(matchIndex, index);
  EXPECT_EQ(matchAttempt, 1);
  EXPECT_EQ(roundLostTime, 0);
}

// Something live at her feet within reach on either side.
bool ThreatNear(double reach) {
  for (const Actor& d : objects) {
    if (d.state == 0 || d.kind == KindNone || d.hp == 0) continue;
    if (d.y + d.h <= player.y + 16 || d.y >= player.y + player.h) continue;
    double ahead = d.x - (player.x + player.w);
    double behind = player.x - (d.x + d.w);
    if ((ahead > -8 && ahead < reach) || (behind > -8 && behind < reach)) return true;
  }
  return false;
}

// The doll user, first match: she throws from the far end of the middle
// floor. The player runs at her, leaping the dolls and the crawling orb,
// strikes her down and runs clear of the orb while she falls.
TEST(Rounds, DollUserIsKnockedOutAndTheMatchIsWon) {
  SetUpMatch(OpponentDollUser, 0, 1);
  int dollsThrown = 0;
  RoundEnd end = PlayRound([&](int frame) {
    for (int i = 3; i <= 6; ++i) {
      if (objects[i].state == 2 && objects[i].timer == 255 && objects[i].x < 100) ++dollsThrown;
    }
    Keys k{};
    bool standing = opponent.hp != 0;
    double apart = std::fabs(opponent.x - player.x);
    k.left = standing && apart > 40;
    k.right = !standing;
    k.jump = standing && ThreatNear(40) && frame % 2 == 0;
    k.sword = standing && apart < 60 && frame % 8 < 4;
    return k;
  });
  EXPECT_TRUE(end.won);
  EXPECT_FALSE(end.downed);
  EXPECT_GT(dollsThrown, 0);
  EXPECT_EQ(opponent.state, 0);
  EXPECT_EQ(player.hp, 1);
  EXPECT_EQ(nextScene, SceneMatch);
  EXPECT_EQ(matchIndex, 1);
  EXPECT_EQ(matchAttempt, 0);
  EXPECT_GT(score, 500);  // the round bonus and the time left
}

// The door guard's first match: her door stands open from the start. The
// player, set down on the top level near its right end, walks left along the
// row of blocks above the guard's descent and steps into the doorway.
TEST(Rounds, DoorGuardMatchIsWonAtTheOpenDoor) {
  SetUpMatch(OpponentDoorGuard, 0, 1);
  ASSERT_EQ(door.state, DoorOpen);
  player.x = 544;
  player.y = 48;  // feet on row 3, the door's sill
  double clearX = 0;
  double clearY = 0;
  int32_t clearEvent = -1;
  RoundEnd end = PlayRound([&](int) {
    if (roundClearTime != 0 && clearEvent < 0) {
      clearEvent = commentEvent;
      clearX = player.x;
      clearY = player.y;
    }
    Keys k{};
    k.left = 1;
    return k;
  });
  EXPECT_TRUE(end.won);
  EXPECT_FALSE(end.downed);
  EXPECT_EQ(clearEvent, 29);
  // the door's bottom middle (320, 96) within her foot line
  EXPECT_GT(clearX + 25, 320);
  EXPECT_LT(clearX + 7, 320);
  EXPECT_EQ(clearY, 48);
  EXPECT_EQ(opponent.hp, HpImmune);
  EXPECT_EQ(player.hp, 1);
  EXPECT_EQ(nextScene, SceneMatch);
  EXPECT_EQ(matchIndex, 1);
  EXPECT_EQ(matchAttempt, 0);
  EXPECT_GT(score, 500);  // the round bonus and the time left
}

// The door guard comes down to the floor and charges the player standing
// at her start.
TEST(Rounds, DoorGuardChargesTheWaitingPlayerDown) {
  SetUpMatch(OpponentDoorGuard, 0, 1);
  RoundEnd end = PlayRound(StandStill);
  ExpectRetry(end, 0);
  EXPECT_EQ(end.downEvent, 21);
}

// The history opponent's wave takes the block pair from under the player
// and turns the floor below it to spikes, which down her.
TEST(Rounds, HistoryWaveDropsThePlayerOntoTheSpikes) {
  SetUpMatch(OpponentHistory, 0, 1);
  RoundEnd end = PlayRound(StandStill);
  ExpectRetry(end, 0);
  EXPECT_EQ(end.downEvent, 14);
  EXPECT_EQ(tileMap[9][8], TileEmpty);  // her pair has moved on since
}

// In the hider's second-match arena the misfortune god drifts in after 8 s
// and its orbs, pulled to and fro about it, catch the player without a word.
TEST(Rounds, HidersMisfortuneOrbsDownThePlayer) {
  SetUpMatch(OpponentHider, 1, 1);
  RoundEnd end = PlayRound(StandStill);
  ExpectRetry(end, 1);
  EXPECT_EQ(end.downEvent, kNoDownEvent);
  EXPECT_GT(end.frames, 8 * 64);
  EXPECT_EQ(objects[2].kind, KindMisfortuneOrb);
  EXPECT_EQ(objects[8].kind, KindMisfortuneOrb);
  EXPECT_EQ(objects[9].kind, KindMisfortuneOrb);
}

// The strong opponent's laps bring her through the player standing at her
// start.
TEST(Rounds, StrongOpponentFliesIntoThePlayer) {
  SetUpMatch(OpponentStrong, 0, 1);
  RoundEnd end = PlayRound(StandStill);
  ExpectRetry(end, 0);
  EXPECT_EQ(end.downEvent, 65);
}

// The cloud-fist opponent's first volley comes in from the right at the
// player's height.
TEST(Rounds, CloudFistsPunchThePlayerDown) {
  SetUpMatch(OpponentCloudFist, 0, 1);
  RoundEnd end = PlayRound(StandStill);
  ExpectRetry(end, 0);
  EXPECT_EQ(end.downEvent, 58);
}

}  // namespace
