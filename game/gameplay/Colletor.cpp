/*
 * While a run is LIVE, an object leaving the volume is handled by its tag: trees and ground pieces
 * are moved forward here, blocks are left to the spawner.
 */
#include "game/gameplay/Colletor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GAMETAG.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Spawner.h"

void Colletor::OnTriggerExit(engine::Collider* other) {
    if (!other || !GameController::controller || GameController::controller->game != GameStatus::LIVE) return;
    engine::GameObject* object = other->gameObject();
    engine::Transform& t = object->transform();
    if (object->CompareTag(GAMETAG::Tree)) {
        t.SetPosition(t.position() + engine::Vec3(0, 0, 120));
    } else if (object->CompareTag(GAMETAG::Ground)) {
        const size_t pieces = Spawner::Intance ? Spawner::Intance->groundParts.size() : 1;
        engine::Vec3 p = t.localPosition();
        // pieces is unsigned, so 0 must not reach the subtraction; 4 pieces shift this one by 3
        // path lengths.
        p.z += Spawner::groundPathLength * static_cast<float>(pieces > 0 ? pieces - 1 : 0);
        t.SetLocalPosition(p);
    } else if (object->CompareTag(GAMETAG::Block) && Spawner::Intance) {
        engine::Transform* root = t.parent();
        // A square with no parent is reported as an empty name.
        Spawner::Intance->HitByColector(root ? root->gameObject()->name : std::string());
    }
}
