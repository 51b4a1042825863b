#include "game/gameplay/Diamond.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GAMETAG.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RunHooks.h"

void Diamond::Awake() {
    if (!mesh) mesh = GetComponent<engine::MeshRenderer>();
}

void Diamond::Update() {
    const GameController* game = GameController::controller;
    if (!game) return;
    const float y = transform().position().y;
    if (y < game->ballPosition.y && !isGood) {
        isGood = true;
        if (RunHooks::topBarMarkGood) RunHooks::topBarMarkGood();
    } else if (y > game->ballPosition.y && isGood) {
        isGood = false;  // placed again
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
