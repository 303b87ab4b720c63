// The title menu and the pause menu.
#pragma once
#include <cstdint>

extern int32_t titleCursor;    // 0 start, 1 keys, 2 joystick, 3 screen mode, 4 quit
extern int32_t titleLeaving;   // 1 after a start choice, until the next title entry
extern int32_t restartNotice;  // 1 after the screen mode was toggled
extern double rankingScroll;   // px, 0 up to 261
extern int32_t pauseCursor;    // 1 resume, 2 back to the title

void UpdateTitle();
void UpdatePause();
