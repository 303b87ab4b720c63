// The pictures under the texts, and the texts themselves.
#pragma once

// Second pass: the title strips, then the current scene's balloon.
void DrawSpeechBalloons();
// Third pass: the title texts, then the current scene's lines.
void DrawSceneTexts();
