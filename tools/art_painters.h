// The atlas painters by topic. Each paints the picture of one cell into an image of
// the cell's size and returns false for cells that are not its own.
#pragma once
#include <string>

#include "tools/art_paint.h"
#include "tools/atlas_cells.h"

bool PaintTileCell(const AtlasCell& cell, Image& out);      // arena tiles, frame, field items
bool PaintFigureCell(const AtlasCell& cell, Image& out);    // player, mistress, opponents, faces
bool PaintObjectCell(const AtlasCell& cell, Image& out);    // stage objects, hazards, rain
bool PaintLetteringCell(const AtlasCell& cell, Image& out); // digits, keys, labels, title, balloons

// Cells whose picture is a part of another cell's picture: nothing of their own to paint.
bool IsSharedCell(const std::string& name);

// Name helpers: "a.b.c" split at the dots.
std::string NamePart(const std::string& name, int index);
bool StartsWith(const std::string& s, const char* prefix);
