#include "draw/match_field.h"

#include "draw/blink.h"
#include "draw/digits.h"
#include "draw/pictures.h"
#include "flow/clock.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "match/state.h"

// ---- Arena frame ------------------------------------------------------------

constexpr int32_t kFrameTop = 824;

static void DrawFramePiece(int32_t left, double x, double y) {
  DrawPicture(left, kFrameTop, 32, 32, x, y, kOpaque);
}

static void DrawArenaFrame() {
  DrawFramePiece(0, 0, 0);
  DrawFramePiece(40, 608, 0);
  DrawFramePiece(80, 0, 416);
  DrawFramePiece(120, 608, 416);
  for (int32_t i = 1; i <= 18; ++i) {
    DrawFramePiece(160, 32 * i, 0);
    DrawFramePiece(200, 32 * i, 416);
  }
  // The strip below 480 only shows in a window taller than the picture,
  // where it carries the ground on instead of the clear colour.
  for (int32_t i = 0; i < 20; ++i) {
    DrawFramePiece(240, 32 * i, 448);
    DrawPicture(240, kFrameTop, 32, 16, 32 * i, 480, kOpaque);
  }
  for (int32_t i = 1; i <= 12; ++i) {
    DrawFramePiece(280, 0, 32 * i);
    DrawFramePiece(320, 608, 32 * i);
  }
}

// ---- HUD --------------------------------------------------------------------

constexpr int32_t kHitPointWidth = 20;
// No best score on record is shown below the top of the title's own ranking.
constexpr int32_t kRankingTopScore = 7731;

static void DrawAttempt() {
  if (matchAttempt >= 21) {
    DrawGlyph(smallDigitGlyphs, 10, 336, 12, kOpaque);
    DrawGlyph(smallDigitGlyphs, 10, 348, 12, kOpaque);
  } else if (matchAttempt >= 10) {
    DrawDigits(matchAttempt, 2, smallDigitGlyphs, 336, 12, kOpaque, ZerosDrawn);
  } else if (matchAttempt >= 1) {
    DrawDigits(matchAttempt, 1, smallDigitGlyphs, 342, 12, kOpaque, ZerosDrawn);
  }
}

// A row of hit-point marks cut from the left of its 60-wide picture; no hit
// points, no picture.
static void DrawHitPoints(int32_t top, int32_t hp, double x) {
  if (hp == 0) return;
  DrawPicture(600, top, kHitPointWidth * hp, 20, x, 10, kOpaque);
}

// The highest score ever made in either mode, or the title ranking's top.
static int32_t BestScoreShown() {
  int32_t best = kRankingTopScore;
  if (bestScores[0] > best) best = bestScores[0];
  if (bestScores[1] > best) best = bestScores[1];
  // five glyphs are all the box has
  if (best > 99999) best = 99999;
  return best;
}

static void DrawBoothOrBestScore() {
  if (playMode == ModeNormal) {
    DrawPicture(932, 680, 88, 52, reporter.x, reporter.y, kOpaque);
    return;
  }
  DrawPicture(768, 328, 76, 16, 532, 424, kOpaque);
  DrawDigits(BestScoreShown(), 5, hiddenDigitGlyphs, 528, 444, SpriteColour(fadeLevel),
             ZerosDrawn);
}

static void DrawHud() {
  DrawPicture(412, 344, 40, 16, 300, 424, kOpaque);
  DrawDigits(timeLeft, 3, largeDigitGlyphs, 296, 444, kOpaque, ZerosDrawn);
  DrawPicture(452, 344, 40, 16, 32, 424, kOpaque);
  ClampShown(displayScore);
  DrawDigits(displayScore, 5, largeDigitGlyphs, 32, 444, SpriteColour(fadeLevel), ZerosDrawn);
  DrawDigits(roundBonus, 5, smallDigitGlyphs, 100, 424, SpriteColour(0.7 * fadeLevel),
             FirstZeroHidden);
  DrawPicture(492, 344, 48, 16, 280, 12, kOpaque);
  DrawAttempt();

  const int32_t playerRow = 380 + 20 * playMode;
  DrawPicture(412, playerRow, 188, 20, 92, 10, kOpaque);
  // the player's marks end at x 92, against her name plate
  DrawHitPoints(playerRow, player.hp, 32 + kHitPointWidth * (3 - player.hp));
  const int32_t opponentRow = 420 + 20 * opponentId;
  DrawPicture(412, opponentRow, 188, 20, 364, 10, kOpaque);
  // the door guard cannot be cut down: her row stays full
  DrawHitPoints(opponentRow, opponent.kind == OpponentDoorGuard ? 3 : opponent.hp, 552);

  DrawBoothOrBestScore();
  if (hazardCountdown < 2.0 && blinkPhase < 0.5) {
    DrawPicture(672, 104, 24, 24, 4, 4, kOpaque);
    DrawPicture(696, 104, 24, 24, 612, 4, kOpaque);
  }
}

// ---- Arena ------------------------------------------------------------------

constexpr int32_t kTileTop = 344;
constexpr int32_t kTileStep = 40;
// The frost warning shows a tile as the code three further on.
constexpr int32_t kFrostShift = 3;

static int32_t TileColumn() { return 40 * opponentId; }

// While the frost hazard waits over the doll user's arena, the floors it is
// about to freeze flash: their cells show the picture of the code three
// further on (a wall shows as ice).
static bool FrostWarning() {
  return opponentId == OpponentDollUser && roamingHazard.state == 2 && BlinkOn();
}

static bool FrostRow(int32_t r) { return r == 4 || r == 8 || r == 12; }

static void DrawTiles() {
  const bool warning = FrostWarning();
  for (int32_t c = 1; c <= 18; ++c) {
    for (int32_t r = 1; r <= 12; ++r) {
      int32_t t = tileMap[c][r];
      if (t == TileBreakable) continue;
      // a spring or ice cell has no picture three codes on and keeps its own
      if (warning && FrostRow(r) && t + kFrostShift <= TileIce) t += kFrostShift;
      DrawPicture(TileColumn(), kTileTop + kTileStep * t, 32, 32, 32 * c, 32 * r, kOpaque);
    }
  }
}

// Breakable blocks go over the door, keys, gaps and pickups that hide behind them.
static void DrawBreakableTiles() {
  for (int32_t c = 1; c <= 18; ++c) {
    for (int32_t r = 1; r <= 12; ++r) {
      if (tileMap[c][r] != TileBreakable) continue;
      DrawPicture(TileColumn(), kTileTop + kTileStep * TileBreakable, 32, 32, 32 * c, 32 * r,
                  kOpaque);
    }
  }
}

static void DrawDoorAndKeys() {
  if (door.state == DoorOpen) DrawPicture(672, 16, 32, 48, door.x, door.y - 16, kOpaque);
  else if (door.state != DoorAbsent) DrawPicture(704, 16, 32, 48, door.x, door.y - 16, kOpaque);
  for (const KeyItem& key : doorKeys) {
    if (key.state == 1) DrawPicture(736, 32, 32, 32, key.x, key.y, kOpaque);
  }
}

// Only the way in is marked; where a gap lets the player out stays hidden.
static void DrawGapEntrances() {
  for (const Gap& gap : gaps) {
    if (gap.state == GapClosed || gap.kind != GapEntrance) continue;
    DrawPicture(768, 16, 32, 48, gap.x, gap.y - 16, kOpaque);
  }
}

static void DrawPickups() {
  for (const Pickup& p : pickups) {
    if (p.state == PickupGone) continue;
    const D3DCOLOR colour = p.state == PickupLive ? kOpaque : SpriteColour(0x50);
    DrawPicture(672 + 24 * (p.kind - 1), 136, 24, 24, p.x + 4, p.y + 4, colour);
  }
}

// The cloud-fist opponent's clouds vanish while she reels from a hit and
// come back as the first fist smash falls out of the arena.
static D3DCOLOR LiftColour() {
  if (opponentId != OpponentCloudFist) return kOpaque;
  if (opponent.state == 2) return SpriteColour(255 * (1 - opponent.timer));
  const Actor& smash = objects[3];
  if (smash.state != 0 && smash.y > 640) return SpriteColour(255 * smash.timer);
  return kOpaque;
}

static void DrawLifts() {
  const D3DCOLOR colour = LiftColour();
  const bool clouds = opponentId == OpponentCloudFist;
  for (const Lift& lift : lifts) {
    if (lift.state == LiftOff) continue;
    if (clouds) DrawPicture(800, 72, 32, 12, lift.x, lift.y, colour);
    else DrawPicture(768, 72, 32, 8, lift.x, lift.y, colour);
  }
}

void DrawMatchField() {
  DrawArenaFrame();
  DrawHud();
  DrawTiles();
  DrawDoorAndKeys();
  DrawGapEntrances();
  DrawPickups();
  DrawBreakableTiles();
  DrawLifts();
}
