#include "engine/core/Gradient.h"

#include <algorithm>

namespace engine {
namespace {

template <typename Key, typename Value, typename Get, typename Mix>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Get get, Mix mix) {
    if (keys.empty()) return Value{};
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            if (mode == Gradient::Mode::Fixed) return get(keys[i]);
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return mix(get(keys[i - 1]), get(keys[i]), f);
        }
    }
    return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    SetKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::TwoColors(const Color& from, const Color& to) {
    return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colors);
    alphaKeys_ = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
    float t = std::clamp(time, 0.0f, 1.0f);
    Color c = Sample<GradientColorKey, Color>(
        colorKeys_, t, mode, [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); });
    float alpha = alphaKeys_.empty()
                      ? 1.0f
                      : Sample<GradientAlphaKey, float>(
                            alphaKeys_, t, mode, [](const GradientAlphaKey& k) { return k.alpha; },
                            [](float a, float b, float f) { return a + (b - a) * f; });
    c.a = alpha;
    return c;
}

}  // namespace engine
