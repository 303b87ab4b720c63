// The roaming hazards: when and where they come in, what each does on its
// way across, the frost's ice and the umbrella ghost's rain.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "match/random.h"
#include "tests/support/object_arena.h"

namespace {

// Drives one roaming hazard through the shared globals, from its spawn to its exit. SpawnNow
// leaves less than a frame on hazardCountdown, so one SpawnRoamingHazard call sends the hazard in;
// UpdateObjects then moves it and the raindrops frame by frame until RunUntilState sees the state
// a test waits for. The table tests call SetUp again for every row, because the rows of one test
// share the same globals. Where the game draws random numbers, a test seeds std::srand, lets the
// game draw, then seeds alike and repeats the draws in the same order.
class Hazards : public ObjectArena {
 protected:
  void SetUp() override {
    ObjectArena::SetUp();
    matchIndex = 1;  // the second match: the first with a hazard
    PutPlayer(400, 336);
  }

  // Sends the current opponent's hazard in at once.
  static Actor& SpawnNow() {
    // Half a frame: a call takes 1/64 s off the countdown, so the first one brings it to -1/128
    // and the hazard comes in.
    hazardCountdown = 1.0 / 128;
    SpawnRoamingHazard();
    return roamingHazard;
  }

  // Runs the objects until the hazard is in the given state (or gone).
  static int RunUntilState(int32_t state, int limit = 64 * 60) {
    // The limit is 60 s at 64 frames a second. A hazard that leaves early or hits the limit also
    // ends the run, so callers check the state afterwards.
    int frames = 0;
    while (roamingHazard.state != state && roamingHazard.state != 0 && frames < limit) {
      UpdateObjects();
      ++frames;
    }
    return frames;
  }
};

// ---- The spawn -------------------------------------------------------------------------

struct SpawnCase {
  const char* name;
  int32_t opponent;
  double playerX;  // centre at playerX + 16
  int32_t kind;
  int32_t facing;
  double x, vx, vy, param2, timer2;
  double countdown;
};

// The player's centre decides the side: 400 + 16 = 416 is right of 320, so the hazard comes from
// the left. At 304 + 16 = 320 exactly it comes from the right, so the middle counts as the left
// half. Frost is the one row pair whose speeds differ by side, 200 against -180. The history
// opponent has no row because her hazard's velocity depends on where the player stands.
const SpawnCase spawnCases[] = {
    {"darkness from the left", OpponentDoorGuard, 400, KindDarkness, FacingRight, -96, 64, 32, 40, 5, 35},
    {"darkness from the right", OpponentDoorGuard, 100, KindDarkness, FacingLeft, 704, -64, 32, 40, 5, 35},
    {"frost from the left", OpponentDollUser, 400, KindFrost, FacingRight, -32, 200, 200, -95, 0, 999},
    {"frost from the right", OpponentDollUser, 100, KindFrost, FacingLeft, 640, -180, 200, -95, 0, 999},
    {"god from the left", OpponentHider, 400, KindMisfortuneGod, FacingRight, -32, 40, 30, -95, 0, 25},
    {"god from the right", OpponentHider, 100, KindMisfortuneGod, FacingLeft, 640, -40, 30, -95, 0, 25},
    {"bucket from the left", OpponentStrong, 400, KindBucketGhost, FacingRight, -32, 68, -70, 200, 0, 20},
    {"bucket from the right", OpponentStrong, 100, KindBucketGhost, FacingLeft, 640, -68, -70, 200, 0, 20},
    {"umbrella from the left", OpponentCloudFist, 400, KindUmbrellaGhost, FacingRight, -32, 160, 200, -125, 0, 50},
    {"umbrella, player's centre at 320", OpponentCloudFist, 304, KindUmbrellaGhost, FacingLeft, 640, -160, 200, -125, 0, 50},
};

TEST_F(Hazards, EachOpponentSendsItsOwnHazardFromTheSideAwayFromThePlayer) {
  for (const SpawnCase& c : spawnCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    opponentId = c.opponent;
    PutPlayer(c.playerX, 336);
    // Leftovers of an earlier hazard: the spawn has to write timer and timer3 back to 0 and blink
    // to 1.0, not just the fields that differ by kind.
    roamingHazard.timer = 4;
    roamingHazard.timer3 = 2;
    roamingHazard.blink = 0.5;
    Actor& h = SpawnNow();
    EXPECT_EQ(h.kind, c.kind);
    // Ties the kind numbers to the opponent numbers, ten apart: opponent 2 has kind 39.
    // Renumbering either enum breaks this.
    EXPECT_EQ(h.kind, 19 + 10 * c.opponent);
    EXPECT_EQ(h.state, 1);
    EXPECT_EQ(h.hp, HpUnhittable);
    EXPECT_EQ(h.blink, 1.0);
    EXPECT_EQ(h.w, 32);
    EXPECT_EQ(h.h, 32);
    EXPECT_EQ(h.facing, c.facing);
    EXPECT_EQ(h.x, c.x);
    EXPECT_EQ(h.y, 0);
    EXPECT_DOUBLE_EQ(h.vx, c.vx);
    EXPECT_DOUBLE_EQ(h.vy, c.vy);
    EXPECT_EQ(h.param2, c.param2);
    EXPECT_EQ(h.timer, 0);
    EXPECT_EQ(h.timer2, c.timer2);
    EXPECT_EQ(h.timer3, 0);
    EXPECT_EQ(hazardCountdown, c.countdown);
    EXPECT_EQ(commentEvent, 7 + c.opponent);
  }
}

// The aim runs from the spawn corner (640, 0) to the player's corner, not between centres, and is
// taken once at the spawn.
TEST_F(Hazards, TheInsectAimsOnceAtThePlayer) {
  opponentId = OpponentHistory;
  PutPlayer(100, 336);
  Actor& h = SpawnNow();
  EXPECT_EQ(h.kind, KindInsect);
  EXPECT_EQ(h.x, 640);
  EXPECT_EQ(hazardCountdown, 15);
  double dx = 100 - 640.0;
  double dy = 336;
  // With dx -540 and dy 336 the distance is exactly 636, so the velocity is about (-297.2, 184.9),
  // which has length 350.
  double d = std::sqrt(dx * dx + dy * dy);
  EXPECT_DOUBLE_EQ(h.vx, dx * 350 / d);
  EXPECT_DOUBLE_EQ(h.vy, dy * 350 / d);
  double vx = h.vx;
  double vy = h.vy;
  // The player moves far off before the first update; a hazard that steered after her would change
  // its velocity here.
  PutPlayer(500, 48);
  UpdateObjects();
  EXPECT_EQ(h.vx, vx);
  EXPECT_EQ(h.vy, vy);
  EXPECT_EQ(h.x, 640 + vx / 64);
}

struct MatchCase {
  int32_t mode;
  int32_t matchIndex;
  bool hasHazard;
};

// In normal mode the odd indexes have a hazard. The hidden rows use even indexes on purpose, the
// ones normal mode refuses.
const MatchCase matchCases[] = {
    {ModeNormal, 0, false}, {ModeNormal, 1, true}, {ModeNormal, 2, false},
    {ModeNormal, 3, true},  {ModeNormal, 4, false}, {ModeNormal, 5, true},
    {ModeHidden, 0, true},  {ModeHidden, 2, true},  {ModeHidden, 4, true},
};

TEST_F(Hazards, OnlyTheSecondFourthAndSixthMatchOrAnyHiddenMatchHaveOne) {
  for (const MatchCase& c : matchCases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", match " << c.matchIndex);
    SetUp();
    playMode = c.mode;
    matchIndex = c.matchIndex;
    opponentId = OpponentHider;
    hazardCountdown = 8.0;
    // 8 s are 512 frames; 511 calls leave exactly 1/64. Steps of 1/64 are exact in a double, so
    // the plain comparison below holds.
    for (int i = 0; i < 8 * 64 - 1; ++i) SpawnRoamingHazard();
    EXPECT_EQ(roamingHazard.state, 0);
    // In a match without a hazard the countdown does not run at all and keeps its 8.0.
    EXPECT_EQ(hazardCountdown, c.hasHazard ? 1.0 / 64 : 8.0);
    // The 512th call brings the countdown to 0, and 0 is already enough for the spawn.
    SpawnRoamingHazard();
    EXPECT_EQ(roamingHazard.state, c.hasHazard ? 1 : 0);
  }
}

TEST_F(Hazards, TheNextHazardWaitsForTheSlotToBeFree) {
  opponentId = OpponentHistory;
  roamingHazard.state = 1;
  roamingHazard.kind = KindInsect;
  // Three calls take this to 0, -1/64 and -2/64 while the slot is taken. Once it is free the next
  // call spawns at once, and the countdown restarts at a full 15 with the overrun dropped.
  hazardCountdown = 1.0 / 64;
  SpawnRoamingHazard();
  SpawnRoamingHazard();
  SpawnRoamingHazard();
  EXPECT_EQ(hazardCountdown, -2.0 / 64);  // runs on below 0
  roamingHazard.state = 0;
  SpawnRoamingHazard();
  EXPECT_EQ(roamingHazard.state, 1);
  EXPECT_EQ(hazardCountdown, 15);
}

TEST_F(Hazards, ADownedPlayerHearsNoIntroduction) {
  opponentId = OpponentStrong;
  // The hazard still comes in for a player with no hit points; only the comment event is held
  // back.
  player.hp = 0;
  SpawnNow();
  EXPECT_EQ(roamingHazard.state, 1);
  EXPECT_EQ(commentEvent, kNoEvent);
}

TEST_F(Hazards, TheMisfortuneGodBringsThreeOrbsThatPassTheSword) {
  opponentId = OpponentHider;
  PutPlayer(100, 336);
  // an orb slot killed earlier in the round, still in its dying fall
  objects[8].hp = 0;
  objects[8].blink = 0.3;
  objects[8].timer3 = 2.0;
  std::srand(11);
  Actor& h = SpawnNow();
  // Same seed as before the spawn. The replay fits only if the spawn draws nothing else before the
  // orbs and fills the slots in the order 2, 8, 9.
  std::srand(11);
  const int slots[] = {2, 8, 9};
  for (int slot : slots) {
    SCOPED_TRACE(slot);
    const Actor& orb = objects[slot];
    // x is drawn before y, in statements of their own so that the order is fixed. The offsets run
    // from -32 to 144 in steps of 16; with the god at x 640 an orb lies between 608 and 784.
    double x = h.x - 48 + 16.0 * RandomInt(1, 12);
    double y = h.y - 48 + 16.0 * RandomInt(1, 12);
    EXPECT_EQ(orb.state, 1);
    EXPECT_EQ(orb.kind, KindMisfortuneOrb);
    EXPECT_EQ(orb.w, 16);
    EXPECT_EQ(orb.h, 16);
    EXPECT_EQ(orb.x, x);
    EXPECT_EQ(orb.y, y);
    EXPECT_EQ(orb.vx, 0);
    EXPECT_EQ(orb.vy, 0);
    EXPECT_EQ(orb.hp, HpUnhittable);
    EXPECT_EQ(orb.blink, 1.0);
    EXPECT_EQ(orb.timer3, 0);
  }
  UpdateObjects();
  EXPECT_EQ(objects[8].state, 1);  // does not die again in its first frame
}

// ---- The hazards' ways across ---------------------------------------------------------

struct FrostCase {
  const char* name;
  double playerX;
  double speed;
};

const FrostCase frostCases[] = {
    {"from the left", 400, 200},
    {"from the right", 100, -180},
};

// Tiles of several sorts are laid on and off the rows that freeze. Every inner cell of rows 4, 8
// and 12 must end as ice whatever it held, while the wall at column 5, row 5 stays a wall.
TEST_F(Hazards, FrostWaitsOverTheMiddleThenTurnsThreeRowsToIce) {
  for (const FrostCase& c : frostCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    opponentId = OpponentDollUser;
    PutPlayer(c.playerX, 336);
    Fill(1, 4, 18, 4, TileWall);
    tileMap[3][8] = TileSpikes;
    tileMap[7][12] = TileBreakable;
    tileMap[5][5] = TileWall;
    Actor& h = SpawnNow();
    EXPECT_EQ(h.vx, c.speed);
    RunUntilState(2);
    ASSERT_EQ(h.state, 2);
    // The stop lies just past x 304, where a 32 px wide hazard is centred on the 640 px screen;
    // which side counts as past depends on the direction of travel.
    EXPECT_TRUE(c.speed > 0 ? h.x > 304 : h.x < 304);
    double x = h.x;
    // One frame short of the 128 that make two seconds, so the checks below prove that neither the
    // state nor the tiles change early.
    for (int i = 0; i < 127; ++i) UpdateObjects();
    EXPECT_EQ(h.state, 2);
    EXPECT_EQ(h.x, x);  // it waits in place
    EXPECT_EQ(tileMap[3][8], TileSpikes);
    UpdateObjects();  // two seconds
    EXPECT_EQ(h.state, 3);
    for (int c2 = 0; c2 < kMapColumns; ++c2) {
      for (int r = 0; r < kMapRows; ++r) {
        bool border = c2 == 0 || c2 == 19 || r == 0 || r == 13;
        bool frozen = !border && (r == 4 || r == 8 || r == 12);
        int32_t expected = border ? TileWall : frozen ? TileIce : TileEmpty;
        if (c2 == 5 && r == 5) expected = TileWall;
        EXPECT_EQ(tileMap[c2][r], expected) << "cell " << c2 << ", " << r;
      }
    }
    RunUntilState(0);
    EXPECT_EQ(h.state, 0);
    // Whichever way it leaves, the slot is freed only beyond these margins around the screen.
    EXPECT_TRUE(h.x > 740 || h.x < -100 || h.y > 580 || h.y < -100);
  }
}

TEST_F(Hazards, DarknessCrossesAtSixtyFourPixelsASecond) {
  opponentId = OpponentDoorGuard;
  Actor& h = SpawnNow();
  // frames goes up only while the hazard is still there, so it ends as the exact number of
  // updates. After 836 of them x is 740, which is not yet past the limit; the 837th makes it 741.
  int frames = 0;
  while (h.state != 0 && frames++ < 64 * 60) UpdateObjects();
  EXPECT_EQ(h.state, 0);
  // from x -96 to past 740, a pixel a frame
  EXPECT_EQ(frames, 837);
  EXPECT_EQ(player.hp, 1);
}

TEST_F(Hazards, DarknessSwaysThroughItsBandAndSwellsAndShrinks) {
  opponentId = OpponentDoorGuard;
  Actor& h = SpawnNow();
  h.vx = 0;  // held at the edge, to watch it over 20 s
  double lowest = 1e9;
  double highest = -1e9;
  double smallest = 1e9;
  double largest = -1e9;
  bool inBand = false;
  bool shrinking = false;
  for (int i = 0; i < 64 * 20; ++i) {
    UpdateObjects();
    // The sway changes vy from its starting 32 but must keep it within 60 either way.
    EXPECT_LE(std::fabs(h.vy), 60);
    // timer 1 marks the shrinking phase. The smallest size is taken only from then on, so the
    // starting size of 5 plays no part in it.
    if (h.timer == 1) shrinking = true;
    largest = std::fmax(largest, h.timer2);
    if (shrinking) smallest = std::fmin(smallest, h.timer2);
    // It comes in at y 0, above its band, so the extremes are recorded only after it has first
    // sunk past 160.
    if (h.y > 160) inBand = true;
    if (inBand) {
      lowest = std::fmin(lowest, h.y);
      highest = std::fmax(highest, h.y);
    }
  }
  EXPECT_EQ(h.state, 1);
  EXPECT_EQ(h.timer, 0);  // climbing again after 14.7 s
  // From 5 up to 15 and down to 3 is 22 units; over the 14.7 s noted above that is 1.5 a second or
  // about 0.023 a frame. A turn can overshoot by at most one such step, hence the margin of 0.03
  // at both ends.
  EXPECT_GT(largest, 15);
  EXPECT_LT(largest, 15.03);
  EXPECT_LT(smallest, 3);
  EXPECT_GT(smallest, 2.97);
  EXPECT_GT(lowest, 100);
  EXPECT_LT(highest, 300);
}

TEST_F(Hazards, BucketGhostDropsThroughTheFloorsAtThePlayerAndClimbsBack) {
  opponentId = OpponentStrong;
  // A closed floor across the whole arena, between the ghost at the top and its turning point at
  // the bottom.
  Fill(1, 6, 18, 6, TileWall);
  PutPlayer(400, 48);
  Actor& h = SpawnNow();
  // Clears the introduction set by the spawn, so that event 51 below can only come from the start
  // of the drop.
  commentEvent = kNoEvent;
  RunUntilState(2);
  ASSERT_EQ(h.state, 2);
  // Coming from the left, it starts to drop once its x has passed the player's.
  EXPECT_GT(h.x, player.x);
  EXPECT_LE(h.y, 0);
  EXPECT_EQ(h.vy, 250);
  EXPECT_EQ(commentEvent, 51);
  double x = h.x;
  RunUntilState(3);
  // 14 rows of 32 px: the lower edge of the map.
  EXPECT_EQ(h.y, 448);
  EXPECT_EQ(h.vy, -250);
  EXPECT_EQ(h.x, x);  // straight down
  RunUntilState(4);
  // At 250 / 64 = 3.90625 px a frame the climb from 448 does not meet 0 on a whole step, so an
  // exact 0 means y is set there and not just left where the last step ended.
  EXPECT_EQ(h.y, 0);
  EXPECT_EQ(h.vy, -90);
  RunUntilState(0);
  EXPECT_EQ(h.state, 0);
  EXPECT_GT(h.x, 740);
}

TEST_F(Hazards, BucketGhostDownsThePlayerWithItsEvent) {
  opponentId = OpponentStrong;
  PutPlayer(400, 200);
  Actor& h = SpawnNow();
  RunUntilState(2);
  int frames = 0;
  while (player.hp != 0 && frames++ < 200) UpdateObjects();
  EXPECT_EQ(player.hp, 0);
  EXPECT_EQ(commentEvent, 57);
  // Downing the player does not stop the ghost; it is still on its way down.
  EXPECT_EQ(h.state, 2);
}

// ---- The rain --------------------------------------------------------------------------

struct RainCase {
  const char* name;
  int32_t mode;
  int32_t matchIndex;
  // A drop is left out when a draw from 1 to 10 is at most this number, so 3 removes about three
  // in ten and 0 removes none.
  int32_t thinnedOutOfTen;
  int rainFrames;  // frames of rain: matchIndex + 4 seconds, 9 hidden
};

// The rain lasts longer and gets denser with the match index. Hidden mode counts as the top tier
// even at index 0: 9 s, not 0 + 4.
const RainCase rainCases[] = {
    {"second match", ModeNormal, 1, 5, 5 * 64},
    {"fourth match", ModeNormal, 3, 3, 7 * 64},
    {"sixth match", ModeNormal, 5, 0, 9 * 64},
    {"hidden first match", ModeHidden, 0, 0, 9 * 64},
};

TEST_F(Hazards, UmbrellaGhostRainsForItsTimeWithDropsThinnedByTier) {
  for (const RainCase& c : rainCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    playMode = c.mode;
    matchIndex = c.matchIndex;
    opponentId = OpponentCloudFist;
    PutPlayer(100, 336);
    Actor& h = SpawnNow();
    // Seeded after the spawn, before the crossing. The replay below fits only if the crossing
    // draws nothing until the drops are placed.
    std::srand(23);
    int frames = RunUntilState(2);
    ASSERT_EQ(h.state, 2);
    ASSERT_GT(frames, 0);

    // the drops as they were placed, before this frame's fall
    std::srand(23);
    int live = 0;
    for (int k = 0; k < kRaindropCount; ++k) {
      SCOPED_TRACE(k);
      int32_t state = k % 10 == 5 ? RaindropRed : RaindropPlain;
      // The thinning draw comes before the two position draws and is skipped entirely when nothing
      // is thinned; drawing it anyway would shift every later number. A thinned drop still uses up
      // its position draws.
      if (c.thinnedOutOfTen > 0 && RandomInt(1, 10) <= c.thinnedOutOfTen) state = RaindropOff;
      int32_t a = RandomInt(1, 38);
      double b = 32.0 * RandomInt(1, 6);
      EXPECT_EQ(raindrops[k].state, state);
      // The frame that places the drops also moves them once. Later drops are faster: drop 0 moves
      // 50/64 px a frame, drop 99 moves 248/64. A drop that is off stays where it was put.
      double step = state == RaindropOff ? 0 : (2.0 * k + 50) / 64;
      EXPECT_EQ(raindrops[k].x, 32.0 * a - 450 + b + step);
      EXPECT_EQ(raindrops[k].y, -b + step);
      if (state != RaindropOff) ++live;
    }
    if (c.thinnedOutOfTen == 0) {
      EXPECT_EQ(live, 100);
    }

    double x = h.x;
    // The frame that started the rain is not counted, so in the second match the ghost is still
    // raining after 320 further updates and stops with the 321st.
    for (int i = 0; i < c.rainFrames; ++i) UpdateObjects();
    EXPECT_EQ(h.state, 2);
    EXPECT_EQ(h.x, x);
    UpdateObjects();
    EXPECT_EQ(h.state, 3);
    EXPECT_EQ(h.timer, 0);
  }
}

struct DropCase {
  const char* name;
  int k;
  int32_t state;
  int32_t playerHp;
  // The centre lies 8 px from the corner. With dx -60/64 the fall brings the corner to the
  // player's x and the centre to x + 8, on the edge, so it misses; with -59/64 it lands 1/64
  // inside and hits. With dy 40 - 60/64 the centre ends at y + 48, again just outside.
  double dx, dy;  // drop corner relative to the player's, before its fall
  int32_t hpAfter;
  // Event 56 belongs to the hit that takes the last hit point; going from 2 to 1 sets none.
  int32_t event;
};

// Drop 5 falls 60/64 px a frame on each axis; its centre must land strictly
// inside x + 8 .. x + 24 and y .. y + 48 of the player.
const DropCase dropCases[] = {
    {"a red drop downs her", 5, RaindropRed, 1, 4, 10, 0, 56},
    {"a red drop that leaves hit points", 5, RaindropRed, 2, 4, 10, 1, kNoEvent},
    {"a plain drop passes through", 6, RaindropPlain, 1, 4, 10, 1, kNoEvent},
    {"centre on her middle's left edge", 5, RaindropRed, 1, -60.0 / 64, 10, 1, kNoEvent},
    {"centre just inside it", 5, RaindropRed, 1, -59.0 / 64, 10, 0, 56},
    {"centre on her feet", 5, RaindropRed, 1, 4, 40 - 60.0 / 64, 1, kNoEvent},
};

TEST_F(Hazards, RedDropsHurtThePlayerAndFallOn) {
  for (const DropCase& c : dropCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PutPlayer(300, 200);
    player.hp = c.playerHp;
    Raindrop& d = raindrops[c.k];
    d.state = c.state;
    d.x = player.x + c.dx;
    d.y = player.y + c.dy;
    double y = d.y;
    UpdateObjects();
    EXPECT_EQ(player.hp, c.hpAfter);
    EXPECT_EQ(commentEvent, c.event);
    // A hit does not use up the drop: it keeps its state and its full step. One frame is run, so
    // it can hurt just once here.
    EXPECT_EQ(d.state, c.state);
    EXPECT_EQ(d.y, y + (2.0 * c.k + 50) / 64);
  }
}

TEST_F(Hazards, DropsBelowTheScreenStartOverOnlyWhileItRains) {
  raindrops[15].state = RaindropRed;
  raindrops[15].x = 300;
  raindrops[15].y = 480;
  raindrops[16].state = RaindropPlain;
  raindrops[16].x = 300;
  raindrops[16].y = 200;

  roamingHazard.kind = KindUmbrellaGhost;
  roamingHazard.state = 2;
  roamingHazard.x = 304;
  roamingHazard.timer2 = 0;
  // A drop that starts over draws only its position, a then b. There is no thinning draw, so a red
  // drop stays red and the number of drops does not shrink while it rains.
  std::srand(3);
  UpdateObjects();
  std::srand(3);
  int32_t a = RandomInt(1, 38);
  double b = 32.0 * RandomInt(1, 6);
  EXPECT_EQ(raindrops[15].state, RaindropRed);
  EXPECT_EQ(raindrops[15].x, 32.0 * a - 450 + b);
  // No fall is added here, unlike at the first placement: the drop is put back after its step of
  // this frame.
  EXPECT_EQ(raindrops[15].y, -b);

  // State 3 ends the rain. The drop that has left the screen is switched off, while the one still
  // on its way falls on.
  roamingHazard.state = 3;
  raindrops[15].y = 480;
  UpdateObjects();
  EXPECT_EQ(raindrops[15].state, RaindropOff);
  EXPECT_EQ(raindrops[16].state, RaindropPlain);
}

}  // namespace
