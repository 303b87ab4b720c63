// Setting up one attempt at a match.
#pragma once

// Builds the round from matchIndex, matchOrder, playMode, matchAttempt and score.
void ResetRound();
