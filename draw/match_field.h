// The arena and the HUD of a match: everything under the figures.
#pragma once

// The frame, the HUD rows above and below the arena, the booth or the
// best-score box, the hazard warning, the tiles, the door and keys, the gap
// entrances, the pickups, the breakable blocks and the lifts, in that order.
// Clamps displayScore to 0 to 99999 in place before showing it.
void DrawMatchField();
