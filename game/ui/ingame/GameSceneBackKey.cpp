/*
 * Decides what the back key does in a game scene by looking at which screen is showing and at the
 * state of the run. The component registers this decision as a back step while it is enabled and
 * removes it when disabled or destroyed.
 */
#include "game/ui/ingame/GameSceneBackKey.h"

#include "engine/core/GameObject.h"
#include "game/data/Configuration.h"
#include "game/data/Util.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/UIController.h"
#include "game/ui/ingame/ContinueUI.h"
#include "game/ui/ingame/GameCompletedUI.h"

namespace {

bool Showing(const engine::GameObject* screen) { return screen && screen->activeInHierarchy(); }

}  // namespace

bool GameSceneBackKey::TakeBackKey() {
    const GameController* run = GameController::controller;
    const UIController* ui = UIController::ui;
    if (!run) return false;
    // Tested before the run's state, so that the results are left through their own Back and not
    // by the plain way home below.
    if (ui && Showing(ui->gameover)) {
        // As the results' own Home button: a tutorial run is over once its results are left.
        if (auto* results = ui->gameover->GetComponent<GameCompletedUI>())
            results->Back();
        else
            Util::GoHome();
        return true;
    }
    if (run->game != GameStatus::DIE || (ui && Showing(ui->gameui))) {
        Util::GoHome();
        return true;
    }
    if (ui && Showing(ui->continueui)) {
        if (auto* offer = ui->continueui->GetComponent<ContinueUI>()) offer->Cancel();
        return true;
    }
    return false;
}

void GameSceneBackKey::OnEnable() {
    if (backStep_) return;
    // The step may be asked after this object is gone, so it holds a checked reference and then
    // answers false.
    engine::Ref<GameSceneBackKey> self(this);
    backStep_ = Configuration::AddBackStep(
        BackStep::GameScene, [self] { return self && self->isActiveAndEnabled() && self->TakeBackKey(); });
}

void GameSceneBackKey::OnDisable() {
    if (backStep_) Configuration::RemoveBackStep(backStep_);
    backStep_ = 0;
}

void GameSceneBackKey::OnDestroy() { OnDisable(); }
