/*
 * Moves a tile through phase counters that the public methods set and Update advances. A fly-in
 * has priority: until it has settled, Update returns before the sweep and the dip. Those two then
 * work on one copy of the position, the sweep on x and the dip on y, and write it back together.
 */
#include "game/gameplay/PlatformJoker.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/Configuration.h"
#include "game/data/RemoteVariables.h"
#include "game/gameplay/ApproximatelyEqual.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Physics2.h"
#include "game/gameplay/Spawner.h"

namespace {

// The app's shared easing curve, or a plain ease where no settings component exists.
float Ease(float x) {
    static const engine::Curve fallback = engine::Curve::EaseInOut(0, 0, 1, 1);
    const Configuration* settings = Configuration::instance;
    const engine::Curve& c =
        settings && settings->defaultCurve.length() > 0 ? settings->defaultCurve : fallback;
    return c.Evaluate(x);
}

}  // namespace

PlatformJoker::PlatformJoker() {
    // Scene data; these defaults give a dip that returns to rest and a sweep from one side to the other.
    curve = engine::Curve({{0, 0, 0, 0}, {0.5f, -1, 0, 0}, {1, 0, 0, 0}});
    curve_moving = engine::Curve::EaseInOut(0, -1, 1, 1);
}

bool PlatformJoker::Theme77() { return Spawner::Intance && Spawner::Intance->themeId == 77; }

void PlatformJoker::Moving(bool moving, bool forwardFirst, bool /*isPingPong*/) {
    isMoving = moving;
    forward = forwardFirst;
    t = static_cast<float>(engine::Random::Range(0, 100)) / 100.0f;  // neighbours are not in step
    center = 0;
    const float scale = Character::b && Character::b->ph ? Character::b->ph->timeScale : 1.0f;
    // A faster run sweeps faster in proportion: a Block_MovingTime of 2 s becomes 1.6 s at factor
    // 1.25.
    movingTime = RemoteVariables::Block_MovingTime / (scale > 0 ? scale : 1.0f);
    distance = RemoteVariables::Block_MaxDistance;
    if (isMoving) {
        engine::Vec3 p = transform().position();
        p.x = curve_moving.Evaluate(t) * distance + center;
        transform().SetPosition(p);
    }
}

void PlatformJoker::FlyEffect() {
    // A tile laid while no run goes on (the first layout, a continue's layout) stands in place at once.
    if (!GameController::controller || GameController::controller->game == GameStatus::DIE) return;
    flyTime = 1;
    // The current position becomes the end point, so the tile must be placed, and Moving called,
    // before this.
    flyEndPosition = transform().position();
    transform().SetPosition(flyEndPosition + (Theme77() ? engine::Vec3(0, -10, 0) : engine::Vec3(0, 0, 50)));
}

void PlatformJoker::SinkEffect() { sinkTime = 1; }

void PlatformJoker::OnDisable() {
    // Ends both phases, so a tile enabled again does not resume a motion left half done.
    sinkTime = 0;
    flyTime = 0;
}

void PlatformJoker::Update() {
    if (!TimeScaleIsOne()) return;
    const float dt = engine::Time::deltaTime();
    const bool theme77 = Theme77();
    if (flyTime > 0) {
        // The phase runs out in a third of a second in theme 77 and in 0.2 s otherwise.
        flyTime -= (theme77 ? 3 : 5) * dt;
        const float e = Ease(flyTime);
        engine::Vec3 offset{0, 0, 40 * e};
        if (theme77) offset.y = -10 * e;
        transform().SetPosition(flyEndPosition + offset);
        return;
    }
    // The step past 0 leaves the phase negative for one frame; this branch puts the tile exactly
    // on its end point and frees the sweep and dip from the next frame on.
    if (flyTime < 0) {
        transform().SetPosition(flyEndPosition);
        flyTime = 0;
        return;
    }
    engine::Vec3 p = transform().position();
    if (isMoving && movingTime > 0) {
        if (forward && t > 1)
            forward = false;
        else if (!forward && t < 0)
            forward = true;
        if (forward) {
            t += dt / movingTime;
            p.x = curve_moving.Evaluate(t) * distance + center;
        } else {
            t -= dt / movingTime;
            // Mirrors the profile for the way back. With the default curve the turn has no jump:
            // at t = 1 the way out gives center + distance, and here -curve(0) * distance gives
            // the same.
            p.x = center - curve_moving.Evaluate(1 - t) * distance;
        }
    }
    if (sinkTime > 0) {
        sinkTime -= 7 * dt;
        // Writes y outright instead of adding to it, so a tile's rest height is taken to be 0.
        // With the default curve the lowest point is -Block_Sag at phase 0.5, and the whole dip
        // takes about 0.14 s.
        p.y = curve.Evaluate(sinkTime) * RemoteVariables::Block_Sag;
    }
    transform().SetPosition(p);
}
