#include "game/scenes/SkyFog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

void SkyFog::LateUpdate() { Apply(); }

void SkyFog::Apply() {
    std::vector<engine::BackgroundImage*>& shown = shown_;
    shown.clear();
    for (engine::BackgroundImage* b : backgrounds)
        if (b && b->isActiveAndEnabled() && b->alpha > 0) shown.push_back(b);
    if (shown.empty()) return;
    // In drawing order, equal orders as listed: an insertion sort, stable and without allocating.
    for (size_t i = 1; i < shown.size(); ++i)
        for (size_t j = i; j > 0 && shown[j]->order < shown[j - 1]->order; --j) std::swap(shown[j], shown[j - 1]);
    engine::Color c = shown.front()->bottomColor;
    for (engine::BackgroundImage* b : shown)
        c = engine::Color::Lerp(c, b->bottomColor, std::min(b->alpha, 1.0f));
    engine::RenderSettings::fogColor = c.WithAlpha(1);
}
