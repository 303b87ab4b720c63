#include "draw/title_ranking.h"

#include "draw/digits.h"
#include "draw/pictures.h"
#include "flow/menus.h"
#include "flow/scene.h"
#include "flow/settings.h"
#include "match/state.h"

int32_t highScores[kRankingRows] = {7731, 6766, 5764, 4357, 3306, 2742, 2158, 1480, 962, 629};

constexpr int kPlayModes = 2;
constexpr double kRankingStart = 488;  // the top place's y before the scroll: below the screen
constexpr int32_t kPlaceHeight = 20;
constexpr double kPlaceX = 48;
constexpr double kScoreX = 220;
constexpr int32_t kPlaceWidth = 172;

// A cleared mode's best entry stands in for one of the two lowest fixed rows,
// so there are always ten places.
static bool FixedRowShown(int i) {
  if (i == 8) return clearedFlags[ModeHidden] == 0;
  if (i == 9) return clearedFlags[ModeNormal] == 0;
  return true;
}

static bool BestEntryShown(int mode) { return clearedFlags[mode] != 0; }

static double PlaceY(int placesAbove) {
  return kRankingStart - rankingScroll + kPlaceHeight * placesAbove;
}

// A best entry stands above a fixed row of the same score.
static int PlacesAboveFixedRow(int i) {
  int n = 0;
  for (int r = 0; r < i; ++r) n += FixedRowShown(r) ? 1 : 0;
  for (int mode = 0; mode < kPlayModes; ++mode) {
    n += (BestEntryShown(mode) && bestScores[mode] >= highScores[i]) ? 1 : 0;
  }
  return n;
}

// On equal best scores the normal mode's entry stands above the hidden one's.
static int PlacesAboveBestEntry(int mode) {
  int n = 0;
  for (int r = 0; r < kRankingRows; ++r) {
    n += (FixedRowShown(r) && highScores[r] > bestScores[mode]) ? 1 : 0;
  }
  const int other = 1 - mode;
  if (BestEntryShown(other)) {
    const bool otherAbove = other == ModeNormal ? bestScores[other] >= bestScores[mode]
                                                : bestScores[other] > bestScores[mode];
    n += otherAbove ? 1 : 0;
  }
  return n;
}

static void DrawPlace(int32_t atlasLeft, int32_t atlasTop, double y, int32_t& score,
                      LeadingZeros rule, D3DCOLOR colour) {
  DrawPicture(atlasLeft, atlasTop, kPlaceWidth, kPlaceHeight, kPlaceX, y, colour);
  ClampShown(score);
  DrawDigits(score, 5, smallDigitGlyphs, kScoreX, y + 4, colour, rule);
}

void DrawRanking() {
  const D3DCOLOR colour = SpriteColour(fadeLevel);
  for (int i = 0; i < kRankingRows; ++i) {
    if (!FixedRowShown(i)) continue;
    DrawPlace(664, 372 + kPlaceHeight * i, PlaceY(PlacesAboveFixedRow(i)), highScores[i],
              TwoZerosHidden, colour);
  }
  // A best score keeps its thousands digit: 0 shows as 0000.
  for (int mode = 0; mode < kPlayModes; ++mode) {
    if (!BestEntryShown(mode)) continue;
    DrawPlace(412, 380 + kPlaceHeight * mode, PlaceY(PlacesAboveBestEntry(mode)),
              bestScores[mode], FirstZeroHidden, colour);
  }
}
