/*
 * Holds at most one message at a time in pending_, taken from the settings store's notice or the
 * held messages, and keeps it there until a message popup has received it. Update fetches, CanShow
 * decides whether the moment is right, and a failed attempt only postpones the next one. The
 * instance check in Update keeps a duplicate from taking messages.
 */
#include "game/ui/shell/ProgressNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/content/LocalizationManager.h"
#include "game/data/Configuration.h"
#include "game/data/IMessagePopup.h"
#include "game/data/ISceneFader.h"
#include "game/data/Util.h"
#include "game/data/utils/KeepFirstInstance.h"
#include "game/ui/shell/MessagePopup.h"
#include "game/ui/shell/PopupUI.h"

using Notice = engine::Prefs::Notice;

const char* ProgressNotice::TextKey(Notice notice) {
    switch (notice) {
        case Notice::ProgressLost:
            return "PROGRESS_LOST";
        case Notice::NotSaving:
            return "PROGRESS_NOT_SAVED";
        case Notice::None:
            break;
    }
    return "";
}

void ProgressNotice::Awake() {
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    // Only the kept copy gets here; CanShow compares later scenes with this name.
    startScene_ = engine::SceneManager::activeSceneName();
}

void ProgressNotice::OnDestroy() {
    // A duplicate being removed must not clear the pointer to the surviving copy.
    if (instance == this) instance = nullptr;
}

bool ProgressNotice::CanShow() const {
    if (MessagePopup::instance || engine::Time::unscaledTime() < nextTry_) return false;
    // Over another popup (the daily gift that opens at home) the two would stack: it waits until
    // that one has gone.
    if (PopupUI::AnyShownUnder(Util::PopupParent())) return false;
    // A popup goes with the scene it opens in: none while a transition is under way.
    if (ISceneFader* fader = ISceneFader::current(); fader && fader->IsAnimating()) return false;
    // Either sign is enough: even without a Configuration, a scene other than the first lets
    // messages through.
    bool loaded = Configuration::instance && Configuration::instance->gameloaded;
    return loaded || engine::SceneManager::activeSceneName() != startScene_;
}

std::optional<ProgressNotice::Pending> ProgressNotice::Next() {
    if (Notice notice = engine::Prefs::TakeNotice(); notice != Notice::None) return Pending{notice, "", 0};
    if (auto held = Util::TakeHeldMessage()) return Pending{Notice::None, held->msg, held->setFunc};
    return std::nullopt;
}

void ProgressNotice::Update() {
    if (instance != this) return;
    if (!pending_) pending_ = Next();
    if (!pending_ || !CanShow()) return;
    engine::GameObject* popup = Util::ShowPopUp("MessagePopup");
    auto* message = popup ? popup->GetComponent<IMessagePopup>() : nullptr;
    if (!message) {
        // pending_ stays filled, so the same message is tried again: after a failure at 12.0 s,
        // CanShow refuses until 13.0 s.
        nextTry_ = engine::Time::unscaledTime() + kRetrySeconds;
        return;
    }
    const bool notice = pending_->notice != Notice::None;
    // A notice is looked up in the language table by its key; a held message is shown with its
    // text as it stands.
    message->Set(notice ? LocalizationManager::Get(TextKey(pending_->notice)) : pending_->text, pending_->setFunc);
    engine::Log::Info("ProgressNotice: told the player " + (notice ? TextKey(pending_->notice) : pending_->text));
    pending_.reset();
}
