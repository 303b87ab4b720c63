#include "draw/title_screen.h"

// The title pictures come with the title screen's drawing.
void DrawTitleScreen() {}
void DrawTitleStrips() {}
void DrawTitleTexts() {}
