#include "game/gameplay/Diamond.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GAMETAG.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RunHooks.h"

void Diamond::Awake() {
    if (!mesh) mesh = GetComponent<engine::MeshRenderer>();
}

namespace {

// The stretch of the track (world z) that an object's volume covers; its position alone without one.
struct Span {
    float back;
    float front;
};
Span SpanAlongTrack(const engine::Component& c) {
    if (const auto* volume = c.GetComponent<engine::Collider>()) {
        const engine::Shape shape = volume->WorldShape();
        return {shape.boundsMin.z, shape.boundsMax.z};
    }
    const float z = c.transform().position().z;
    return {z, z};
}

}  // namespace

void Diamond::Update() {
    if (!GameController::controller || !Character::b) return;
    // The ball runs forward along z. Once its volume is wholly beyond the diamond's, the two can no
    // longer meet: the diamond was passed. Wholly ahead of the ball, it has been placed again.
    const Span gem = SpanAlongTrack(*this);
    const Span ball = SpanAlongTrack(*Character::b);
    if (gem.front < ball.back && !isGood) {
        isGood = true;
        if (RunHooks::topBarMarkGood) RunHooks::topBarMarkGood();
    } else if (gem.back > ball.front && isGood) {
        isGood = false;
    }
}

void Diamond::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(GAMETAG::Ball)) return;
    isGood = true;
    if (GameController::controller) GameController::controller->diamond += 1;
    if (SoundManager::instance) SoundManager::instance->PlayCoins();
    if (mesh) mesh->SetEnabled(false);
    if (effect) effect->Play();
    engine::Log::Info("Yo");
    StartRoutine(Collected());
}

engine::Routine Diamond::Collected() {
    co_await engine::Seconds(0.6);
    if (mesh) mesh->SetEnabled(true);
    // Hiding the holder frees it for the next placement.
    if (engine::Transform* holder = transform().parent()) holder->gameObject()->SetActive(false);
}
