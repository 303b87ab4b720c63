#include "flow/clock.h"
#include "flow/commentary.h"
#include "match/state.h"

// Events with the reporter's lines only leave after 1.25 units, those with a
// single answering line after 2.0; every other event runs to 2.5.
static const int32_t kShortEvents[] = {5, 9, 11, 17, 18, 36, 56, 66};
static const int32_t kMiddleEvents[] = {6, 26, 29, 41, 47, 49, 57, 58, 59, 60, 61};

static bool Listed(const int32_t* list, int count, int32_t event) {
  for (int i = 0; i < count; ++i) {
    if (list[i] == event) return true;
  }
  return false;
}

static double EndTimeOf(int32_t event) {
  if (Listed(kShortEvents, sizeof kShortEvents / sizeof kShortEvents[0], event)) return 1.25;
  if (Listed(kMiddleEvents, sizeof kMiddleEvents / sizeof kMiddleEvents[0], event)) return 2.0;
  return 2.5;
}

void UpdateCommentary() {
  // The hidden mode has no commentators: a raised event just stays up, unseen.
  if (playMode != ModeNormal || commentShown != 1) return;
  commentTimer += 0.5 * frameDt;
  if (commentTimer <= EndTimeOf(commentEvent)) return;
  commentTimer = 0;
  commentShown = 0;
  // The opening hands over to the first opponent's introduction.
  if (commentEvent == CommentOpening) RaiseComment(CommentOpponentIntro + opponentId);
}
