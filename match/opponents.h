// The six opponents' behaviour.
#pragma once

void UpdateOpponent();
