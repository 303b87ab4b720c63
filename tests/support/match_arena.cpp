/*
 * Writes the match globals directly, with no game code run. ClearMatchRecords leaves the player
 * alone and PlacePlayerStanding touches nothing else, so they can be called in either order.
 */
#include "tests/support/match_arena.h"

#include "host/input.h"
#include "match/state.h"

void ReleaseAllInput() {
  heldLeft = heldRight = heldUp = heldDown = 0;
  heldButton1 = heldButton2 = heldButton3 = heldButton4 = 0;
  latchLeft = latchRight = latchUp = latchDown = 0;
  latchButton1 = latchButton2 = latchButton3 = latchButton4 = 0;
}

void BuildEmptyArena(int floorRow) {
  for (int c = 0; c < kMapColumns; ++c) {
    for (int r = 0; r < kMapRows; ++r) {
      bool border = c == 0 || c == kMapColumns - 1 || r == 0 || r == kMapRows - 1;
      // A floorRow of 0 merely names the top border again, so it gives the bare ring.
      tileMap[c][r] = border || r == floorRow ? TileWall : TileEmpty;
    }
  }
}

void PlacePlayerStanding(double x, double y) {
  // Starting from a fresh Actor keeps a pose or timer of an earlier test from surviving in a field
  // not set below.
  player = Actor{};
  player.state = PlayerStand;
  player.x = x;
  player.y = y;
  player.w = 32;
  player.h = 48;
  player.vx = 150;
  player.hp = 1;
  player.blink = 1.0;
  player.facing = FacingRight;
}

void ClearMatchRecords() {
  opponent = Actor{};
  spirit = Actor{};
  // The spirit keeps its 16 x 16 size even while absent.
  spirit.w = spirit.h = 16;
  boulder = Actor{};
  for (Actor& o : objects) o = Actor{};
  for (Actor& d : debris) d = Actor{};
  for (Lift& l : lifts) l = Lift{};
  for (Gap& g : gaps) g = Gap{};
  for (Pickup& p : pickups) p = Pickup{};
  for (KeyItem& k : doorKeys) k = KeyItem{};
  for (Raindrop& r : raindrops) r = Raindrop{};
  door = Door{};
  onLift = 0;
  liftIndex = 0;
  lastGap = 0;
}
