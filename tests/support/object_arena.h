// A bare arena for the stage objects and hazards: border walls, empty
// inside, every slot cleared, the player standing clear of everything, no
// commentary on screen and a time step of 1/64 s.
#pragma once

#include <gtest/gtest.h>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "match/objects.h"
#include "match/state.h"
#include "tests/support/match_arena.h"

// No event on screen: any raise shows here.
constexpr int32_t kNoEvent = -1;

class ObjectArena : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMatchRecords();
    for (Actor& o : objects) o.blink = 1.0;
    BuildEmptyArena(0);
    PlacePlayerStanding(304, 48);
    for (uint8_t& u : commentUnseen) u = 1;
    commentEvent = kNoEvent;
    commentShown = 0;
    playMode = ModeNormal;
    matchIndex = 4;  // the top tier
    opponentId = OpponentDoorGuard;
    hazardCountdown = 8.0;
    frameDt = 1.0 / 64;
  }

  // Moves the player, leaving her hit points and pose.
  static void PutPlayer(double x, double y) {
    player.x = x;
    player.y = y;
  }

  static Actor& Place(int slot, int32_t kind, int32_t state, double x, double y, double w,
                      double h) {
    Actor& o = objects[slot];
    o.kind = kind;
    o.state = state;
    o.x = x;
    o.y = y;
    o.w = w;
    o.h = h;
    return o;
  }

  // Fills the cells of columns c0..c1 and rows r0..r1.
  static void Fill(int c0, int r0, int c1, int r1, int32_t tile) {
    for (int c = c0; c <= c1; ++c) {
      for (int r = r0; r <= r1; ++r) tileMap[c][r] = tile;
    }
  }

  static void Step(int frames) {
    for (int i = 0; i < frames; ++i) UpdateObjects();
  }
};
