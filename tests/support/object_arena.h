// A bare arena for the stage objects and hazards: border walls, empty
// inside, every slot cleared, the player standing clear of everything, no
// commentary on screen and a time step of 1/64 s.
#pragma once

#include <gtest/gtest.h>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "match/objects.h"
#include "match/state.h"

// No event on screen: any raise shows here.
constexpr int32_t kNoEvent = -1;

class ObjectArena : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Actor& o : objects) {
      o = Actor{};
      o.blink = 1.0;
    }
    for (int c = 0; c < kMapColumns; ++c) {
      for (int r = 0; r < kMapRows; ++r) {
        bool inner = c >= 1 && c <= 18 && r >= 1 && r <= 12;
        tileMap[c][r] = inner ? TileEmpty : TileWall;
      }
    }
    for (Lift& l : lifts) l = Lift{};
    for (Gap& g : gaps) g = Gap{};
    for (Raindrop& d : raindrops) d = Raindrop{};
    for (uint8_t& u : commentUnseen) u = 1;
    opponent = Actor{};
    player = Actor{};
    PutPlayer(304, 48);
    player.hp = 1;
    player.blink = 1.0;
    player.facing = FacingRight;
    liftIndex = 0;
    commentEvent = kNoEvent;
    commentShown = 0;
    playMode = ModeNormal;
    matchIndex = 4;  // the top tier
    opponentId = OpponentDoorGuard;
    hazardCountdown = 8.0;
    frameDt = 1.0 / 64;
  }

  static void PutPlayer(double x, double y) {
    player.state = PlayerStand;
    player.x = x;
    player.y = y;
    player.w = 32;
    player.h = 48;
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
