// Loading the two musics and ten effects once at start-up.
#pragma once

#include "platform/result.h"

// 0 on success, a negative code when the game cannot have its audio.
HRESULT InitSound();
