/*
 * Keeps the tap-to-start overlay and the progress bar in step with the run. Start subscribes to
 * the controller, and without one at that moment the overlay calls never come from it.
 * SetRoadPercent only turns star marks on, so ResetSetRoadPercent has to run before the bar can
 * show a lower score correctly.
 */
#include "game/gameplay/UIController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Util.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Spawner.h"

void UIController::Awake() {
    ui = this;
    // Popups of the game scene open over its screens and go with the scene.
    Util::popupParent = [] { return ui ? &ui->transform() : nullptr; };
}

void UIController::OnDestroy() {
    // Another instance may already have taken the place in its Awake; that one must stay.
    if (ui == this) ui = nullptr;
}

void UIController::Start() {
    if (GameController::controller) GameController::controller->addSubcriber(this);
}

void UIController::gameStart() {
    if (gameui) gameui->SetActive(false);
}

void UIController::gameContinue() {
    if (gameui) gameui->SetActive(true);
}

void UIController::ResetSetRoadPercent() {
    if (roadPercent) roadPercent->SetActive(true);
    if (roadPercentFill) roadPercentFill->fillAmount = 0;
    if (roadPercentPin) roadPercentPin->SetAnchoredPositionY(0);
    for (engine::Transform* star : roadPercentStars)
        if (star) star->gameObject()->SetActive(false);
}

void UIController::SetRoadPercent() {
    const GameController* game = GameController::controller;
    const Spawner* track = Spawner::Intance;
    const double beats = track ? track->Beats() : 0.0;
    // No track or an empty one would mean a division by zero, so the bar keeps its last state.
    if (!game || beats <= 0) return;
    // The bar is 290 units long and a whole song fills 240 of them.
    const float a = static_cast<float>(game->score / beats * 240.0);
    if (roadPercentFill) roadPercentFill->fillAmount = a / 290.0f;
    // The marks stand at about a third, two thirds and the whole of 240. A score of 50 over 100
    // beats gives a = 120: the fill is 120 / 290, about 0.41, and only the first star lights.
    const bool show[3] = {a > 79, a > 159, a >= 239};
    for (int i = 0; i < 3; ++i)
        if (show[i] && roadPercentStars[i]) roadPercentStars[i]->gameObject()->SetActive(true);
    if (a <= 290 && roadPercentPin) roadPercentPin->SetAnchoredPositionY(a);
}
