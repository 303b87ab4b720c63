// The dialogue pages of the prologue, the encounter and the ending: the
// balloon and the two lines of the page that the current step shows.
#pragma once

// The balloon of the current step's page; none on a step without a page.
void DrawCutsceneBalloon();
// The two lines of the current step's page, each uncovered from the left as
// the step's timer runs.
void DrawCutsceneLines();
