/*
 * Turns a contact with the ball into the end of a run. Trigger and solid contacts both reach
 * StartFall while the state is LIVE; it leaves LIVE at once and starts the Fall routine, which
 * hands over to GameStop. The object subscribes in Start, and the controller keeps a raw pointer
 * to it.
 */
#include "game/gameplay/DeathTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GAMETAG.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RunHooks.h"

namespace {

bool IsBall(engine::Collider* other) { return other && other->gameObject()->CompareTag(GAMETAG::Ball); }

bool Live() { return GameController::controller && GameController::controller->game == GameStatus::LIVE; }

}  // namespace

void DeathTrigger::Start() {
    if (GameController::controller) GameController::controller->addSubcriber(this);
}

void DeathTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!IsBall(other) || !Live()) return;
    if (SoundManager::instance) SoundManager::instance->PlayDie();
    StartFall();
}

void DeathTrigger::OnCollisionEnter(engine::Collider* other) {
    if (!IsBall(other)) return;
    // The contact may already have altered velocity, so the rebound is built from the speed before
    // it: 5 forward becomes 5 back.
    if (engine::Rigidbody* body = other->attachedRigidbody()) body->velocity = -body->preContactVelocity();
    if (Live()) {
        if (SoundManager::instance) SoundManager::instance->PlayDie();
        StartFall();
    }
    // Must follow StartFall, which writes DIE; GameStop sets DIE again when the wait ends.
    if (GameController::controller) GameController::controller->game = GameStatus::P_DIE;
}

void DeathTrigger::StartFall() {
    // The state turns DIE at once, so the same fall cannot start the steps twice.
    if (GameController::controller) GameController::controller->game = GameStatus::DIE;
    if (RunHooks::topBarSetScoreText) RunHooks::topBarSetScoreText(true);
    StartRoutine(Fall());
}

engine::Routine DeathTrigger::Fall() {
    co_await engine::Seconds(2);
    if (GameController::controller) GameController::controller->GameStop();
    if (RunHooks::topBarClearStreakLabels) RunHooks::topBarClearStreakLabels();
}
