// The lifts' travel, carrying the player who rides one.
#pragma once

// Moves every running lift one step and turns it at the ends of its travel.
void MoveLifts();
