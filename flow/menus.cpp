#include "flow/menus.h"

int32_t titleCursor = 0;
int32_t titleLeaving = 0;
int32_t restartNotice = 0;
double rankingScroll = 0;
int32_t pauseCursor = 1;

void UpdateTitle() {}
void UpdatePause() {}
