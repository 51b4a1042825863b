/*
 * Builds the balls and their trails from primitives, sprites and particle settings in code. Build
 * puts collider, body and control components on a root object, with the model, rim and light as
 * children, so the looks can change without touching the physics. Builders wraps Build in one
 * function per ball number, and BuildTrail makes a separate object that belongs to no ball yet.
 * Ball colours come from the default gradients: the start gives the body, the end the accent.
 */
#include "game/scenes/BallModels.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/CoreData.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GAMETAG.h"
#include "game/gameplay/Physics2.h"

using engine::Color;
using engine::GameObject;

namespace {

// Balls whose look carries a band around the middle in their second colour.
bool Banded(int ball) { return ball % 3 == 1; }

}  // namespace

GameObject* BallModels::Build(int ball, engine::Transform* parent) {
    engine::BuildScope scope;
    const std::vector<engine::Gradient> gradients = CoreData::DefaultBallGradients();
    // A number outside the list takes the nearest gradient, so -1 gives the first. The list must
    // not be empty, or the clamp would have no valid range.
    const engine::Gradient& gradient = gradients[std::clamp(ball, 0, static_cast<int>(gradients.size()) - 1)];
    // Alpha is forced to 1 so that a gradient with a transparent end still gives a solid colour.
    const Color body = gradient.Evaluate(0).WithAlpha(1);
    const Color accent = gradient.Evaluate(1).WithAlpha(1);

    GameObject* root = GameObject::Create("Ball", parent);
    root->tag = GAMETAG::Ball;
    root->AddComponent<engine::SphereCollider>()->radius = kRadius;
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->useGravity = false;

    GameObject* model = GameObject::Create("Model", &root->transform());
    // The scale is the diameter, as the sphere primitive is one unit across; the visible ball then
    // matches the collider's radius.
    model->transform().SetLocalScale(engine::Vec3(kRadius * 2));
    auto* mesh = model->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere);
    mesh->color = body;
    mesh->emission = Color::Lerp(Color::Black(), body, 0.35f);
    if (Banded(ball)) {
        GameObject* band = GameObject::Create("Band", &model->transform());
        // Relative to the scaled model: a flattened sphere 4 percent wider than the ball, so it
        // breaks through the surface just around the equator and shows as a thin ring.
        band->transform().SetLocalScale({1.04f, 0.28f, 1.04f});
        auto* ring = band->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere);
        ring->color = accent;
        ring->emission = Color::Lerp(Color::Black(), accent, 0.3f);
    }

    // A dark rim facing the camera: the light balls keep their edge over pale skies and tiles, and
    // the rim is lost harmlessly against dark themes.
    GameObject* rim = GameObject::Create("Rim", &root->transform());
    auto* rimSprite = rim->AddComponent<engine::SpriteRenderer>();
    rimSprite->sprite = engine::GeneratedTextures::CircleSprite();
    // The rim hangs on the unscaled root, so its size is given in full: 1.22 diameters, which
    // shows 22 percent of the radius beyond the ball's edge.
    rimSprite->size = engine::Vec2(kRadius * 2 * 1.22f);
    rimSprite->color = Color::Lerp(Color::Black(), body, 0.15f).WithAlpha(0.45f);
    rimSprite->billboard = true;

    GameObject* glow = GameObject::Create("RoundLight", &root->transform());
    glow->transform().SetLocalPosition({0, 0.4f, 0});
    auto* light = glow->AddComponent<engine::Light>();
    light->type = engine::Light::Type::Point;
    light->color = Color::Lerp(body, accent, 0.5f);
    light->intensity = 1.2f;
    light->range = 1.6f;

    auto* ph = root->AddComponent<Physics2>();
    ph->rb = rb;
    ph->roundLight = light;
    // Added switched off, so the ball does not run its own movement until other code enables the
    // component.
    ph->SetEnabled(false);
    root->AddComponent<Character>()->ph = ph;
    return root;
}

// The index is captured by value because the loop counter no longer exists when a builder is
// called.
std::vector<BallModels::Builder> BallModels::Builders() {
    std::vector<Builder> out;
    for (int i = 0; i < kBalls; ++i)
        out.push_back([i](engine::Transform* parent) { return Build(i, parent); });
    return out;
}

// The trail has no parent, so the caller has to place it and move it along with the ball.
GameObject* BallModels::BuildTrail(const engine::Gradient& gradient) {
    GameObject* torch = GameObject::Create("Torch2");
    auto* trail = torch->AddComponent<engine::ParticleSystem>();
    // In world space the particles stay where they were emitted, so a moving torch draws a streak
    // behind it; in local space they would travel with it.
    trail->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    trail->main.startLifetime = 0.32f;
    trail->main.startSpeed = 0;
    trail->main.startSize = kRadius * 1.9f;
    // At 45 particles a second living 0.32 s, about 14 exist at a time, far below this limit.
    trail->main.maxParticles = 200;
    // Neither this system nor the smoke starts by itself; both wait for a call to play.
    trail->main.playOnAwake = false;
    trail->emission.rateOverTime = 45;
    trail->shape.shapeType = engine::ParticleSystem::ShapeType::Sphere;
    trail->shape.radius = 0.01f;
    trail->sizeOverLifetime.enabled = true;
    trail->sizeOverLifetime.size = engine::Curve::Linear(0, 1, 1, 0.1f);
    trail->colorOverLifetime.enabled = true;
    trail->colorOverLifetime.color = gradient;

    GameObject* smoke = GameObject::Create("Smoke", &torch->transform());
    auto* puff = smoke->AddComponent<engine::ParticleSystem>();
    puff->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // Shorter lived than the trail: 30 a second for 0.15 s keeps four or five puffs close to the
    // ball.
    puff->main.startLifetime = 0.15f;
    puff->main.startSpeed = engine::MinMaxFloat(0.3f, 0.8f);
    puff->main.startSize = engine::MinMaxFloat(0.1f, 0.22f);
    puff->main.startColor = Color(1, 1, 1, 0.5f);
    puff->main.playOnAwake = false;
    puff->emission.rateOverTime = 30;
    puff->shape.shapeType = engine::ParticleSystem::ShapeType::Sphere;
    puff->shape.radius = kRadius;
    puff->sizeOverLifetime.enabled = true;
    puff->sizeOverLifetime.size = engine::Curve::Linear(0, 1, 1, 0);
    return torch;
}
