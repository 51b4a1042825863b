#pragma once
// The engine's one seedable random generator.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
  public:
    static void InitState(uint64_t seed);                        // same seed, same sequence
    static int Range(int minInclusive, int maxExclusive);        // min when max <= min
    static float Range(float minInclusive, float maxInclusive);  // both ends included
    static float value();                                        // in [0, 1], both ends included
    static Vec3 insideUnitSphere();                              // a point with length <= 1
    static Vec2 insideUnitCircle();                              // a point with length <= 1
};

}  // namespace engine
