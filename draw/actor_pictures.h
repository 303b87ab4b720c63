// What the figures' drawing shares: sizes, rows and alphas come from real
// numbers truncated toward zero.
#pragma once
#include <cmath>
#include <cstdint>

inline int32_t Truncated(double v) { return static_cast<int32_t>(std::trunc(v)); }
