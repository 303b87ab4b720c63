// The player character: movement, sword and companion spirit.
#pragma once

void UpdatePlayer();
