// The history opponent: she hovers at the top, and her waves sweep down the
// column nearest the player, moving its block pair.
#include "flow/clock.h"
#include "match/opponent_behaviours.h"
#include "match/rules.h"
#include "match/state.h"

namespace {

enum HistoryState : int32_t { HistoryRest = 1, HistoryWaveFalling = 2, HistoryWaveLeaving = 3 };

}  // namespace

// The wave's column by the player's x: each bound belongs to the next column.
static double WaveColumnX() {
  if (player.x < 176) return 96;
  if (player.x < 272) return 192;
  if (player.x < 368) return 288;
  if (player.x < 464) return 384;
  return 480;
}

void UpdateHistory() {
  double dt = frameDt;
  opponent.facing = opponent.x >= player.x ? FacingLeft : FacingRight;

  // An undamped bob about her hover height.
  if (opponent.y < opponent.param2) {
    opponent.vy += 32 * dt;
  } else {
    opponent.vy -= 32 * dt;
  }
  opponent.y += opponent.vy * dt;

  if (opponent.state == HistoryRest) {
    opponent.timer += dt;
    if (opponent.timer >= 1.0) {
      opponent.state = HistoryWaveFalling;
      opponent.x2 = WaveColumnX();
      opponent.y2 = -354;
    }
  }

  // After a hit she moves to a side, and hovers 16 px higher each time.
  if (opponent.timer2 != 0) {
    opponent.timer2 -= dt;
    if (opponent.timer2 <= 0) {
      opponent.timer2 = 0;
      if (opponent.hp == 2) opponent.x = 112;
      if (opponent.hp == 1) opponent.x = 496;
      opponent.y -= 16;
      opponent.param2 -= 16;
    }
  }
}

static void SetPair(int column, int row, int32_t code) {
  WriteTile(column, row, code);
  WriteTile(column + 1, row, code);
}

// The pair under the wave cycles from row 8 to rows 4 and 10, to row 6, and
// back to row 8; in the top tier its walker rides along.
static void MoveBlockPair() {
  int c = static_cast<int32_t>(opponent.x2 / 96);
  int column = 3 * c;
  double walkerY;
  if (ReadTile(column, 8) == TileWall) {
    SetPair(column, 8, TileEmpty);
    SetPair(column, 4, TileWall);
    SetPair(column, 10, TileWall);
    SetPair(column, 12, TileSpikes);
    walkerY = 96;
  } else if (ReadTile(column, 10) == TileWall) {
    SetPair(column, 4, TileEmpty);
    SetPair(column, 10, TileEmpty);
    SetPair(column, 6, TileWall);
    SetPair(column, 12, TileWall);
    walkerY = 160;
  } else if (ReadTile(column, 6) == TileWall) {
    SetPair(column, 6, TileEmpty);
    SetPair(column, 8, TileWall);
    walkerY = 224;
  } else {
    return;
  }
  if (CurrentTier() != TierTop || c < 1 || c > 5) return;
  Actor& walker = objects[c];
  if (walker.state == 0) return;
  walker.state = 1;
  walker.y = walkerY;
}

void UpdateHistoryWave() {
  if (opponent.hp == 0) return;  // a knocked-out opponent's wave stands still
  if (opponent.state != HistoryWaveFalling && opponent.state != HistoryWaveLeaving) return;
  opponent.y2 += 320 * frameDt;
  if (opponent.state == HistoryWaveFalling) {
    if (opponent.y2 > 32) {
      opponent.state = HistoryWaveLeaving;
      MoveBlockPair();
    }
  } else if (opponent.y2 > 416) {
    opponent.state = HistoryRest;
    opponent.timer = 0;
  }
}
