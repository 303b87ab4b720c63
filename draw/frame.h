// Drawing one frame of whatever scene is current.
#pragma once

void DrawFrame();
