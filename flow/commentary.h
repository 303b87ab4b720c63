// The running commentary of the reporter and the mistress.
#pragma once
#include <cstdint>

enum CommentAnchor : int32_t {
  CommentOpening = 0,
  CommentOpponentIntro = 1,  // + opponent id
  CommentHazardIntro = 7,    // + opponent id
  CommentPause = 17,
  CommentResume = 18,
  CommentNextAttempt = 25,
};

extern int32_t commentEvent;  // the event on screen, 0 to 99
extern uint8_t commentShown;  // 1 while an event is on screen
extern double commentTimer;   // display units; 0.5 a second

// Puts event n on screen at once, in place of any other. Events 20, 22, 24
// and 52 come once a round: while commentUnseen[n] is 1, which this clears.
void RaiseComment(int32_t n);

// Times the event on screen and ends it.
void UpdateCommentary();
