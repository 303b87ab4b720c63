/*
 * Rebuilds the shared match globals for one attempt at a match. ResetRound first writes defaults
 * over what the last round left, then lets the opponent's layout place its own things on that
 * blank arena, and last applies what depends on the attempt number. matchIndex, matchOrder,
 * matchAttempt, playMode and score must be set beforehand, as they are only read here.
 */
#include "match/round.h"

#include "flow/commentary.h"
#include "match/layouts.h"
#include "match/state.h"

// The round's first commentary: the opening, an opponent's introduction, or
// the word on a further attempt.
static int32_t FirstEventOfRound() {
  if (matchAttempt != 1) return CommentNextAttempt;
  // The first match opens the same way whoever the opponent is, so this test precedes the
  // opponent's own.
  if (matchIndex == 0) return CommentOpening;
  // This opponent's introduction varies with the position: index 1 takes the general formula
  // below, 2 and 3 give 67, 4 and up give 68.
  if (opponentId == OpponentDollUser) {
    if (matchIndex >= 4) return 68;
    if (matchIndex >= 2) return 67;
  }
  return CommentOpponentIntro + opponentId;
}

static void CommonSetUp() {
  // Must come first: FirstEventOfRound and the layout choice both read opponentId.
  opponentId = matchOrder[matchIndex];

  commentShown = 1;
  commentTimer = 0;
  commentEvent = FirstEventOfRound();

  for (int i = 0; i < kCommentEventCount; ++i) commentUnseen[i] = 1;

  for (int c = 0; c < kMapColumns; ++c) {
    for (int r = 0; r < kMapRows; ++r) {
      bool inner = c >= 1 && c <= 18 && r >= 1 && r <= 12;
      tileMap[c][r] = inner ? TileEmpty : TileWall;
    }
  }

  for (int i = 0; i < kDebrisCount; ++i) debris[i].state = 0;

  // Covers roamingHazard too, since it refers to the last of these records.
  for (int i = 0; i < kObjectCount; ++i) {
    objects[i].state = 0;
    objects[i].blink = 1.0;
    objects[i].timer3 = 0;
    objects[i].angle = 0;
  }
  opponent.angle = 0;

  for (int i = 0; i < kLiftCount; ++i) {
    lifts[i].state = LiftOff;
    lifts[i].carrying = 0;
  }
  onLift = 0;

  for (int i = 0; i < kPickupCount; ++i) pickups[i].state = PickupGone;
  for (int i = 0; i < kGapCount; ++i) gaps[i].state = GapClosed;
  lastGap = 0;

  door.state = DoorAbsent;
  for (int i = 0; i < kDoorKeyCount; ++i) doorKeys[i].state = 0;

  roundIntroTime = 0.1;
  roundClearTime = 0;
  roundLostTime = 0;
  bannerX = 208;
  bannerY = 88;
  bannerAlpha = 0;

  timeLeft = 100.1;
  displayScore = score;

  // vy is left alone: the walk-off test of the first frames reads what the
  // last round left.
  player.w = 32;
  player.h = 48;
  player.facing = FacingRight;
  player.hp = 1;
  player.blink = 1.0;
  player.vx = 150;
  player.timer = 0;
  player.timer2 = 0;
  player.timer3 = 0;
  swingCanBreak = 0;

  spirit.state = 0;
  spirit.w = 16;
  spirit.h = 16;

  for (int i = 0; i < kRaindropCount; ++i) raindrops[i].state = RaindropOff;

  hazardCountdown = 8.0;

  // The reporter stands in the commentary booth.
  reporter.state = 1;
  reporter.x = 548;
  reporter.y = 424;
  reporter.vx = 100;
}

static void CommonTail() {
  // Each failed attempt takes one step off: at matchIndex 2, attempt 2 leaves 3 - 1 = 2 steps,
  // worth 1000 normally or 2000 in hidden mode, and attempt 4 leaves nothing.
  int32_t steps = (matchIndex + 1) - (matchAttempt - 1);
  int32_t unit = playMode == ModeHidden ? 1000 : 500;
  int32_t bonus = steps * unit;
  roundBonus = bonus > 0 ? bonus : 0;

  // A retry keeps the pickups on show, but they pay nothing.
  if (matchAttempt >= 2) {
    for (int i = 0; i < kPickupCount; ++i) {
      if (pickups[i].state == PickupLive) pickups[i].state = PickupSpent;
    }
  }

  // The higher threshold is tested first, or attempt 21 would stop at 2 points; up to attempt 10
  // hp is left alone.
  if (matchAttempt >= 21) {
    player.hp = 3;
  } else if (matchAttempt >= 11) {
    player.hp = 2;
  }
}

void ResetRound() {
  CommonSetUp();
  LayoutArena(opponentId);
  CommonTail();
}

// An id outside the six places nothing, which leaves the empty walled room.
void LayoutArena(int32_t id) {
  switch (id) {
    case OpponentDoorGuard: LayoutDoorGuard(); break;
    case OpponentDollUser: LayoutDollUser(); break;
    case OpponentHistory: LayoutHistory(); break;
    case OpponentHider: LayoutHider(); break;
    case OpponentStrong: LayoutStrong(); break;
    case OpponentCloudFist: LayoutCloudFist(); break;
    default: break;
  }
}
