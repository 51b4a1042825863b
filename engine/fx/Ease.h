#pragma once
// Easing curves: each maps the elapsed fraction t in [0, 1] to the progress of a tween.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InExpo, OutExpo, InOutExpo, SmoothStep, OutBack };

class Easing {
  public:
    static float Evaluate(Ease ease, float t);  // t clamped to [0, 1]; 0 -> 0 and 1 -> 1 for every ease
};

}  // namespace engine
