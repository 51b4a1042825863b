/*
 * Keeps one message popup alive through instance: Awake claims it, Set fills the text and stores
 * the follow-up number, and Close acts on that number before the hide animation starts.
 */
#include "game/ui/shell/MessagePopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/Util.h"
#include "game/gameplay/UIController.h"

void MessagePopup::Set(const std::string& msg, int setFunc) {
    if (instance != this) return;  // a dropped duplicate shows nothing
    if (message) message->text = msg;
    gameObject()->SetActive(true);
    func_ = setFunc;
}

void MessagePopup::Close() {
    // Leaves before the sound and the follow-up, so a second tap cannot run them twice.
    if (closing() || destroying()) return;
    PlayButtonSound();
    if (func_ == 2) {
        if (UIController::ui && UIController::ui->gameover) UIController::ui->gameover->SetActive(true);
    } else if (func_ == 1) {
        if (showHome)
            showHome();
        else
            Util::GoHome();
    }
    UIController* ui = UIController::ui;
    if (ui && ui->continueui && ui->continueui->activeInHierarchy() && cancelContinue) cancelContinue();
    StartHidePopup();
}

void MessagePopup::Awake() {
    // An instance already being destroyed does not count, so a new message can take its place.
    if (instance && instance != this && !instance->destroying()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void MessagePopup::OnDestroy() {
    if (instance == this) instance = nullptr;
}
