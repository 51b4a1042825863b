/*
 * Drives a ParticleSystem through simulated frames and checks its particle counts, positions,
 * sizes and colours. Each test builds its system with MakeSystem, adjusts the settings before the
 * first frame that should use them, then runs frames and reads the live particles. Expected counts
 * follow from rate times elapsed time, as 60 frames make one second.
 */
#include "engine/fx/ParticleSystem.h"

#include "tests/engine/fx/FxFixture.h"

namespace engine::testing {
namespace {

class FxParticle : public FxFixture {
  protected:
    ParticleSystem* MakeSystem(float rate, float lifetime = 5) {
        GameObject* o = GameObject::Create("Sparks");
        auto* ps = o->AddComponent<ParticleSystem>();
        // A fixed seed makes every run draw the same random values; two systems made here must
        // therefore behave alike.
        ps->main.randomSeed = 7;
        ps->main.startLifetime = lifetime;
        ps->emission.rateOverTime = rate;
        return ps;
    }
};

TEST_F(FxParticle, RateOverTimeEmitsThatManyPerSecond) {
    ParticleSystem* ps = MakeSystem(10);
    // The default lifetime of 5 s outlasts both seconds of this test, so no particle expires and
    // the count is simply 10 per second.
    Frames(60);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 10);
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(FxParticle, MaxParticlesCapsEmissionAndBursts) {
    ParticleSystem* ps = MakeSystem(1000);
    ps->main.maxParticles = 50;
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(FxParticle, StoppedParticlesLiveOutTheirLifetimeThenGo) {
    ParticleSystem* ps = MakeSystem(30, 0.5f);
    Frames(30);
    ps->Stop();
    // Half a second at 30 per second gives about 15 particles, none of them much past its 0.5 s
    // lifetime yet.
    int left = ps->particleCount();
    EXPECT_GT(left, 10);
    EXPECT_FALSE(ps->isEmitting());
    // 32 frames are 0.53 s, just longer than the lifetime of the youngest particle.
    Frames(32);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3) << "a burst works while stopped";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(FxParticle, TimeScaleZeroFreezesTheSimulation) {
    ParticleSystem* ps = MakeSystem(10);
    Frames(30);
    int count = ps->particleCount();
    Vec3 first = ps->particles().front().position;
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_EQ(ps->particles().front().position, first);
}

TEST_F(FxParticle, SizeAndColourFollowTheirLifetimeCurves) {
    // With a rate of 0, the single emitted particle is the only one, so front() is certain to be
    // it.
    ParticleSystem* ps = MakeSystem(0, 1);
    ps->main.startSize = 2;
    ps->main.startSpeed = 0;
    ps->main.startColor = Color(1, 0, 0, 1);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = Curve::Linear(0, 1, 1, 0);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    ps->shape.shapeType = ParticleSystem::ShapeType::Sphere;
    ps->shape.radius = 0.5f;
    Frames(1);
    ps->Emit(1);
    // 30 frames are half of the 1 s lifetime: size is 2 * 0.5 = 1 and alpha has fallen from 1 to
    // 0.5.
    Frames(30);
    const Particle& p = ps->particles().front();
    EXPECT_NEAR(p.size, 1, 0.01f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
    EXPECT_EQ(p.color.r, 1);
    EXPECT_LE(glm::length(p.position), 0.5f);
}

TEST_F(FxParticle, TheSameSeedGivesTheSameParticles) {
    ParticleSystem* a = MakeSystem(20);
    ParticleSystem* b = MakeSystem(20);
    a->main.startSpeed = MinMaxFloat(1, 5);
    b->main.startSpeed = MinMaxFloat(1, 5);
    Frames(20);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
}

}  // namespace
}  // namespace engine::testing
