#include "draw/frame.h"

// The drawing comes with the graphics layer.
void DrawFrame() {}
