/*
 * Handles the runner's contact with tiles. A trigger hit during a live game either lands on a real
 * tile, which snaps the position, scores and updates the streak, or shatters a decoy. The streak
 * in perfectCount drives the track's hit effect and its tile size changes. The game controller,
 * track and sound manager are reached through shared pointers that are checked before use.
 */
#include "game/gameplay/Character.h"

#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/data/RemoteVariables.h"
#include "game/gameplay/GAMETAG.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Physics2.h"
#include "game/gameplay/RunHooks.h"
#include "game/gameplay/Spawner.h"

void Character::Awake() {
    // A menu character only plays its run animation; it never registers itself in b, and
    // OnTriggerEnter ignores it.
    if (isUi) {
        SetIsRun();
        return;
    }
    cTransform = &transform();
    if (!ph) ph = GetComponent<Physics2>();
    b = this;
}

void Character::OnDestroy() {
    // Only the registered character clears the pointer, so destroying an older one does not wipe
    // out its successor.
    if (b == this) b = nullptr;
}

void Character::SetIsRun() {
    if (anim) anim->SetBool("Run", true);
}

void Character::Reset() { perfectCount = 0; }

void Character::OnTriggerEnter(engine::Collider* other) {
    GameController* game = GameController::controller;
    if (isUi || !other || !game || game->game != GameStatus::LIVE) return;
    try {
        engine::GameObject* square = other->gameObject();
        if (square->CompareTag(GAMETAG::Block)) {
            // Jump can refuse, and then this contact neither scores nor touches the streak.
            if (ph && ph->Jump()) Land(square);
        } else if (square->CompareTag(GAMETAG::BlockClone)) {
            BreakDecoy(square);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Pondrel Character.OnTriggerEnter ex:") + e.what());
    }
}

void Character::Land(engine::GameObject* square) {
    GameController* game = GameController::controller;
    Spawner* track = Spawner::Intance;
    engine::Vec3 p = transform().position();
    const engine::Vec3 tile = square->transform().position();
    // Snapping z to the tile stops small landing errors from adding up. x is kept, since the
    // sideways offset decides below whether the landing is perfect.
    transform().SetPosition({p.x, 0.2f, tile.z});
    if (!track) return;
    // The trigger sits on a child of the tile, and the track looks tiles up by the root's name.
    engine::Transform* root = square->transform().parent();
    Block& bl = track->GetBlockByName(root ? root->gameObject()->name : std::string());

    // Positive counts are perfect landings in a row, negative ones are misses in a row. From 3, a
    // miss gives -1, another gives -2, and a perfect landing then gives 1.
    const bool perfect = std::fabs(p.x - tile.x) <= RemoteVariables::Block_PerfectSize;
    if (perfect)
        perfectCount = perfectCount < 0 ? 1 : perfectCount + 1;
    else
        perfectCount = perfectCount <= 0 ? perfectCount - 1 : -1;

    game->score += 1;
    if (RunHooks::topBarUpdateScore) RunHooks::topBarUpdateScore(game->score);
    // This is an equality test, so a landing at any other spawnCount leaves the speed alone.
    if (track->spawnCount == RemoteVariables::UpSpeedScore && ph) ph->UpSpeed();
    track->Hit(bl, perfectCount);
    // Once the trigger is reached, each further perfect landing changes the size again, until a
    // miss breaks the streak.
    if (perfectCount >= RemoteVariables::Block_PerfectTrigger) {
        track->ChangeBlockSize(perfectCount);
        if (SoundManager::instance) SoundManager::instance->PlayImpactExtend();
    }
    if (perfectCount > game->perfectCountMax) game->perfectCountMax = perfectCount;
    // With a trigger of 3, the third miss in a row passes -3 to the track. The count then restarts
    // at 0, so three more misses are needed for the next change.
    if (-perfectCount == RemoteVariables::Block_BadTrigger) {
        track->ChangeBlockSize(perfectCount);
        perfectCount = 0;
    }
}

void Character::BreakDecoy(engine::GameObject* square) {
    if (SoundManager::instance) SoundManager::instance->PlayDiamond();
    if (brokenEffect) {
        brokenEffect->transform().SetPosition(transform().position());
        engine::Color c = engine::Color::White();
        if (auto* renderer = square->GetComponent<engine::MeshRenderer>()) c = renderer->color;
        // Each channel moves 60% of the way to white, so 0.5 becomes 0.8.
        brokenEffect->main.startColor = engine::Color(c.r + (1 - c.r) * 0.6f, c.g + (1 - c.g) * 0.6f,
                                                      c.b + (1 - c.b) * 0.6f, c.a + (1 - c.a) * 0.6f);
        brokenEffect->gameObject()->SetActive(true);
        brokenEffect->Play();
    }
    // The whole decoy is switched off, not destroyed, so its object stays available.
    if (engine::Transform* root = square->transform().parent()) root->gameObject()->SetActive(false);
}
