/*
 * Puts up a commentary event by replacing the current one and restarting its timer; out-of-range
 * numbers and spent once-a-round events change nothing.
 */
#include "flow/commentary.h"

#include "match/state.h"

int32_t commentEvent = 0;
uint8_t commentShown = 0;
double commentTimer = 0;

static bool OncePerRound(int32_t n) { return n == 20 || n == 22 || n == 24 || n == 52; }

void RaiseComment(int32_t n) {
  if (n < 0 || n >= kCommentEventCount) return;
  if (OncePerRound(n)) {
    if (commentUnseen[n] != 1) return;
    commentUnseen[n] = 0;
  }
  commentEvent = n;
  commentShown = 1;
  commentTimer = 0;
}
