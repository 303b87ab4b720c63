// The four pieces of a broken block.
#pragma once

// Starts all four pieces at a broken block's top-left corner, fully opaque.
void StartDebris(double x, double y);

// Flies the pieces apart and fades them; when the last piece of the hider's
// left-hand corner block has faded, her right-hand corner block opens.
void MoveDebris();
