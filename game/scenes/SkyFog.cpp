#include "game/scenes/SkyFog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

void SkyFog::LateUpdate() { Apply(); }

void SkyFog::Apply() {
    std::vector<engine::BackgroundImage*> shown;
    for (engine::BackgroundImage* b : backgrounds)
        if (b && b->isActiveAndEnabled() && b->alpha > 0) shown.push_back(b);
    if (shown.empty()) return;
    std::stable_sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->order < b->order; });
    engine::Color c = shown.front()->bottomColor;
    for (engine::BackgroundImage* b : shown)
        c = engine::Color::Lerp(c, b->bottomColor, std::min(b->alpha, 1.0f));
    engine::RenderSettings::fogColor = c.WithAlpha(1);
}
