// The figures of a match: objects, opponent, boulder, player, spirit, debris, rain.
#pragma once

void DrawMatchActors();
