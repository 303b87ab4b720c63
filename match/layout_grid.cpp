/*
 * Turns an arena's text rows into tile codes in tileMap, where text index 0 becomes map index 1.
 */
#include "match/layout_grid.h"

#include "match/state.h"

static int32_t TileOfChar(char c) {
  switch (c) {
    case 'o': return TileOpening;
    case '^': return TileSpikes;
    case '=': return TileJumpThrough;
    case '#': return TileWall;
    case 'B': return TileBreakable;
    case 'S': return TileSpring;
    default: return TileEmpty;
  }
}

void LoadTileGrid(const char* const rows[kGridRows]) {
  for (int r = 0; r < kGridRows; ++r) {
    const char* row = rows[r];
    bool ended = false;  // a short row leaves the rest of its cells empty
    for (int c = 0; c < kGridColumns; ++c) {
      // Once the terminator is met, row[c] is not read again, so a short string is never read past
      // its end.
      if (!ended && row[c] == '\0') ended = true;
      tileMap[c + 1][r + 1] = ended ? TileEmpty : TileOfChar(row[c]);
    }
  }
}
