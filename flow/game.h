// The game's top level: the first scene and the step of every frame.
#pragma once

// Puts the game into its first scene; once, after the platform set-up.
void InitGame();

// One game step: scene update, fade, commentary timing, score roll-up,
// frame clock, pacing and blink clock.
void UpdateFrame();
