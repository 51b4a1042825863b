/*
 * Update works as a small state machine on two fields: eatLeft_ above 0 means standing and eating,
 * otherwise the deer walks right, and toLast_ tells which end test applies.
 */
#include "game/gameplay/DeerAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"

void DeerAnim::Start() {
    if (!anim) anim = GetComponent<engine::Animator>();
    engine::Vec3 p = transform().localPosition();
    p.x = kStops.front();
    transform().SetLocalPosition(p);
    // The upper bound is not included, so index 1 or 2 is drawn: x 70 or 292.
    WalkTo(kStops[engine::Random::Range(1, 3)]);
}

void DeerAnim::WalkTo(float x) {
    target_ = x;
    if (anim && anim->HasState("Walk")) anim->Play("Walk");
}

void DeerAnim::Update() {
    const float dt = engine::Time::deltaTime();
    if (eatLeft_ > 0) {
        eatLeft_ -= dt;
        if (eatLeft_ <= 0) {
            eatLeft_ = 0;
            toLast_ = true;
            WalkTo(kStops.back());
        }
        // No movement on this path; after eating, walking resumes on the next frame.
        return;
    }
    engine::Vec3 p = transform().localPosition();
    p.x += kSpeed * dt;
    if (!toLast_ && p.x >= target_) {
        p.x = target_;
        eatLeft_ = static_cast<float>(engine::Random::Range(6, 12));
        if (anim && anim->HasState("Eat")) anim->Play("Eat");
    } else if (toLast_ && p.x > target_) {
        // Past the last stop it comes back in at the start of the strip.
        p.x = kStops.front();
        toLast_ = false;
        WalkTo(kStops[engine::Random::Range(1, 3)]);
    }
    transform().SetLocalPosition(p);
}
