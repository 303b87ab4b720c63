#include "match/random.h"

#include <cstdlib>

#include "match/state.h"

int32_t RandomInt(int32_t lo, int32_t hi) {
  if (lo > hi) return 0;
  // In 64 bits, so the widest span of two int32 bounds does not overflow.
  int64_t span = static_cast<int64_t>(hi) - lo + 1;
  return static_cast<int32_t>(lo + static_cast<int64_t>(std::rand()) % span);
}

void ShuffleOpponentOrder() {
  matchOrder[0] = RandomInt(0, 5);
  for (int k = 1; k < kOpponentCount; ++k) {
    bool taken = true;
    int32_t draw = 0;
    while (taken) {
      draw = RandomInt(0, 5);
      taken = false;
      for (int j = 0; j < k; ++j) {
        if (matchOrder[j] == draw) taken = true;
      }
    }
    matchOrder[k] = draw;
  }
}
