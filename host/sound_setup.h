// Loading the two musics and ten effects once at start-up.
#pragma once

#include "platform/music.h"
#include "platform/result.h"

extern IDirectMusicLoader8* musicLoader;          // reads the sound files
extern IDirectMusicAudioPath* defaultAudioPath;   // kept for the shutdown, never played on

// Creates the performance, its paths and the loader, and fills the twelve slots from
// the files in game/. 0 on success, E_FAIL when the game cannot have its audio; a
// file that does not load only leaves its slot empty.
HRESULT InitSound();
