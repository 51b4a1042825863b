/*
 * Clamps the elapsed fraction, then evaluates the chosen curve in closed form, with no state kept
 * between calls.
 */
#include "engine/fx/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Easing::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // Two parabolas meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InExpo:
            // The power alone would give about 0.001 at t = 0, hence the exact end value.
            return t <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::SmoothStep:
            return t * t * (3 - 2 * t);
        case Ease::OutBack: {
            const float s = 1.70158f;
            float u = t - 1;
            // Overshoots before settling: t = 0.5 already gives about 1.088.
            return u * u * ((s + 1) * u + s) + 1;
        }
    }
    return t;
}

}  // namespace engine
