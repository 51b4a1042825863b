/*
 * Scales the ring linearly with elapsed time; `t` at or past `time` means idle, and the clamp
 * makes the last step end exactly on `end`.
 */
#include "game/gameplay/HitShadowAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void HitShadowAnim::ActiveAnim() {
    t = 0;
    transform().SetLocalScale(start);
    gameObject()->SetActive(true);
}

void HitShadowAnim::Update() {
    if (t >= time) return;
    t += engine::Time::deltaTime();
    const float u = time > 0 ? engine::Clamp01(t / time) : 1.0f;
    transform().SetLocalScale(start + (end - start) * u);
}
