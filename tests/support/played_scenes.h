// Scenes played frame by frame as a player meets them, through the real
// frame step and the real DrawFrame: each opponent's busy match, the title
// with its ranking scrolling, a cut-scene page revealing, the pause.
#pragma once
#include <cstdint>

enum PlayedScene : int32_t { PlayedMatch, PlayedTitle, PlayedCutscene, PlayedPause };

// Frames after which a played scene starts over, so that it stays busy: the
// ranking scrolls again, a fresh page reveals; a round lasts long enough for
// its hazard to cross the screen (the darkness swells to its full size).
constexpr int32_t PlayedSceneFrames(PlayedScene scene) {
  return scene == PlayedMatch || scene == PlayedPause ? 720 : 240;
}

// Enters the scene through a fade's switch, as the game does. A match is
// the opponent's round at the end of a normal run: every stage object of the
// top tier, the roaming hazard on its way, rain falling, the commentary on.
// The game must have been started (StartGameAtTick) and the texts made.
void StartPlayedScene(PlayedScene scene, int32_t opponent);

// One pass of the main loop for frame number `frame` of the scene: the
// scripted input held, the counter 16 ms on, UpdateFrame, then DrawFrame.
void PlayFrame(int32_t frame);
