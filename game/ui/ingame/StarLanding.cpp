/*
 * Reads its object's x scale every frame and turns it into the star's alpha and a landing signal.
 * Something else has to drive the scale; the sparks start once it has been above 1.001 and comes
 * back down, and they fly once per enabling.
 */
#include "game/ui/ingame/StarLanding.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/AnimationClip.h"
#include "engine/ui/Graphic.h"

void StarLanding::OnEnable() {
    sparkleTime_ = -1;
    dropping_ = false;
    for (engine::GameObject* s : sparks)
        if (s) s->SetActive(false);
}

void StarLanding::LateUpdate() {
    const float scale = transform().localScale().x;
    // With fadeFrom at 2.6 this comes to 2.6 - scale, so the star is fully opaque from scale 1.6
    // down, before it lands.
    if (star) star->SetAlpha(std::clamp((fadeFrom - scale) / std::max(0.01f, fadeFrom - 1) * 1.6f, 0.0f, 1.0f));
    if (scale > 1.001f) dropping_ = true;
    if (dropping_ && scale <= 1.001f && sparkleTime_ < 0) {
        sparkleTime_ = 0;
        for (engine::GameObject* s : sparks)
            if (s) s->SetActive(true);
    }
    if (sparkleTime_ < 0) return;
    sparkleTime_ += engine::Time::deltaTime();
    const float t = std::min(1.0f, sparkleTime_ / sparkleSeconds);
    const float out = 1 - (1 - t) * (1 - t);
    for (size_t i = 0; i < sparks.size(); ++i) {
        if (!sparks[i]) continue;
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(sparks.size()) + 0.3f;
        sparks[i]->transform().SetLocalPosition(
            {std::cos(angle) * sparkleReach * out, std::sin(angle) * sparkleReach * out, 0});
        engine::AnimationClip::SetAlpha(*sparks[i], 1 - t);
        if (t >= 1) sparks[i]->SetActive(false);
    }
}
