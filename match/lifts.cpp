#include "match/lifts.h"

#include "flow/clock.h"
#include "match/rules.h"
#include "match/state.h"

static bool Passable(int32_t tile) { return tile <= TileJumpThrough; }

// A rider is taken along sideways only while the way ahead of her is clear at
// her head and at her waist; otherwise the lift slides on from under her.
static void CarrySideways(double step, double speed) {
  double column = player.x + (speed > 0 ? 24 : 8) + step;
  if (Passable(TileAtPoint(column, player.y + 4)) && Passable(TileAtPoint(column, player.y + 24))) {
    player.x += step;
  }
}

// Returns the lift's coordinate after it turned at an end of its travel.
static double TurnAtEnds(Lift& lift, double at) {
  if (at >= lift.max) {
    lift.speed = -lift.speed;
    return lift.max;
  }
  if (at <= lift.min) {
    lift.speed = -lift.speed;
    return lift.min;
  }
  return at;
}

void MoveLifts() {
  for (int i = 0; i < kLiftCount; ++i) {
    Lift& lift = lifts[i];
    double step = lift.speed * frameDt;
    if (lift.state == LiftHorizontal) {
      lift.x += step;
      if (lift.carrying) CarrySideways(step, lift.speed);
      lift.x = TurnAtEnds(lift, lift.x);
    } else if (lift.state == LiftVertical) {
      lift.y += step;
      if (lift.carrying) player.y += step;
      lift.y = TurnAtEnds(lift, lift.y);
    }
  }
}
