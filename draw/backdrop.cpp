/*
 * Repeats one 32-pixel atlas tile column by column; 16 rows reach 512, past the 480-pixel screen
 * bottom.
 */
#include "draw/backdrop.h"

#include "draw/pictures.h"

constexpr int kBackdropColumns = 20;
constexpr int kBackdropRows = 16;
constexpr int kTile = 32;

void DrawBackdrop() {
  for (int i = 0; i < kBackdropColumns; ++i) {
    for (int j = 0; j < kBackdropRows; ++j) {
      DrawPicture(280, 344, kTile, kTile, kTile * i, kTile * j, kOpaque);
    }
  }
}
