#include "flow/settings.h"

int32_t fullscreenSetting = 0;
int32_t fullscreenAtStart = 0;
int32_t padConfig[4] = {0, 1, 2, 3};
// The arrow keys, then Z, X, C and V.
int32_t keyConfig[8] = {203, 205, 200, 208, 44, 45, 46, 47};
int32_t clearedFlags[2] = {0, 0};
int32_t bestScores[2] = {0, 0};

void LoadDataFiles() {}
void SaveDataFiles() {}
