// Arena grids held as text, one string per row.
#pragma once

// Writes the inner cells of tileMap, rows 1 to 12 and columns 1 to 18, from
// twelve strings of 18 characters: '.' empty, 'o' opening, '^' spikes,
// '=' jump-through, '#' wall, 'B' breakable, 'S' spring.
void LoadTileGrid(const char* const rows[12]);
