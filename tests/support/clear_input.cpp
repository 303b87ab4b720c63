/*
 * Plain stores to the input globals, so a key held in one test cannot leak into the next.
 */
#include "tests/support/clear_input.h"

#include "host/input.h"

void ClearInput() {
  heldLeft = heldRight = heldUp = heldDown = 0;
  heldButton1 = heldButton2 = heldButton3 = heldButton4 = 0;
  latchLeft = latchRight = latchUp = latchDown = 0;
  latchButton1 = latchButton2 = latchButton3 = latchButton4 = 0;
}
