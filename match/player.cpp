/*
 * Runs one branch of the player's frame, chosen by state, hit points and blink, then the spirit's
 * flight in every case.
 */
#include "match/player.h"

#include "match/player_steps.h"
#include "match/state.h"

bool PosesIdle() { return player.timer == 0 && player.timer2 == 0 && player.timer3 == 0; }

void UpdatePlayer() {
  if (player.state == PlayerGone) {
    // gone: only the spirit flies on
  } else if (player.hp == 0 && player.blink != 1.0) {
    RunDeathFall();
  } else if (player.hp >= 1 && player.blink >= 2.0) {
    RunGapJourney();
  } else if (player.hp >= 1) {
    MovePlayer();
    TakeItems();
    // Must precede SwingOrThrow: a starting swing sets latchButton2, which would block this push.
    NudgeBoulder();
    SwingOrThrow();
    BreakBlock();
    StrikeWithSword();
  }
  UpdateSpirit();
}
