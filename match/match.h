// One frame of the match scene.
#pragma once

void UpdateMatch();
