// The scenes' texts drawn as they stand between fades: the text tables set
// up, no fade running, the normal mode, no commentary on screen.
#pragma once

void ShowTextsSteady();
