#include "flow/clock.h"
#include "flow/commentary.h"
#include "host/input.h"
#include "host/sound.h"
#include "match/debris.h"
#include "match/player_steps.h"
#include "match/rules.h"
#include "match/state.h"

static constexpr int32_t kPushingState = 4;  // the strong opponent leaning on her boulder

static bool FirstAttempt() { return matchAttempt == 1; }

// The sword button pushes the boulder back 5 px when it is just ahead of her.
// It leaves the latch to the swing, so while a pose runs every frame of a
// held press pushes again.
void NudgeBoulder() {
  if (!heldButton2 || latchButton2 || opponent.state != kPushingState) return;
  if (!(player.y - 16 < boulder.y + boulder.h && player.y + player.h / 2 > boulder.y)) return;
  bool right = player.facing == FacingRight;
  double ahead = right ? player.x + player.w + 16 : player.x - 16;
  if (!(boulder.x < ahead && ahead < boulder.x + boulder.w)) return;
  boulder.x += right ? 5 : -5;
  boulder.angle += right ? 0.21 : -0.21;
}

static void StartSwing() {
  latchButton2 = 1;
  if (FirstAttempt()) score += 1;
  if (player.state == PlayerCrouch) {
    player.timer2 = 0.1;
  } else {
    player.timer = 0.1;
  }
  swingCanBreak = 1;
  swingCanHit = 1;
  PlaySoundSlot(SoundSwing);
}

static void ThrowSpirit() {
  latchButton3 = 1;
  player.timer3 = 0.1;
  bool right = player.facing == FacingRight;
  spirit.state = 1;
  spirit.x2 = 0;
  spirit.y2 = 0;
  spirit.timer = 0;
  spirit.x = right ? player.x + player.w - 16 : player.x;
  spirit.y = player.y + 9;
  spirit.facing = player.facing;
  spirit.vx = right ? 175 : -175;
  spirit.vy = 0;
}

// Only the first running pose counts on; each ends at 0.3, 0.2 s after it began.
static void RunPoseTimers() {
  double* pose = nullptr;
  if (player.timer != 0) {
    pose = &player.timer;
  } else if (player.timer2 != 0) {
    pose = &player.timer2;
  } else if (player.timer3 != 0) {
    pose = &player.timer3;
  }
  if (pose == nullptr) return;
  *pose += frameDt;
  if (*pose >= 0.3) *pose = 0;
}

void SwingOrThrow() {
  if (heldButton2 && !latchButton2 && PosesIdle()) {
    StartSwing();
  } else if (heldButton3 && !latchButton3 && spirit.state == 0) {
    ThrowSpirit();
  } else {
    RunPoseTimers();
  }
}

// The blade sweeps down: chest height first, then waist height; a crouching
// swing cuts at one height throughout.
void BreakBlock() {
  if (swingCanBreak != 1) return;
  double rowY;
  if (player.timer >= 0.1 && player.timer <= 0.2) {
    rowY = player.y + 8;
  } else if (player.timer > 0.2 && player.timer <= 0.3) {
    rowY = player.y + 24;
  } else if (player.timer2 >= 0.1 && player.timer2 <= 0.3) {
    rowY = player.y + 16;
  } else {
    return;
  }
  double columnX = player.facing == FacingRight ? player.x + player.w + 4 : player.x - 4;
  // Only cells inside the map are breakable, so the cell numbers are in range.
  if (TileAtPoint(columnX, rowY) != TileBreakable) return;
  int32_t column = static_cast<int32_t>(columnX) / kTileSize;
  int32_t row = static_cast<int32_t>(rowY) / kTileSize;
  WriteTile(column, row, TileEmpty);
  swingCanBreak = 0;
  PlaySoundSlot(SoundBlockBreak);
  StartDebris(column * kTileSize, row * kTileSize);
}

// The blade reaches 40 px ahead of her middle. Its top edge is compared with
// a stage object's bottom edge but with the opponent's middle.
static bool InReach(const Actor& target, bool isOpponent) {
  double cx = target.x + target.w / 2;
  double cy = target.y + target.h / 2;
  bool ahead = player.facing == FacingRight ? player.x + 16 < cx && cx < player.x + 56
                                            : player.x - 24 < cx && cx < player.x + 16;
  if (!ahead) return false;
  double top = player.timer != 0 ? player.y - 16 : player.y;
  double bottom = player.timer != 0 ? player.y + 48 : player.y + 32;
  if (isOpponent) return top < cy && cy < bottom;
  return top < target.y + target.h && cy < bottom;
}

// 1 to 7 hits left; the unhittable pass the sword through.
static bool Hurtable(int32_t hp) { return hp >= 1 && hp <= 7; }

static bool Strikable(const Actor& target) {
  return target.state != 0 && target.hp != 0 && target.blink == 1.0;
}

// A held target struck by the sword is let go half a second later.
static void CutSpiritHold(Actor& target) {
  if (spirit.state == 1 && spirit.timer != 0 && target.timer3 != 0) {
    spirit.timer = 0.5;
    target.timer3 = 0.5;
  }
}

static void LandHit(Actor& target) {
  swingCanHit = 0;
  PlaySoundSlot(SoundHit);
  target.hp -= 1;
  target.blink = 0.9;
  CutSpiritHold(target);
}

static void Clang() {
  swingCanHit = 0;
  PlaySoundSlot(SoundClang);
  if (FirstAttempt()) score += 5;
}

static bool IsDecoy(int32_t kind) { return kind == KindDecoyWalkers || kind == KindDecoyJumpers; }

// Returns false when the sword clanged and the swing is spent.
static bool StrikeObject(Actor& target) {
  if (!Strikable(target) || !InReach(target, false)) return true;
  if (target.hp == HpImmune) {
    Clang();
    return false;
  }
  if (!Hurtable(target.hp)) return true;
  LandHit(target);
  if (target.hp == 0) {
    target.vy = -400;
    if (FirstAttempt()) score += 50;
  }
  // A struck decoy costs the doll user a hit point, never her last one: the
  // knock-out is the sword's, and a doll user left at none without it could
  // no longer be struck or beaten.
  if (opponentId == OpponentDollUser && IsDecoy(target.kind) && Hurtable(opponent.hp) &&
      opponent.hp >= 2) {
    opponent.hp -= 1;
  }
  return true;
}

static void AnswerHit() {
  switch (opponent.kind) {
    case OpponentHistory:
      opponent.timer2 = 0.89;
      RaiseComment(42 - opponent.hp);
      break;
    case OpponentHider:
      RaiseComment(49);
      break;
    case OpponentCloudFist:
      // her answer to a hit: every lift stops where it is, and the rider
      // keeps standing on hers
      opponent.state = 2;
      opponent.timer = 0;
      opponent.timer2 = 0;
      RaiseComment(66);
      for (int i = 0; i < kLiftCount; ++i) lifts[i].state = LiftOff;
      ReleaseLifts();
      break;
    default:
      break;
  }
}

static void KnockOut() {
  opponent.vx = opponent.x > player.x ? 150 : -150;
  opponent.vy = -150;
  switch (opponent.kind) {
    case OpponentDollUser: RaiseComment(39); break;
    case OpponentHistory: RaiseComment(42); break;
    case OpponentHider: RaiseComment(50); break;
    case OpponentCloudFist: RaiseComment(61); break;
    default: break;
  }
}

// Returns false when the sword clanged and the swing is spent.
static bool StrikeOpponent() {
  if (!Strikable(opponent) || !InReach(opponent, true)) return true;
  if (opponent.kind == OpponentStrong || opponent.hp == HpImmune) {
    Clang();
    return false;
  }
  if (!Hurtable(opponent.hp)) return true;
  LandHit(opponent);
  if (opponent.hp == 0) {
    KnockOut();
  } else {
    AnswerHit();
  }
  return true;
}

// The swing strikes the first thing in reach, in the order object 0, the
// opponent, objects 1 to 19, and strikes once.
void StrikeWithSword() {
  if (player.timer == 0 && player.timer2 == 0) return;
  for (int i = 0; i < kObjectCount; ++i) {
    if (swingCanHit != 1) return;
    if (!StrikeObject(objects[i])) return;
    if (swingCanHit != 1) return;
    if (!StrikeOpponent()) return;
  }
}
