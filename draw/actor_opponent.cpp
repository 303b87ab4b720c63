#include "draw/actor_opponent.h"

#include "draw/actor_pictures.h"
#include "draw/blink.h"
#include "draw/pictures.h"
#include "match/state.h"

static bool FacesLeft() { return opponent.facing == FacingLeft; }

namespace {

// Her behaviour states, as her match moves her.
enum : int32_t {
  GuardDescend = 1, GuardCharge = 3, GuardRebound = 4, GuardJump = 5, GuardShoot = 6,
  GuardRise = 7, GuardHop = 9,
};
enum : int32_t { DollUserAim = 3, DollUserFollowThrough = 4 };
enum : int32_t { HistoryWaveFalling = 2, HistoryWaveLeaving = 3 };
enum : int32_t { StrongLaps = 2, StrongPush = 4 };
enum : int32_t { CloudRecover = 3 };

}  // namespace

// She never spins: she cannot be knocked out.
static void DrawDoorGuard() {
  const int32_t s = opponent.state;
  int32_t left = FacesLeft() ? 32 : 0;
  if (s == GuardDescend || s == GuardJump || s == GuardRise) left += 192;
  if (s == GuardCharge || s == GuardRebound || s == GuardHop) left += 64;
  // aiming shows only once she has stood a moment on the ledge
  if (s == GuardShoot && opponent.timer > 0.5) left += 128;
  DrawPicture(left, 224, 32, 48, opponent.x, opponent.y + 1, SpriteColour(opponentAlpha()));
}

static void DrawTurned(int32_t left, int32_t top, int32_t w, int32_t h, double cx, double cy,
                       int32_t alpha) {
  DrawRotatedSprite(left, top, w, h, cx, cy, opponent.angle, SpriteColour(alpha));
}

static void DrawDollUser() {
  const bool throwing = opponent.state == DollUserAim || opponent.state == DollUserFollowThrough;
  DrawTurned(throwing ? 288 : 256, 224, Truncated(opponent.w), Truncated(opponent.h),
             opponent.x + 16, opponent.y + 25, opponentAlpha());
}

// She fades out over her hit flash, and is half seen once knocked out.
static int32_t HistoryAlpha() {
  if (opponent.blink == 1.0) return 255;
  if (opponent.hp != 0) return Truncated(128 * opponent.timer2);
  return 0x80;
}

// The column's left edge is x2; y2 is the wave's front.
static void DrawHistoryWave() {
  if (opponent.hp < 1) return;
  const double x2 = opponent.x2, y2 = opponent.y2;
  if (opponent.state == HistoryWaveFalling) {
    // the lower end of the column, longer as the front comes down
    const int32_t top = Truncated(40 - y2);
    if (top < 392) DrawPicture(952, top, 64, 392 - top, x2, 34, kOpaque);
    DrawPicture(952, 16, 64, 4, x2, 32, kOpaque);
  } else if (opponent.state == HistoryWaveLeaving) {
    const int32_t height = Truncated(416 - y2);
    if (height > 0) DrawPicture(952, 0, 64, height, x2, y2 - 2, kOpaque);
    DrawPicture(952, 16, 64, 4, x2, 412, kOpaque);
  }
}

static void DrawHistory() {
  DrawTurned(FacesLeft() ? 464 : 432, 224, 32, 56, opponent.x + 16, opponent.y + 28,
             HistoryAlpha());
  DrawHistoryWave();
}

// Hidden until a sword finds her.
static void DrawHider() {
  if (opponent.blink == 1.0 && opponent.hp != 0) return;
  DrawTurned(FacesLeft() ? 528 : 496, 224, 32, 44, opponent.x + 16, opponent.y + 23, 0x80);
}

static void DrawBoulder() {
  if (boulder.state == 0) return;
  DrawRotatedSprite(844, 232, Truncated(boulder.w), Truncated(boulder.h), boulder.x + 48,
                    boulder.y + 48, boulder.angle, SpriteColour(Truncated(boulder.timer)));
}

static void DrawStrong() {
  int32_t left = 656, top = 224;
  if (opponent.state == StrongLaps) {
    // flying: the left-facing picture lies right under the right-facing one
    left = 784;
    if (FacesLeft()) top += Truncated(opponent.h);
  } else if (opponent.state == StrongPush) {
    left = FacesLeft() ? 752 : 720;
  } else if (FacesLeft()) {
    left = 688;
  }
  DrawTurned(left, top, Truncated(opponent.w), Truncated(opponent.h),
             opponent.x + opponent.w / 2, opponent.y + opponent.h / 2 + 1, opponentAlpha());
  DrawBoulder();
}

static void DrawCloudFist() {
  const int32_t left = (opponent.state == CloudRecover ? 64 : 0) + (FacesLeft() ? 32 : 0);
  DrawTurned(left, 272, Truncated(opponent.w), Truncated(opponent.h), opponent.x + opponent.w / 2,
             opponent.y + opponent.h / 2, opponentAlpha());
}

void DrawOpponent() {
  switch (opponent.kind) {
    case OpponentDoorGuard: DrawDoorGuard(); break;
    case OpponentDollUser: DrawDollUser(); break;
    case OpponentHistory: DrawHistory(); break;
    case OpponentHider: DrawHider(); break;
    case OpponentStrong: DrawStrong(); break;
    case OpponentCloudFist: DrawCloudFist(); break;
    default: break;
  }
}
