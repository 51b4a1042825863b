/*
 * Eases the camera towards the ball by closing a fraction of the remaining gap, so it slows as the
 * gap shrinks. Awake must run first: Close relies on the height and overlay offset stored there,
 * and on the created model when no Character is registered.
 */
#include "game/gameplay/Follow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Spawner.h"

void Follow::Awake() {
    y = transform().position().y;
    // Stored before the early returns below, so the overlay keeps its offset even when no ball
    // model is built.
    if (overlay) zOverlay = overlay->transform().position().z - transform().position().z;
    if (listModelPrefab.empty()) return;
    int selected = CoreData::instance ? CoreData::GetSelectedBall() : 0;
    if (selected < 0 || selected >= static_cast<int>(listModelPrefab.size())) {
        engine::Log::Error("Pondrel Follow.Awake ex: no ball model " + std::to_string(selected));
        selected = 0;
    }
    if (!listModelPrefab[selected]) return;
    aim = listModelPrefab[selected](nullptr);
    if (!aim) return;
    aim->transform().SetPosition(locationInstiate);
    aim->transform().SetRotation(engine::Quat(1, 0, 0, 0));
}

float Follow::SidewaysShare() {
    // A share above 1 would overshoot the ball; past it the camera simply keeps the ball's x.
    return std::clamp(RemoteVariables::CammeraFollowSpeed / 2.5f, 0.0f, 1.0f);
}

float Follow::ForwardShare() {
    const float bmp = Spawner::Intance ? Spawner::Intance->bmp : 0.0f;
    const int target = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
    return std::clamp(bmp / 2500.0f * 60.0f / static_cast<float>(target), 0.0f, 1.0f);
}

void Follow::Close() {
    engine::GameObject* ballObject = Character::b ? Character::b->gameObject() : aim;
    if (!ballObject) return;
    engine::Transform& t = transform();
    const GameController* game = GameController::controller;
    if (game && game->game == GameStatus::LIVE) {
        engine::Vec3 target = ballObject->transform().position();
        if (engine::Time::timeScale() == 0) target.z -= 4;
        engine::Vec3 c = t.position();
        c.x += (target.x - c.x) * SidewaysShare();
        c.y = y;
        deltaZ = target.z - c.z;
        c.z += deltaZ * ForwardShare();
        t.SetPosition(c);
    }
    // Done after the camera has moved and outside the LIVE test, so the overlay keeps its distance
    // in every state.
    if (overlay) {
        engine::Vec3 o = overlay->transform().position();
        o.z = t.position().z + zOverlay;
        overlay->transform().SetPosition(o);
    }
}
