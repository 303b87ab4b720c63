// Arena grids as text: one string per row, one character per cell.
#pragma once

constexpr int kGridRows = 12;     // rows 1 to 12 of the map
constexpr int kGridColumns = 18;  // columns 1 to 18 of the map

// Writes the inner cells of tileMap from 12 rows of 18 characters, top row
// first: '.' empty, 'o' opening, '^' spikes, '=' jump-through, '#' wall,
// 'B' breakable, 'S' spring. The border ring is left as it is.
void LoadTileGrid(const char* const rows[kGridRows]);
