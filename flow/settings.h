// The screen-mode setting, the key and button configuration and the results,
// kept in three small files in game/.
#pragma once
#include <cstdint>

extern int32_t fullscreenSetting;  // 0 windowed, 1 full screen, from the next start
extern int32_t fullscreenAtStart;  // the setting as loaded at start-up
extern int32_t padConfig[4];       // joystick button of buttons 1 to 4
extern int32_t keyConfig[8];       // key code per input action
extern int32_t clearedFlags[2];    // per play mode
extern int32_t bestScores[2];      // per play mode

void LoadDataFiles();
void SaveDataFiles();

// From now on SaveDataFiles writes nothing: for the tools that play the game
// without a player, whose files they must not touch.
void SwitchSavingOff();

// The end of a won run: its play mode marked cleared, the mode's best score
// raised to the run's score, truncated, when it was lower; then saved.
void RecordResult();
