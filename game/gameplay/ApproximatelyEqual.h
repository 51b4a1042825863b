#pragma once
// The float comparison used throughout gameplay: a and b are equal when they differ by less than a
// millionth of the larger magnitude, or by less than eight times the smallest positive float (so
// only exact zeros and denormal neighbours match zero).
#include <algorithm>
#include <cmath>
#include <limits>

inline bool ApproximatelyEqual(float a, float b) {
    if (a == b) return true;  // also where denormals are flushed to zero and the tiny bound with them
    const float tiny = 8.0f * std::numeric_limits<float>::denorm_min();
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), tiny);
}

// The engine's time scale counts as 1 (the game is neither paused nor slowed).
bool TimeScaleIsOne();
