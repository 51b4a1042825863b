/*
 * Simulates particles on the CPU. Update and Simulate both lead to Step, which ages and moves the
 * live particles, erases the dead, then turns elapsed time and distance moved into a count for
 * Spawn. Emitting and playing are separate states: a non-looping system stops emitting at the end
 * of its duration but plays on until its last particle dies. Size and colour over lifetime are
 * worked out only when particles() is read.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Steps a shared counter with wrapping 32-bit arithmetic, so successive systems get different
// seeds, in the same sequence on every run.
uint32_t OwnSeed() {
    static uint32_t counter = 0x2545f491u;
    counter = counter * 747796405u + 2891336453u;
    return counter;
}

// Depth first, a parent's systems before its children's. Components being destroyed are left out;
// whether one is enabled is not tested.
void CollectSystems(Transform& t, std::vector<ParticleSystem*>& out) {
    for (auto& c : t.gameObject()->components())
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps && !c->destroying()) out.push_back(ps);
    for (Transform* child : t.children()) CollectSystems(*child, out);
}

}  // namespace

void ParticleSystem::Awake() { ownSeed_ = OwnSeed(); }

void ParticleSystem::OnEnable() {
    hasLastPosition_ = false;
    if (main.playOnAwake) Play(false);
}

// Kept room: the loops over a family run no other code, so one list serves every call.
const std::vector<ParticleSystem*>& ParticleSystem::Family(bool withChildren) {
    static std::vector<ParticleSystem*> out;
    out.clear();
    if (withChildren)
        CollectSystems(transform(), out);
    else
        out.push_back(this);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // Resuming keeps the time, the carries and the remaining delay, so it skips the reset
        // below.
        if (ps->paused_) {
            ps->paused_ = false;
            continue;
        }
        // A system that has stopped emitting is restarted even if old particles are still alive,
        // and those stay.
        if (ps->playing_ && ps->emitting_) continue;
        ps->playing_ = ps->emitting_ = true;
        if (ps->main.randomSeed) ps->seeded_ = false;  // a fixed seed replays the same particles
        ps->time_ = 0;
        ps->timeCarry_ = ps->distanceCarry_ = 0;
        ps->delayLeft_ = ps->Range(ps->main.startDelay);
        ps->hasLastPosition_ = false;
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->emitting_ = false;
        ps->paused_ = false;
        ps->playing_ = false;
        // Without clear the live particles remain, and Update goes on ageing them until they die.
        if (clear) ps->Forget();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->playing_) ps->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->Forget();
}

void ParticleSystem::Emit(int count) { Spawn(count); }

// Takes the whole span as a single step, even while paused.
void ParticleSystem::Simulate(float seconds) { Step(seconds); }

void ParticleSystem::Update() {
    if (paused_) return;
    Step(Time::deltaTime());
}

float ParticleSystem::Range(const MinMaxFloat& v) {
    // Equal bounds draw no random number, so a constant setting does not shift the random
    // sequence. The bounds are sorted below because the distribution needs them in ascending
    // order.
    if (v.min == v.max) return v.max;
    return std::uniform_real_distribution<float>(std::min(v.min, v.max), std::max(v.min, v.max))(random_);
}

Color ParticleSystem::Pick(const MinMaxColor& c) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    switch (c.mode) {
        case MinMaxColor::Mode::Color:
            return c.color;
        case MinMaxColor::Mode::TwoColors:
            return Color::Lerp(c.color, c.colorMax, unit(random_));
        case MinMaxColor::Mode::Gradient:
            return c.gradient.Evaluate(unit(random_));
    }
    return c.color;
}

// Refreshes the derived size and colour of the particles aged by the last Step, then zeroes aged_
// so further reads before the next Step cost nothing. Particles spawned since that ageing lie
// beyond aged_ and still have their start values.
const std::vector<Particle>& ParticleSystem::particles() const {
    for (size_t i = 0; i < aged_ && i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        const float t = std::min(1.0f, p.normalizedAge());
        // Restarting from the start value keeps the curve from compounding from frame to frame.
        p.size = p.startSize;
        if (sizeOverLifetime.enabled)
            p.size *= sizeOverLifetime.size.Evaluate(t) * sizeOverLifetime.sizeMultiplier;
        p.color = p.startColor;
        if (colorOverLifetime.enabled) {
            Color k = colorOverLifetime.color.Evaluate(t);
            p.color = {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
        }
    }
    aged_ = 0;
    return particles_;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == SimulationSpace::World ? p.position
                                                          : transform().TransformPoint(p.position);
}

void ParticleSystem::Spawn(int count) {
    // Seeding waits for the first spawn after a reset; a randomSeed of 0 selects the system's own
    // seed.
    if (!seeded_) {
        random_.seed(main.randomSeed ? main.randomSeed : ownSeed_);
        seeded_ = true;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), signedUnit(-1.0f, 1.0f);
    // Draws points in a cube until one falls inside the unit sphere, which fills the volume
    // evenly. About 52% of tries succeed.
    auto insideSphere = [&] {
        for (;;) {
            Vec3 p(signedUnit(random_), signedUnit(random_), signedUnit(random_));
            if (glm::dot(p, p) <= 1.0f) return p;
        }
    };
    // Particles over the limit are dropped, not owed to a later step.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
        Vec3 position(0), direction(0, 0, 1);
        if (shape.enabled) {
            switch (shape.shapeType) {
                case ShapeType::Sphere:
                case ShapeType::Hemisphere: {
                    Vec3 p = insideSphere();
                    float len = glm::length(p);
                    // A point almost at the centre has no usable direction, and dividing by its
                    // length could give NaN.
                    direction = len > 1e-6f ? p / len : Vec3(0, 1, 0);
                    if (shape.shapeType == ShapeType::Hemisphere) direction.z = std::fabs(direction.z);
                    position = direction * shape.radius * (shape.emitFromEdge ? 1.0f : len);
                    break;
                }
                case ShapeType::Circle: {
                    float angle = unit(random_) * 6.2831853f;
                    // The square root spreads points evenly by area: a draw of 0.25 gives radius
                    // 0.5, and that inner disc is a quarter of the whole. Without it they would
                    // crowd the centre.
                    float r = shape.emitFromEdge ? 1.0f : std::sqrt(unit(random_));
                    direction = Vec3(std::cos(angle), std::sin(angle), 0);
                    position = direction * shape.radius * r;
                    break;
                }
                case ShapeType::Cone: {
                    float angle = unit(random_) * 6.2831853f;
                    float r = std::sqrt(unit(random_));
                    Vec3 rim(std::cos(angle), std::sin(angle), 0);
                    position = rim * shape.radius * r;
                    float spread = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f));
                    // The tilt grows with distance from the axis: at angle 30 a particle on the
                    // rim leans 30 degrees, one halfway out about 16, and one at the centre goes
                    // straight along z.
                    direction = glm::normalize(Vec3(Vec2(rim) * std::sin(spread) * r, std::cos(spread)));
                    break;
                }
                case ShapeType::Point:
                    // The small offset keeps a draw at exactly zero from being normalized.
                    direction = glm::normalize(insideSphere() + Vec3(0, 0, 1e-4f));
                    break;
            }
        }
        Particle p;
        p.lifetime = std::max(0.0001f, Range(main.startLifetime));
        p.startSize = p.size = Range(main.startSize);
        p.startColor = p.color = Pick(main.startColor);
        float speed = Range(main.startSpeed);
        // In world space the transform is applied once, at birth, so particles stay behind when
        // the object moves. Otherwise WorldPosition applies it on each read and they follow.
        if (main.simulationSpace == SimulationSpace::World) {
            p.position = transform().TransformPoint(position);
            p.velocity = transform().TransformDirection(direction) * speed;
        } else {
            p.position = position;
            p.velocity = direction * speed;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Step(float dt) {
    dt *= main.simulationSpeed;
    if (dt <= 0) return;

    // Age, move and recolour the live particles; the dead go.
    Vec3 gravity(0, -9.81f * main.gravityModifier, 0);
    // Local velocities are in the object's frame, so world down is rotated into it; otherwise a
    // tilted object's particles would fall sideways.
    if (main.simulationSpace == SimulationSpace::Local)
        gravity = glm::inverse(transform().rotation()) * gravity;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position: from rest with modifier 1 and dt 0.1, it becomes
        // -0.981 and the particle drops 0.0981.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Taken before Spawn, which appends, so the newcomers fall outside the count.
    aged_ = particles_.size();

    // Emission.
    Vec3 here = transform().position();
    // Tracked even while not emitting or during the delay, so that distance is not emitted later
    // in a burst. The first step after enabling or a fresh Play counts no movement.
    float moved = hasLastPosition_ ? glm::length(here - lastPosition_) : 0.0f;
    lastPosition_ = here;
    hasLastPosition_ = true;
    if (!emitting_) {
        if (playing_ && !main.loop && particles_.empty()) playing_ = false;
        return;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Only the time left after the delay emits: 0.05 of delay and a dt of 0.08 leave 0.03.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    float active = dt;
    time_ += dt;
    if (time_ >= main.duration) {
        if (main.loop) {
            time_ = main.duration > 0 ? std::fmod(time_, main.duration) : 0.0f;
        } else {
            // Only the part of the step inside the duration emits: going from 4.95 to 5.05 with
            // duration 5 leaves 0.05.
            active = std::max(0.0f, dt - (time_ - main.duration));
            time_ = main.duration;
            emitting_ = false;
        }
    }
    if (emission.enabled) {
        // Fractions carry over between steps: rate 10 at dt 0.016 adds 0.16, so the seventh step
        // reaches 1.12, spawns one and keeps 0.12. The small tolerance lets a sum that rounding
        // left just under a whole number count as whole.
        timeCarry_ += emission.rateOverTime.constant() * active;
        distanceCarry_ += emission.rateOverDistance.constant() * moved;
        int n = static_cast<int>(timeCarry_ + 1e-4f);
        timeCarry_ -= n;
        int m = static_cast<int>(distanceCarry_ + 1e-4f);
        distanceCarry_ -= m;
        Spawn(n + m);
    }
    // Ends a system at once if its duration ran out with nothing alive.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
