/*
 * Draws all values from one shared generator, so each call shifts the sequence that later callers
 * see. It starts from a fixed seed, which makes runs repeat until InitState sets another. There is
 * no lock, so calls must not overlap between threads.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(0x5eed);
    return generator;
}
}  // namespace

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without using up a draw; otherwise Range(0, 3) gives 0, 1 or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Generator());
}

float Random::value() {
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    return static_cast<float>(Generator()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

// Draws points in the enclosing cube until one falls inside the sphere, which keeps the density
// even. About 52% are accepted, so the number of draws varies per call.
Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
