// The doll user: asleep until the player comes through gap 2, then she throws
// a doll every 2 seconds.
#include "flow/clock.h"
#include "match/opponent_behaviours.h"
#include "match/random.h"
#include "match/state.h"

namespace {

enum DollUserState : int32_t { DollAsleep = 1, DollWindUp = 2, DollAim = 3, DollFollowThrough = 4 };

}  // namespace

// Her dolls share the decoys' four slots; with all four out she throws none.
static const int kThrowSlots[] = {3, 4, 5, 6};

static void ThrowDoll() {
  for (int slot : kThrowSlots) {
    Actor& doll = objects[slot];
    if (doll.state != 0) continue;
    doll.kind = RandomInt(KindDollWalker, KindDollJumper);
    doll.state = 2;  // in the air
    doll.hp = HpImmune;
    doll.x = opponent.x + 24;
    doll.y = opponent.y - 12;
    doll.facing = FacingRight;
    doll.timer = 255;  // its alpha
    doll.vx = 96;
    doll.vy = -128;
    return;
  }
}

void UpdateDollUser() {
  double dt = frameDt;
  switch (opponent.state) {
    case DollWindUp:
      opponent.timer += dt;
      if (opponent.timer > 1.0) opponent.state = DollAim;
      break;
    case DollAim:
      opponent.timer += dt;
      if (opponent.timer > 1.5) {
        opponent.state = DollFollowThrough;
        ThrowDoll();
      }
      break;
    case DollFollowThrough:
      opponent.timer += dt;
      if (opponent.timer > 2.0) {
        opponent.state = DollWindUp;
        opponent.timer = 0;
      }
      break;
    default:
      break;
  }
}
