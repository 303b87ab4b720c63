#include <cmath>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "host/input.h"
#include "host/sound.h"
#include "match/player_steps.h"
#include "match/rules.h"
#include "match/state.h"

static constexpr double kGravity = 1250;

// Walked through, risen through, room to stand up in.
static bool Open(int32_t tile) { return tile <= TileJumpThrough; }
// Landed on from above.
static bool Support(int32_t tile) { return tile >= TileJumpThrough; }
// Walked off: nothing to stand on.
static bool Drop(int32_t tile) { return tile <= TileSpikes; }

static bool Airborne() { return player.state == PlayerAir || player.state == PlayerHighAir; }

static void StandUpFromCrouch() {
  player.h = 48;
  player.y -= 16;
}

void RunDeathFall() {
  player.blink -= frameDt;
  player.vy += 625 * frameDt;
  player.y2 += player.vy * frameDt;
  if (player.blink >= 0) return;
  player.blink = 0;
  player.state = PlayerGone;
  roundLostTime = 0.1;
  roundIntroTime = 0;
  bannerX = 140;
  bannerY = 112;
  bannerAlpha = 0;
}

void RunGapJourney() {
  player.blink -= 4 * frameDt;
  if (player.blink > 2.0) return;
  // The exit is the record after the entrance; an entrance in the last
  // record has none, and she comes out where she went in.
  int32_t exit = lastGap + 1;
  if (exit >= 1 && exit < kGapCount) {
    player.x = gaps[exit].x;
    player.y = gaps[exit].y - 16;
  }
  player.blink = 0.99;
}

static void CountDownInvulnerability() {
  if (player.blink == 1.0) return;
  player.blink -= frameDt / 1.5;
  if (player.blink < 0.3) player.blink = 1.0;
}

static void RefreshLift() {
  for (int i = 0; i < kLiftCount; ++i) {
    if (lifts[i].carrying == 1) onLift = 1;
  }
}

// Standing up looks 32 px above the crouched top, a full head's room.
static void Crouch() {
  if (!PosesIdle()) return;
  if (player.state == PlayerStand && heldDown) {
    player.state = PlayerCrouch;
    player.h = 32;
    player.y += 16;
  } else if (player.state == PlayerCrouch && !heldDown) {
    if (Open(TileAtPoint(player.x + 8, player.y - 32)) &&
        Open(TileAtPoint(player.x + 24, player.y - 32))) {
      player.state = PlayerStand;
      StandUpFromCrouch();
    }
  }
}

static double WalkFactor() {
  if (player.state == PlayerCrouch) return 0.8;
  if (player.state == PlayerHighAir) return 0.5;
  return 1.0;
}

// The probe always looks a full-speed step ahead, whatever her pace.
static void Walk() {
  if (!Airborne() && !PosesIdle()) return;
  double direction;
  double probe;
  if (heldRight) {
    player.facing = FacingRight;
    direction = 1;
    probe = player.x + player.w - 8 + player.vx * frameDt;
  } else if (heldLeft) {
    player.facing = FacingLeft;
    direction = -1;
    probe = player.x + 8 - player.vx * frameDt;
  } else {
    return;
  }
  if (Open(TileAtPoint(probe, player.y + 6)) && Open(TileAtPoint(probe, player.y + player.h / 2)) &&
      Open(TileAtPoint(probe, player.y + player.h - 2))) {
    player.x += direction * player.vx * frameDt * WalkFactor();
  }
}

// With no direction held she slides on ice at a steady pace until anything
// but open air lies ahead, where she is set against it.
static void SlideOnIce() {
  if (player.state != PlayerStand && player.state != PlayerCrouch) return;
  if (heldLeft || heldRight) return;
  double floorY = player.y + player.h + 16;
  if (TileAtPoint(player.x + 2, floorY) == TileEmpty || TileAtPoint(player.x + 30, floorY) == TileEmpty) {
    return;
  }
  if (TileAtPoint(player.x + 16, floorY) != TileIce) return;
  double step = 0.7 * player.vx * frameDt;
  double middleColumn = 32 * std::trunc((player.x + 16) / 32);
  if (player.facing == FacingRight) {
    if (TileAtPoint(player.x + 24 + step, player.y + 16) == TileEmpty) {
      player.x += step;
    } else {
      player.x = middleColumn + 7;
    }
  } else {
    if (TileAtPoint(player.x + 8 - step, player.y + 16) == TileEmpty) {
      player.x -= step;
    } else {
      player.x = middleColumn - 7;
    }
  }
}

// Returns whether a jump started; a crouching jump needs 16 px of room.
static bool Jump() {
  if (!PosesIdle() || !heldButton1 || latchButton1) return false;
  bool fromCrouch = player.state == PlayerCrouch;
  if (fromCrouch) {
    if (!Open(TileAtPoint(player.x + 8, player.y - 16)) || !Open(TileAtPoint(player.x + 24, player.y - 16))) {
      return false;
    }
  } else if (player.state != PlayerStand) {
    return false;
  }
  latchButton1 = 1;
  if (fromCrouch) StandUpFromCrouch();
  // She leaves the lift now; onLift clears in her first falling frame.
  ReleaseLifts();
  int32_t under = TileAtPoint(player.x + player.w / 2, player.y + player.h + 4);
  if (under == TileSpring) {
    player.vy = -520;
    player.state = PlayerHighAir;
  } else if (heldUp) {
    player.vy = -430;
    player.state = PlayerHighAir;
  } else {
    player.vy = -350;
    player.state = PlayerAir;
  }
  PlaySoundSlot(SoundJump);
  return true;
}

static void Land(double y) {
  player.y = y;
  player.state = PlayerStand;
  player.vy = 0;
  latchButton1 = 1;
  PlaySoundSlot(SoundLand);
}

// A head against anything solid stops the rise where she is.
static void Rise() {
  double headY = player.y + 6 + player.vy * frameDt;
  if (!Open(TileAtPoint(player.x + 8, headY)) || !Open(TileAtPoint(player.x + 24, headY))) {
    player.vy = 0;
    return;
  }
  player.y += player.vy * frameDt;
  player.vy += kGravity * frameDt;
}

// Feet already deeper than 1.5 px inside a jump-through row fall on through.
static bool InsideJumpThrough(double feet, double next) {
  if (TileAtPoint(player.x + 12, feet) != TileJumpThrough) return false;
  return std::trunc((feet - 1.5) / 32) >= std::trunc(next / 32);
}

static bool LandOnLift(double next) {
  onLift = 0;
  double middle = player.x + player.w / 2;
  for (int i = 0; i < kLiftCount; ++i) {
    const Lift& lift = lifts[i];
    if (lift.state == LiftOff) continue;
    if (lift.x - 8 < middle && middle < lift.x + 40 && lift.y < next &&
        next < lift.y + 2 * player.vy * frameDt + 1) {
      onLift = 1;
      liftIndex = i;
      lifts[i].carrying = 1;
    }
  }
  return onLift != 0;
}

static void Fall() {
  double feet = player.y + player.h;
  double next = feet + player.vy * frameDt;
  if (!InsideJumpThrough(feet, next) &&
      (Support(TileAtPoint(player.x + 8, next)) || Support(TileAtPoint(player.x + 24, next)))) {
    Land(32 * std::trunc(player.y / 32 + 2) - player.h);
    return;
  }
  if (LandOnLift(next)) {
    Land(lifts[liftIndex].y - player.h);
    return;
  }
  // The fall speed never settles at 600: reaching it drops it back to 400.
  player.vy += kGravity * frameDt;
  if (player.vy >= 600) player.vy = 400;
  player.y += player.vy * frameDt;
}

static void Fly() {
  if (!Airborne()) return;
  if (player.vy < 0) {
    Rise();
  } else {
    Fall();
  }
}

static void WalkOff() {
  if (player.state != PlayerStand && player.state != PlayerCrouch) return;
  bool off;
  if (!onLift) {
    double probeY = player.y + player.h + 2 * player.vy * frameDt;
    off = Drop(TileAtPoint(player.x + 8, probeY)) && Drop(TileAtPoint(player.x + 24, probeY));
  } else {
    // She stays on while her middle is within 2 px of the landing window.
    double middle = player.x + player.w / 2;
    const Lift& lift = lifts[liftIndex];
    off = middle < lift.x - 6 || middle > lift.x + 38;
  }
  if (!off) return;
  if (player.state == PlayerCrouch) StandUpFromCrouch();
  player.vy = 0;
  player.state = PlayerAir;
  ReleaseLifts();
  onLift = 0;
}

// Feet more than 12 px into a spike row down her at any hit points and also
// while she blinks.
static void CheckSpikes() {
  double feet = player.y + player.h;
  double depth = feet - 32 * std::trunc(std::trunc(feet) / 32);
  if (depth <= 12 || TileAtPoint(player.x + 16, feet) != TileSpikes) return;
  RaiseComment(14);
  player.hp = 0;
  player.blink = 0.99;
  player.vy = -250;
  player.x2 = player.x;
  player.y2 = player.y;
  onLift = 0;
  ReleaseLifts();
  PlaySoundSlot(SoundPlayerHit);
}

void MovePlayer() {
  CountDownInvulnerability();
  RefreshLift();
  Crouch();
  Walk();
  SlideOnIce();
  bool jumped = Jump();
  if (!jumped) Fly();
  WalkOff();
  CheckSpikes();
}
