/*
 * Evaluates colour and alpha as two independent key tracks and joins them into one colour. The
 * constructor and SetKeys both end in SortKeys, because Sample scans from the front and relies on
 * ascending times. Evaluate clamps the time, runs Sample once per track under the shared mode,
 * then writes the alpha track's result over the alpha of the blended colour.
 */
#include "engine/core/Gradient.h"

#include <algorithm>

namespace engine {
namespace {

// Finds the first key at or after t and mixes it with the one before. With keys at 0.2 and 0.6, t
// = 0.3 gives f = 0.25 in Blend, while Fixed returns the key at 0.6. Where two keys share a time,
// t exactly there gives the first and any later t blends on from the second, which makes a hard
// step.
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

// A gradient has a handful of keys: an insertion sort is stable and, unlike std::stable_sort,
// needs no buffer.
template <typename Key>
void InsertionSortByTime(std::vector<Key>& keys) {
    for (size_t i = 1; i < keys.size(); ++i)
        for (size_t j = i; j > 0 && keys[j].time < keys[j - 1].time; --j) std::swap(keys[j], keys[j - 1]);
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
    : colorKeys_(std::move(colors)), alphaKeys_(std::move(alphas)) {
    SortKeys();
}

// The alphas need keys of their own, since Evaluate discards the alpha held in the colour keys.
Gradient Gradient::TwoColors(const Color& from, const Color& to) {
    return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

void Gradient::SetKeys(const std::vector<GradientColorKey>& colors, const std::vector<GradientAlphaKey>& alphas) {
    colorKeys_ = colors;
    alphaKeys_ = alphas;
    SortKeys();
}

void Gradient::SortKeys() {
    InsertionSortByTime(colorKeys_);
    InsertionSortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float time) const {
    float t = std::clamp(time, 0.0f, 1.0f);
    Color c = Sample<GradientColorKey, Color>(
        colorKeys_, t, mode, [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); });
    // Without alpha keys the result is opaque, not the zero that Sample returns for an empty list.
    float alpha = alphaKeys_.empty()
                      ? 1.0f
                      : Sample<GradientAlphaKey, float>(
                            alphaKeys_, t, mode, [](const GradientAlphaKey& k) { return k.alpha; },
                            [](float a, float b, float f) { return a + (b - a) * f; });
    c.a = alpha;
    return c;
}

}  // namespace engine
