/*
 * Builds the sampling functions that clips run. Each factory returns a closure holding copies of
 * its arguments, and the built-in motions compute an absolute value from t alone, so they keep no
 * state between frames.
 */
#include "engine/fx/AnimationClip.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
}

void AnimationClip::SetAlpha(GameObject& object, float alpha) {
    // A group takes the alpha for the whole object; the graphics are written one by one only when
    // it has none.
    if (auto* group = object.GetComponent<CanvasGroup>()) {
        group->alpha = alpha;
        return;
    }
    for (Graphic* g : object.GetComponentsInChildren<Graphic>(true)) g->renderedAlpha = alpha;
}

AnimationClip::Sample AnimationClip::ScalePulse(Vec3 rest, float amount) {
    // With amount 0.2 the scale peaks at 1.2 x rest when t is 0.5.
    return
        [=](GameObject& o, float t) { o.transform().SetLocalScale(rest * (1 + amount * std::sin(kPi * t))); };
}

AnimationClip::Sample AnimationClip::ScaleTo(Vec3 from, Vec3 to) {
    return [=](GameObject& o, float t) { o.transform().SetLocalScale(glm::mix(from, to, t)); };
}

AnimationClip::Sample AnimationClip::Fade(float from, float to) {
    return [=](GameObject& o, float t) { SetAlpha(o, from + (to - from) * t); };
}

AnimationClip::Sample AnimationClip::FadeInOut() {
    return [](GameObject& o, float t) { SetAlpha(o, std::sin(kPi * t)); };
}

AnimationClip::Sample AnimationClip::Bob(Vec3 rest, Vec3 amplitude) {
    return [=](GameObject& o, float t) {
        // A whole sine period ends where it began, so a looping clip has no jump.
        o.transform().SetLocalPosition(rest + amplitude * std::sin(2 * kPi * t));
    };
}

AnimationClip::Sample AnimationClip::Rotate(Vec3 fromEuler, Vec3 toEuler) {
    // Angles are mixed per component: 350 to 10 turns back through 180, not across 0.
    return
        [=](GameObject& o, float t) { o.transform().SetLocalEulerAngles(glm::mix(fromEuler, toEuler, t)); };
}

AnimationClip::Sample AnimationClip::Spin(Vec3 axis) {
    return [=](GameObject& o, float t) { o.transform().SetLocalEulerAngles(axis * t); };
}

AnimationClip::Sample AnimationClip::Callback(std::function<void(float)> onTime) {
    return [onTime = std::move(onTime)](GameObject&, float t) {
        // Calling an empty std::function would throw.
        if (onTime) onTime(t);
    };
}

}  // namespace engine
