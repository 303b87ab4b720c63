// The doll user: asleep until the player comes through gap 2, then she throws
// a doll every 2 seconds.
#include "flow/clock.h"
#include "match/object_kinds.h"
#include "match/opponent_behaviours.h"
#include "match/random.h"
#include "match/state.h"

namespace {

enum DollUserState : int32_t { DollAsleep = 1, DollWindUp = 2, DollAim = 3, DollFollowThrough = 4 };

}  // namespace

// Her dolls share the decoys' four slots; with all four out she throws none.
static void ThrowDoll() {
  int slot = FreeDollSlot();
  if (slot < 0) return;
  Actor& doll = objects[slot];
  SendDoll(doll, opponent, RandomInt(KindDollWalker, KindDollJumper));
  doll.hp = HpImmune;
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
