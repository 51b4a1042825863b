// One physics step of a track-sized scene: 100 box colliders (trigger tiles and a few solid
// obstacles) and one falling sphere body with a trigger, as in a run.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

static void BM_StepHundredBoxesOneBall(benchmark::State& state) {
    World::Clear();
    Physics::Reset();
    for (int i = 0; i < 100; ++i) {
        GameObject* tile = GameObject::Create("Tile");
        tile->transform().SetPosition({(i % 5) * 0.7f, 0, i * 2.0f});
        auto* box = tile->AddComponent<BoxCollider>();
        box->size = {1.2f, 0.2f, 1.2f};
        box->isTrigger = i % 10 != 0;
    }
    GameObject* ball = GameObject::Create("Ball");
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 0.25f;
    sphere->isTrigger = true;
    auto* body = ball->AddComponent<Rigidbody>();
    float z = 0;
    for (auto _ : state) {
        // Keep the ball hopping over the track so the step finds contacts.
        z = z > 198 ? 0 : z + 0.1f;
        ball->transform().SetPosition({1.4f, 0.6f, z});
        body->velocity = {0, -20, 0};
        Physics::Step(1.0f / 60);
    }
    World::Clear();
}
BENCHMARK(BM_StepHundredBoxesOneBall);

BENCHMARK_MAIN();
