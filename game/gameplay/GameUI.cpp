#include "game/gameplay/GameUI.h"

#include "engine/core/Log.h"
#include "game/data/Configuration.h"
#include "game/gameplay/Character.h"

void GameUI::OnEnable() {
    if (Configuration::instance)
        Configuration::instance->SetCurrentLocation(LOCATION_NAME::PREPARE_GAME, false);
}

void GameUI::OnDisable() {
    if (Character::b) Character::b->SetIsRun();
    engine::Log::Info("masuk disable");
    if (Configuration::instance) Configuration::instance->SetCurrentLocation(LOCATION_NAME::PLAY_GAME, false);
}
