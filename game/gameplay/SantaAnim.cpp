/*
 * Restart draws a side and a height, and Update moves the sleigh from there: x in steps towards
 * the far end, y straight from the time elapsed since the restart, until the interval is over and
 * Restart runs again.
 */
#include "game/gameplay/SantaAnim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void SantaAnim::Start() { Restart(); }

void SantaAnim::Restart() {
    elapsed_ = 0;
    direction_ = engine::Random::Range(0, 2) == 0 ? -1 : 1;
    // Direction 1 starts at +positionX and travels left, so the sleigh is turned round.
    transform().SetLocalEulerAngles({0, direction_ == 1 ? 180.0f : 0.0f, 0});
    startY_ = engine::Random::Range(125.0f, 250.0f);
    const float startX = positionX * static_cast<float>(direction_);
    endX_ = -startX;
    transform().SetLocalPosition({startX, startY_, transform().localPosition().z});
}

void SantaAnim::Update() {
    const float dt = engine::Time::deltaTime();
    elapsed_ += dt;
    if (elapsed_ >= kInterval) {
        Restart();
        return;
    }
    engine::Vec3 p = transform().localPosition();
    const float step = kSpeedX * dt;
    // Stops at the far end: 700 units at 60 per second take about 11.7 s, and x then stays there
    // until the next restart.
    p.x = p.x < endX_ ? std::min(endX_, p.x + step) : std::max(endX_, p.x - step);
    p.y = startY_ + speedY * elapsed_ + 0.5f * accelY * elapsed_ * elapsed_;
    transform().SetLocalPosition(p);
}
