#include "match/layout_grid.h"

#include "match/rules.h"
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

void LoadTileGrid(const char* const rows[12]) {
  for (int r = 1; r <= 12; ++r) {
    const char* line = rows[r - 1];
    // a short row leaves the rest of its cells empty
    bool ended = false;
    for (int c = 1; c <= 18; ++c) {
      if (!ended && line[c - 1] == '\0') ended = true;
      WriteTile(c, r, ended ? TileEmpty : TileOfChar(line[c - 1]));
    }
  }
}
