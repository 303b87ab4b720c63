// The opponent by her id and state, with the history opponent's wave and the
// strong opponent's boulder.
#pragma once

void DrawOpponent();
