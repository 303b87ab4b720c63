/*
 * Answers questions about the arena and the player from the shared match state, and applies the
 * effects of a touch. Point lookups go through CellOf to ReadTile, which does the bounds check.
 * TouchPlayer relies on PlayerTouchable and changes hp and blink, so one landed touch blocks the
 * next.
 */
#include "match/rules.h"

#include <cmath>

#include "flow/commentary.h"
#include "host/sound.h"

int32_t ReadTile(int32_t column, int32_t row) {
  if (column < 0 || column >= kMapColumns || row < 0 || row >= kMapRows) return TileWall;
  return tileMap[column][row];
}

// Truncation is toward zero, so 95.9 gives cell 2, and -5 gives cell 0 rather than -1.
static int32_t CellOf(double v) {
  // Far-off positions clamp before the conversion, which would otherwise overflow.
  if (v >= 1.0e6) return 1000000 / kTileSize;
  if (v <= -1.0e6) return -1000000 / kTileSize;
  return static_cast<int32_t>(v) / kTileSize;
}

int32_t TileAtPoint(double x, double y) {
  // NaN fails both clamp comparisons in CellOf and would reach the integer conversion, which is
  // undefined for it.
  if (std::isnan(x) || std::isnan(y)) return TileWall;
  return ReadTile(CellOf(x), CellOf(y));
}

void WriteTile(int32_t column, int32_t row, int32_t code) {
  if (column < 0 || column >= kMapColumns || row < 0 || row >= kMapRows) return;
  tileMap[column][row] = code;
}

DifficultyTier CurrentTier() {
  if (playMode == ModeHidden || matchIndex >= 4) return TierTop;
  if (matchIndex >= 2) return TierMiddle;
  return TierLow;
}

void LaunchAimed(Actor& a, double x0, double y0, double s) {
  double dx = player.x - x0;
  double dy = player.y - y0;
  double d = std::sqrt(dx * dx + dy * dy);
  if (d == 0) {
    a.vx = 0;
    a.vy = s;
    return;
  }
  // Scales the offset to length s: 30 across and 40 down at speed 100 gives d = 50 and a velocity
  // of (60, 80).
  a.vx = dx * s / d;
  a.vy = dy * s / d;
}

void ReleaseLifts() {
  for (int i = 0; i < kLiftCount; ++i) lifts[i].carrying = 0;
}

bool PlayerTouchable() { return player.hp != 0 && player.blink == 1.0; }

bool TouchPlayer(double downVy, int32_t downEvent) {
  if (!PlayerTouchable()) return false;
  player.hp -= 1;
  player.blink = 0.99;
  PlaySoundSlot(SoundPlayerHit);
  if (player.hp == 0) {
    player.vy = downVy;
    if (player.state == PlayerCrouch) player.y -= 16;
    // Stored after the crouch shift, so the second point matches the moved position.
    player.x2 = player.x;
    player.y2 = player.y;
    ReleaseLifts();
    if (downEvent >= 0) RaiseComment(downEvent);
  }
  return true;
}
