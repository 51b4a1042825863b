#include "game/scenes/SkyFog.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

void SkyFog::LateUpdate() { Apply(); }

void SkyFog::CollectShown() {
    shown_.clear();
    for (engine::BackgroundImage* b : backgrounds)
        if (b && b->isActiveAndEnabled() && b->alpha > 0) shown_.push_back(b);
    // In drawing order, equal orders as listed: an insertion sort, stable and without allocating.
    for (size_t i = 1; i < shown_.size(); ++i)
        for (size_t j = i; j > 0 && shown_[j]->order < shown_[j - 1]->order; --j) std::swap(shown_[j], shown_[j - 1]);
}

void SkyFog::FollowCrossFade() {
    if (shown_.size() == 1 && shown_.front()->alpha >= 0.999f) settled_ = shown_.front();
    engine::BackgroundImage* from = settled_;
    if (shown_.size() == 2 && from) {
        // The incoming one draws over the outgoing one, whichever order the scene gave them.
        engine::BackgroundImage* to = shown_[0] == from ? shown_[1] : shown_[0];
        if (to != from && to->order < from->order) std::swap(to->order, from->order);
    }
    if (!base || !from) return;
    base->texture = from->texture;
    base->topColor = from->topColor;
    base->bottomColor = from->bottomColor;
    base->tint = from->tint;
    base->alpha = 1;
    base->order = -1;
}

void SkyFog::Apply() {
    CollectShown();
    if (shown_.empty()) {
        if (base) base->alpha = 0;  // no sky at all: nothing beneath either, and the fog stays
        return;
    }
    FollowCrossFade();
    CollectShown();
    const bool underlay = base && base->isActiveAndEnabled() && settled_;
    engine::Color c = underlay ? base->bottomColor : shown_.front()->bottomColor;
    for (engine::BackgroundImage* b : shown_) c = engine::Color::Lerp(c, b->bottomColor, std::min(b->alpha, 1.0f));
    engine::RenderSettings::fogColor = c.WithAlpha(1);
}
