/*
 * Keeps the tile's colour effects hidden until the ball enters the trigger during a live run, then
 * shows the one picked by the colour index; each frame spent in DIE hides them all again.
 */
#include "game/gameplay/CheckCenter.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GAMETAG.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Spawner.h"
#include "game/gameplay/indexColor.h"

void CheckCenter::HideAll() {
    for (engine::ParticleSystem* p : listParticle)
        if (p) p->gameObject()->SetActive(false);
}

void CheckCenter::Start() { HideAll(); }

void CheckCenter::Update() {
    if (GameController::controller && GameController::controller->game == GameStatus::DIE) HideAll();
}

void CheckCenter::OnTriggerEnter(engine::Collider* other) {
    const int index = indexColor ? indexColor->index : 0;
    const bool live = GameController::controller && GameController::controller->game == GameStatus::LIVE;
    // The range test has to stand before listParticle[index], and a null entry simply shows
    // nothing.
    if (live && other && other->gameObject()->CompareTag(GAMETAG::Ball) && index >= 0 &&
        index < static_cast<int>(listParticle.size()) && listParticle[index]) {
        // Hiding and showing it again restarts it.
        listParticle[index]->gameObject()->SetActive(false);
        listParticle[index]->gameObject()->SetActive(true);
    }
    // Outside the check above, so an index without an effect is still handed to the spawner.
    if (Spawner::Intance) Spawner::Intance->currentColorBlockBg = index;
}
