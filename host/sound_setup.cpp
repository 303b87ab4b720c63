#include "host/sound_setup.h"

// The sound set-up comes with the mixer; until then the game is silent.
HRESULT InitSound() { return S_OK; }
