#pragma once
// A colour gradient over [0, 1] made of colour keys and alpha keys, blended linearly between keys.
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
  public:
    enum class Mode { Blend, Fixed };

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    static Gradient TwoColors(const Color& from, const Color& to);  // alpha taken from the colours

    // Copies the keys into the room the gradient already has, so resetting them each frame allocates nothing.
    void SetKeys(const std::vector<GradientColorKey>& colors, const std::vector<GradientAlphaKey>& alphas);
    Color Evaluate(float time) const;  // time clamped to [0, 1]

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    Mode mode = Mode::Blend;

  private:
    void SortKeys();  // by time, keys of equal time kept in their order
    std::vector<GradientColorKey> colorKeys_{{Color::White(), 0}, {Color::White(), 1}};
    std::vector<GradientAlphaKey> alphaKeys_{{1, 0}, {1, 1}};
};

}  // namespace engine
