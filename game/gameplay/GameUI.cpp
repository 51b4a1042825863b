/*
 * Ties the overlay's visibility to the location reported to Configuration and to the steering
 * hint, so enabling or disabling the object is enough to switch both.
 */
#include "game/gameplay/GameUI.h"

#include "engine/core/Log.h"
#include "game/data/Configuration.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/HandEffect.h"

void GameUI::OnEnable() {
    if (Configuration::instance)
        Configuration::instance->SetCurrentLocation(LOCATION_NAME::PREPARE_GAME, false);
    StartRoutine(PlayHint());
}

engine::Routine GameUI::PlayHint() {
    co_await engine::Seconds(0.1);
    if (handEffect) handEffect->Play();
}

void GameUI::OnDisable() {
    if (Character::b) Character::b->SetIsRun();
    engine::Log::Info("masuk disable");
    if (handEffect) handEffect->Stop();
    if (Configuration::instance) Configuration::instance->SetCurrentLocation(LOCATION_NAME::PLAY_GAME, false);
}
