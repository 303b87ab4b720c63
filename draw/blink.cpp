/*
 * Turns the shared blink clock into on/off windows and walk frames, and an actor's blink and hit
 * points into an alpha.
 */
#include "draw/blink.h"

#include <cmath>

#include "flow/clock.h"

bool BlinkOn() { return blinkPhase < 0.25 || (blinkPhase > 0.5 && blinkPhase < 0.75); }

int32_t WalkFrame() {
  if (blinkPhase < 0.25) return 1;
  if (blinkPhase > 0.5 && blinkPhase < 0.75) return 2;
  return 0;
}

int32_t objectAlpha(const Actor& object) {
  // A blink of 0.5 gives 127.
  if (object.hp == 0 && object.blink != 1.0) {
    return static_cast<int32_t>(std::trunc(255 * object.blink));
  }
  if (object.blink != 1.0) return 0x80;
  return 255;
}

int32_t opponentAlpha() { return (opponent.blink != 1.0 || opponent.hp == 0) ? 0x80 : 255; }
