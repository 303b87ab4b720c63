// The arena and the HUD of a match.
#pragma once

void DrawMatchField();
