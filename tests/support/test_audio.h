// A performance with a stand-in segment in every slot, for tests that listen
// to what the game plays.
#pragma once

// Creates the performance and fills all twelve slots; the slots' states start empty.
void StartTestAudio();

// Releases the slots, their states and the performance, back to no audio.
void StopTestAudio();
