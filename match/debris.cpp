/*
 * Flies the four pieces of a broken block apart and fades them over about a quarter of a second.
 * When they have faded, a pending blockBreakRequest opens the hider's next corner and starts the
 * same four pieces again there.
 */
#include "match/debris.h"

#include "flow/clock.h"
#include "host/sound.h"
#include "match/rules.h"
#include "match/state.h"

// Pieces 0 and 1 fly up, 2 and 3 down; the even ones to the left.
static const double kDebrisVx[kDebrisCount] = {-128, 128, -128, 128};
static const double kDebrisVy[kDebrisCount] = {-64, -64, 64, 64};

void StartDebris(double x, double y) {
  for (int k = 0; k < kDebrisCount; ++k) {
    debris[k].state = 1;
    debris[k].timer = 255;
    debris[k].x = x;
    debris[k].y = y;
  }
}

// The hider's pending corner: 2 the top right-hand block, 1 the bottom one.
static void OpenPendingCorner() {
  if (blockBreakRequest == 2) {
    // Tiles are 32 pixels wide, so column 18, row 1 lies at 576, 32, where the pieces start.
    WriteTile(18, 1, TileEmpty);
    PlaySoundSlot(SoundBlockBreak);
    StartDebris(576, 32);
  } else if (blockBreakRequest == 1) {
    WriteTile(18, 12, TileEmpty);
    PlaySoundSlot(SoundBlockBreak);
    StartDebris(576, 384);
  }
  blockBreakRequest = 0;
}

void MoveDebris() {
  for (int k = 0; k < kDebrisCount; ++k) {
    Actor& piece = debris[k];
    if (piece.state != 1) continue;
    piece.x += kDebrisVx[k] * frameDt;
    piece.y += kDebrisVy[k] * frameDt;
    // From 255 this takes about 0.25 seconds, in which a piece moves some 32 pixels sideways and
    // 16 vertically.
    piece.timer -= 1024 * frameDt;
    if (piece.timer > 0) continue;
    piece.state = 0;
    piece.timer = 0;
    // Waiting for the last index means the other pieces are already finished when StartDebris
    // reuses them.
    if (k == kDebrisCount - 1 && opponentId == OpponentHider && blockBreakRequest != 0) {
      OpenPendingCorner();
    }
  }
}
