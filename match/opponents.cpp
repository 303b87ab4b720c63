#include "match/opponents.h"

#include "flow/clock.h"
#include "host/sound.h"
#include "match/opponent_behaviours.h"
#include "match/rules.h"
#include "match/state.h"

int32_t FacingTowardPlayer(double x) { return x > player.x ? FacingLeft : FacingRight; }

// The knocked-out opponent spins off the screen; the end of her flight wins
// the round.
static void KnockOutFall() {
  double dt = frameDt;
  opponent.blink -= dt / 2;
  opponent.x += opponent.vx * dt;
  opponent.y += opponent.vy * dt;
  if (opponent.facing == FacingLeft) {
    opponent.angle += 10 * dt;
  } else {
    opponent.angle -= 10 * dt;
  }
  if (opponent.blink < 0 && roundClearTime == 0) {
    opponent.state = 0;
    roundClearTime = 0.1;
    bannerX = 168;
    bannerY = 112;
    bannerAlpha = 0;
    PlaySoundSlot(SoundClear);
  }
}

static void CountDownHold() {
  opponent.timer3 -= frameDt;
  if (opponent.timer3 <= 0) opponent.timer3 = 0;
}

static void Recover() {
  if (opponent.blink == 1.0) return;
  opponent.blink -= frameDt / 2;
  // The hider comes out of her hit flash sooner.
  if (opponent.kind == OpponentHider) opponent.blink -= frameDt / 3;
  if (opponent.blink < 0) {
    opponent.blink = 1.0;
    if (opponent.kind == OpponentHider) RelocateHider();
  }
}

// The middle half of her box against the player's middle strip.
static bool BodyTouches() {
  const Actor& o = opponent;
  return o.x + 0.75 * o.w > player.x + 8 && o.x + 0.25 * o.w < player.x + 24 &&
         o.y + 0.75 * o.h > player.y && o.y + 0.25 * o.h < player.y + player.h;
}

// The player's centre well inside the boulder, 8 px in from every side.
static bool BoulderTouches() {
  if (opponentId != OpponentStrong || boulder.state == 0) return false;
  double cx = player.x + player.w / 2;
  double cy = player.y + player.h / 2;
  return cx > boulder.x + 8 && cx < boulder.x + boulder.w - 8 && cy > boulder.y + 8 &&
         cy < boulder.y + boulder.h - 8;
}

// The event of the touch that downs the player.
static int32_t DowningEvent(bool byBoulder) {
  switch (opponent.kind) {
    case OpponentDoorGuard: return 21;
    case OpponentDollUser: return 45;
    case OpponentHistory: return 46;
    case OpponentStrong: return byBoulder ? 64 : 65;
    case OpponentCloudFist: return 60;
    default: return -1;
  }
}

static void Contact() {
  if (opponent.blink != 1.0 || !PlayerTouchable()) return;
  bool byBody = opponent.kind != OpponentHider && BodyTouches();
  bool byBoulder = BoulderTouches();
  if (byBody || byBoulder) TouchPlayer(-200, DowningEvent(byBoulder));
}

static void Behave() {
  switch (opponent.kind) {
    case OpponentDoorGuard: UpdateDoorGuard(); break;
    case OpponentDollUser: UpdateDollUser(); break;
    case OpponentHistory: UpdateHistory(); break;
    case OpponentStrong: UpdateStrong(); break;
    case OpponentCloudFist: UpdateCloudFist(); break;
    default: break;  // the hider only ever moves after a hit
  }
}

void UpdateOpponent() {
  if (opponent.state != 0) {
    bool knockedOut = opponent.hp == 0 && opponent.blink != 1.0;
    bool held = opponent.timer3 != 0;
    if (knockedOut || held) {
      if (knockedOut) KnockOutFall();
      if (held) CountDownHold();
    } else {
      Recover();
      Contact();
      Behave();
    }
  }
  if (opponentId == OpponentStrong) UpdateBoulder();
  if (opponentId == OpponentHistory) UpdateHistoryWave();
}
