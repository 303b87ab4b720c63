// The cloud-fist opponent: she patrols the top and sends volleys of fists
// from alternating sides; each sword hit she answers with smashes from above.
#include "flow/clock.h"
#include "match/opponent_behaviours.h"
#include "match/random.h"
#include "match/rules.h"
#include "match/state.h"

namespace {

enum CloudFistState : int32_t { CloudPatrol = 1, CloudHit = 2, CloudRecover = 3 };

constexpr int kFistCount = 3;   // slots 0 to 2
constexpr int kFirstSmash = 3;  // slots 3 to 6

}  // namespace

static void SendVolley() {
  DifficultyTier tier = CurrentTier();
  // The low tier never gets the middle fist; the middle tier goes without it only at two hit
  // points.
  bool holdMiddle = tier == TierLow || (tier == TierMiddle && opponent.hp == 2);
  bool fromRight = opponent.timer2 == 0.0;
  for (int i = 0; i < kFistCount; ++i) {
    Actor& fist = objects[i];
    // A fist still in flight keeps its course, so a volley may be short.
    if (fist.state != 0) continue;
    fist.state = (i == 1 && holdMiddle) ? 0 : 1;
    // From the right the heights are 296, 200 and 104; from the left each is 32 px higher.
    fist.y = 296 - 96 * i - 32 * opponent.timer2;
    fist.vx = 32;
    fist.param1 = 192;  // its acceleration
    if (fromRight) {
      fist.facing = FacingLeft;
      // The 192 px spacing brings the fists in one after another, the lowest first.
      fist.x = 640 + 192 * i;
    } else {
      fist.facing = FacingRight;
      fist.x = -56 - 192 * i;
    }
  }
  opponent.timer = 0;
  opponent.timer2 = fromRight ? 1.0 : 0.0;
}

static void Patrol(double dt) {
  opponent.x += opponent.vx * dt;
  // Checking the direction too keeps her from turning again each frame while still past the limit.
  if ((opponent.x > 544 && opponent.vx > 0) || (opponent.x < 64 && opponent.vx < 0)) {
    opponent.vx = -opponent.vx;
  }
  // An undamped bob about y 16.
  opponent.y += opponent.vy * dt;
  if (opponent.y > 16) {
    opponent.vy -= 64 * dt;
  } else if (opponent.y < 16) {
    opponent.vy += 64 * dt;
  }
  opponent.facing = opponent.x >= player.x ? FacingLeft : FacingRight;
  opponent.timer += dt;
  if (opponent.timer > 5.0) SendVolley();
}

// Two smashes 96 px apart, four at her last hit point in the top tier.
static void SendSmashes() {
  bool lastStand = CurrentTier() == TierTop && opponent.hp == 1;
  int last = lastStand ? 6 : 4;
  for (int i = kFirstSmash; i <= last; ++i) {
    Actor& smash = objects[i];
    if (smash.state != 0) continue;
    smash.state = (i == 3 || i == 5) ? 1 : 2;
    if (i == kFirstSmash) {
      // A draw of 16 puts a pair at 368 and 464, and four at 272, 368, 464 and 560, all on the
      // screen.
      smash.x = 16 * RandomInt(1, 16) + 16 + (lastStand ? 0 : 96);
    } else {
      // Measured from slot 3, so that slot must be placed first; if it is still falling, the
      // others line up with its present column.
      smash.x = objects[kFirstSmash].x + 96 * (i - kFirstSmash);
    }
    smash.y = -56;
    smash.vy = 64;
    smash.param2 = 192;
    smash.timer = 0;
  }
}

void UpdateCloudFist() {
  double dt = frameDt;
  switch (opponent.state) {
    case CloudPatrol:
      Patrol(dt);
      break;
    case CloudHit:
      // Counts at double speed: from 0, the 0.9 is passed after about 0.45 s.
      opponent.timer += 2 * dt;
      if (opponent.timer > 0.9) {
        opponent.state = CloudRecover;
        opponent.timer = 0;
        SendSmashes();
      }
      break;
    case CloudRecover:
      opponent.timer += dt;
      if (opponent.timer > 1.0) {
        opponent.state = CloudPatrol;
        // The patrol starts again with a full 5 s before the next volley; timer2 is left alone, so
        // the sides keep alternating across a hit.
        opponent.timer = 0;
      }
      break;
    default:
      break;
  }
}
