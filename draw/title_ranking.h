// The title's ranking: ten fixed places merged with the best score of each
// cleared play mode, scrolling up from below the screen.
#pragma once
#include <cstdint>

constexpr int kRankingRows = 10;

// The fixed places, highest first. Not saved; only the clamp of the shown
// scores ever writes them.
extern int32_t highScores[kRankingRows];

// The rows and their scores. Clamps each drawn fixed score and best score to
// five digits in place.
void DrawRanking();
